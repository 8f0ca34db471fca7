#include "Data/PmWotCrypt.h"

#include "Data/PmDataTexts.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Registry.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {

const QString SettingsKey = QStringLiteral("Software\\Pelmor\\FrachtomatTT");
const QString KeyValueName = QStringLiteral("DBWotKlucz");

// splitmix64: every bit of the input reaches every bit of the result.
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

} // namespace

quint64 WotCrypt::KeyFromSettings()
{
    Registry registry(RegistryRoot::LocalMachine);
    if (!registry.OpenKeyReadOnly(SettingsKey) || !registry.ValueExists(KeyValueName))
        return DefaultKey;
    const QString text = registry.ReadString(KeyValueName).trimmed();
    if (text.isEmpty())
        return DefaultKey;
    bool valid = false;
    const quint64 key = text.toULongLong(&valid, 16);
    if (!valid)
        throw EConvertError(PmDataTexts::SWotKeyInvalid.arg(KeyValueName, text));
    return key;
}

WotCrypt::WotCrypt(quint64 databaseKey) : m_databaseKey(databaseKey)
{
}

qint64 WotCrypt::RecordKey(qint32 id1, qint32 id2) const
{
    return qint64(Mix(m_databaseKey ^ ((quint64(quint32(id1)) << 32) | quint32(id2))));
}

qint32 WotCrypt::PlainInt(qint32 scrambled, qint64 recordKey)
{
    return qint32(quint32(scrambled) ^ LowKey(recordKey));
}

qint32 WotCrypt::ScrambledInt(qint32 plain, qint64 recordKey)
{
    return qint32(quint32(plain) ^ LowKey(recordKey));
}

// XOR with bytes drawn from the database key and the text's length: texts
// of other lengths that share a beginning do not share a scrambled beginning.
QByteArray WotCrypt::masked(QByteArray bytes) const
{
    quint64 state = m_databaseKey ^ quint64(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        state = Mix(state);
        bytes[i] = char(bytes[i] ^ char(state & 0xFF));
    }
    return bytes;
}

QString WotCrypt::PlainText(const QString &scrambled) const
{
    // A character outside Latin-1 becomes "?", which no scrambled text holds;
    // the scrambled form is always padded to whole groups of four.
    const auto decoded = QByteArray::fromBase64Encoding(scrambled.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    bool valid = decoded && scrambled.size() % 4 == 0;
    QString plain;
    if (valid) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        plain = utf8(masked(*decoded));
        valid = !utf8.hasError();
    }
    if (!valid)
        throw EConvertError(PmDataTexts::SWotTextDamaged.arg(scrambled));
    return plain;
}

QString WotCrypt::ScrambledText(const QString &plain) const
{
    return QString::fromLatin1(masked(plain.toUtf8()).toBase64());
}
