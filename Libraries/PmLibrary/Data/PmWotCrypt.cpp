#include "Data/PmWotCrypt.h"

#include "Data/PmDataTexts.h"
#include "Rtl/Exceptions.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {

// splitmix64: every bit of the ids reaches every bit of the key.
quint64 Mix(quint64 value)
{
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

quint32 LowKey(qint64 key)
{
    return quint32(quint64(key));
}

// The bytes a text of this length is XOR-ed with: texts of other lengths
// that share a beginning do not share a scrambled beginning.
QByteArray TextMask(qsizetype length)
{
    QByteArray mask(length, Qt::Uninitialized);
    quint64 state = 0x5741544F4B524F4BULL ^ quint64(length);
    for (qsizetype i = 0; i < length; ++i) {
        state = Mix(state);
        mask[i] = char(state & 0xFF);
    }
    return mask;
}

QByteArray Masked(QByteArray bytes)
{
    const QByteArray mask = TextMask(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ mask[i]);
    return bytes;
}

} // namespace

qint64 WotRecordKey(qint32 id1, qint32 id2)
{
    return qint64(Mix((quint64(quint32(id1)) << 32) | quint32(id2)));
}

qint32 WotPlainInt(qint32 scrambled, qint64 key)
{
    return qint32(quint32(scrambled) ^ LowKey(key));
}

qint32 WotScrambledInt(qint32 plain, qint64 key)
{
    return qint32(quint32(plain) ^ LowKey(key));
}

QString WotPlainText(const QString &scrambled)
{
    // A character outside Latin-1 becomes "?", which no scrambled text holds;
    // the scrambled form is always padded to whole groups of four.
    const auto decoded = QByteArray::fromBase64Encoding(scrambled.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    bool valid = decoded && scrambled.size() % 4 == 0;
    QString plain;
    if (valid) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        plain = utf8(Masked(*decoded));
        valid = !utf8.hasError();
    }
    if (!valid)
        throw EConvertError(PmDataTexts::SWotTextDamaged.arg(scrambled));
    return plain;
}

QString WotScrambledText(const QString &plain)
{
    return QString::fromLatin1(Masked(plain.toUtf8()).toBase64());
}
