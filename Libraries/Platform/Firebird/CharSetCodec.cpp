/*
 * Converts text between QString and the bytes of a named Firebird character set. The constructor
 * normalises the name and takes UTF8 and UNICODE_FSS itself. Any other name is mapped to a Qt
 * converter name, and EFbError is thrown when Qt has no such converter. Decode and Encode build a
 * fresh converter on each call, so no converter state is kept between calls.
 */
#include "Firebird/CharSetCodec.h"

#include "Firebird/FbError.h"
#include "Firebird/FbTexts.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace Fb {

namespace {

// The name Qt's converters know a Firebird character set by.
QByteArray CodecNameFor(const QString &name)
{
    static const QRegularExpression windows(QStringLiteral("^WIN(12\\d\\d)$"));
    static const QRegularExpression iso(QStringLiteral("^ISO8859_(\\d+)$"));
    static const QRegularExpression dos(QStringLiteral("^DOS(\\d+)$"));
    // For example, WIN1250 becomes windows-1250, ISO8859_2 becomes ISO-8859-2 and DOS852 becomes
    // IBM852.
    if (const auto match = windows.match(name); match.hasMatch())
        return "windows-" + match.captured(1).toLatin1();
    if (const auto match = iso.match(name); match.hasMatch())
        return "ISO-8859-" + match.captured(1).toLatin1();
    if (const auto match = dos.match(name); match.hasMatch())
        return "IBM" + match.captured(1).toLatin1();
    // NONE and ASCII are handled byte for byte as Latin-1.
    if (name == u"NONE" || name == u"ASCII")
        return "ISO-8859-1";
    // Any other name is tried as Qt knows it.
    return name.toLatin1();
}

} // namespace

// Trimmed and upper-cased, so " utf8" matches as well.
CharSetCodec::CharSetCodec(const QString &firebirdName) : m_name(firebirdName.trimmed().toUpper())
{
    if (m_name == u"UTF8" || m_name == u"UNICODE_FSS") {
        m_utf8 = true;
        // A character takes at most 4 bytes in UTF8 and 3 in UNICODE_FSS.
        m_maxBytesPerChar = m_name == u"UTF8" ? 4 : 3;
        return;
    }
    m_codecName = CodecNameFor(m_name);
    // The converter is checked once here, so Decode and Encode can build it without checking.
    if (!QStringDecoder(m_codecName.constData()).isValid())
        throw EFbError(FbTexts::SUnknownCharSet.arg(firebirdName));
}

QString CharSetCodec::Decode(QByteArrayView bytes) const
{
    if (m_utf8)
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(m_codecName.constData());
    return decoder.decode(bytes);
}

std::optional<QByteArray> CharSetCodec::Encode(const QString &text) const
{
    if (m_utf8)
        return text.toUtf8();
    QStringEncoder encoder(m_codecName.constData());
    QByteArray bytes = encoder.encode(text);
    // A character the set lacks comes out replaced; the round trip shows it.
    if (encoder.hasError() || Decode(bytes) != text)
        return std::nullopt;
    return bytes;
}

} // namespace Fb
