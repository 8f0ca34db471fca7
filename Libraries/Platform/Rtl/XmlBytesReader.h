#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamReader>

// A stream reader of a document in memory that decodes it as it reads: one
// made of the bytes themselves decodes them all before its first token,
// three seconds for 64 MB, however soon it stops.
class XmlBytesReader : public QXmlStreamReader
{
public:
    explicit XmlBytesReader(const QByteArray &document)
    {
        m_buffer.setData(document);
        m_buffer.open(QIODevice::ReadOnly);
        setDevice(&m_buffer);
    }

private:
    QBuffer m_buffer;
};
