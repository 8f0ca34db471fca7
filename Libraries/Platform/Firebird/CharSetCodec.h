#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Fb {

// Text conversion for one connection character set. The engine hands text
// to a client in the connection's character set and takes it in the same.
class CharSetCodec
{
public:
    // Raises EFbError for a character set the program cannot convert.
    explicit CharSetCodec(const QString &firebirdName = QStringLiteral("UTF8"));

    const QString &Name() const { return m_name; }
    QString Decode(QByteArrayView bytes) const;
    // Empty when the text holds a character the character set lacks.
    std::optional<QByteArray> Encode(const QString &text) const;
    // The most bytes one character takes (3 for UNICODE_FSS, 4 for UTF8).
    int MaxBytesPerChar() const { return m_maxBytesPerChar; }

private:
    QString m_name;
    QByteArray m_codecName;
    int m_maxBytesPerChar = 1;
    bool m_utf8 = false;
};

} // namespace Fb
