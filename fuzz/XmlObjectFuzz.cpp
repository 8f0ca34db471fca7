// A document of the XML object format, read into an existing object of a
// class tree with a property of every kind, collections, parts chosen by
// class name and defined properties; then into a new object the document
// names.

#include "FuzzSupport.h"

#include "XmlFixtures.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzStart();
    RegisterXmlFixtureClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = FuzzBytes(data, size);
    FuzzRun([&] {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TXmlSettings settings;
        TXmlSettings *existing = &settings;
        TPmXMLSerializer::ObjectDeserialize(existing, buffer);
    });
    FuzzRun([&] {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TPmPersistent *created = nullptr;
        TPmXMLSerializer::ObjectDeserialize(created, buffer);
        delete created;
    });
    return 0;
}
