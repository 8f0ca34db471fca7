#pragma once

#include "Core/PmXMLSerializerCore.h"

#include <QBuffer>
#include <QIODevice>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>

#include <pugixml.hpp>

// Objects with their published properties in the program's XML object
// format, and binary streams as Base64:
//
//   <DynamiContent>
//     <Object ClassName="TFoo" AllowCreate="False">
//       <Properties type="TFoo"> one element per stored property,
//         collection items and string lists inside their property's element,
//         <DefinedProperties> (Base64) last </Properties></Object></DynamiContent>
//
// Writing: UTF-8 with a byte-order mark, no declaration, no indentation.
// Dates and times are written as stored, without a zone; a zone suffix in a
// document is accepted and the clock time taken as written, so that no value
// depends on the time zone of the machine that writes or reads it.
//
// Reading checks the whole document against the classes first and changes
// nothing when it is malformed. The package manager resolves and creates the
// classes a document names: only registered classes, each of the family
// expected where it is named. An object created by a read that fails is
// freed.
class TPmXMLSerializer
{
public:
    // Far larger than any file the program reads objects from (the largest
    // shipped, the settings of LHS 2006, is 10 KB; the remark styles 407
    // bytes): an edition's settings with a hundred times its corrections.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    TPmXMLSerializer() = delete;

    // Replaces the node's attributes and children by the object's "Object"
    // element.
    static void ObjectSerialize(const QObject *object, pugi::xml_node node, TPmSerializationOptions options = {});
    // A document with the root "DynamiContent", written into the stream at its position.
    static void ObjectSerialize(const QObject *object, QIODevice &stream, TPmSerializationOptions options = {});
    // The same into a new memory stream, positioned at 0.
    static std::unique_ptr<QBuffer> ObjectSerialize(const QObject *object, TPmSerializationOptions options = {});
    // Replaces the file whole or, when anything fails, not at all (raises
    // EFCreateError naming the file when it cannot be written).
    static void ObjectSerialize(const QObject *object, const QString &fileName, TPmSerializationOptions options = {});

    // Reads the node into the object, or creates the object it describes:
    // - a node other than "DynamiContent" is the existing object's own element;
    // - with an object, its properties are read from the document;
    // - without one, the class named by the document is created (owned by
    //   owner where the class takes one) unless requiredClass is given and is
    //   another class (then object stays nullptr). A component owned by owner
    //   under the document's name is read instead of creating one; it must be
    //   of that very class, else ESerializationError "Niezgodne klasy
    //   obiektów: %s:%s i %s". Creating raises "Utworzenie obiektu jest
    //   zabronione." when the document says AllowCreate="False", and
    //   Exception "Klasa: %s nie dziedziczy po klasie %s" for a class that is
    //   no T. An unknown class raises EClassNotFound.
    template <class T>
    static void ObjectDeserialize(T *&object, pugi::xml_node node, const QMetaObject *requiredClass = nullptr,
                                  QObject *owner = nullptr)
    {
        QObject *read = object;
        DeserializeNode(read, node, requiredClass, owner, &T::staticMetaObject);
        object = static_cast<T *>(read);
    }
    // From the stream's position; an exhausted stream leaves the object as it
    // was. A malformed document raises ESerializationError.
    template <class T>
    static void ObjectDeserialize(T *&object, QIODevice &stream, const QMetaObject *requiredClass = nullptr,
                                  QObject *owner = nullptr)
    {
        QObject *read = object;
        DeserializeStream(read, stream, QString(), requiredClass, owner, &T::staticMetaObject);
        object = static_cast<T *>(read);
    }
    // From a file (EFOpenError when it cannot be opened or is larger than
    // MaxFileSize).
    template <class T>
    static void ObjectDeserialize(T *&object, const QString &fileName, const QMetaObject *requiredClass = nullptr,
                                  QObject *owner = nullptr)
    {
        QObject *read = object;
        DeserializeFile(read, fileName, requiredClass, owner, &T::staticMetaObject);
        object = static_cast<T *>(read);
    }

    // Reads the "Properties" child of an "Object" element into the object.
    static void PropertiesDeserialize(QObject *object, pugi::xml_node objectElement);

    // The node becomes "DynamicData" with one child "Data" holding the
    // stream's bytes from its position to its end in Base64.
    static void StreamSerialize(QIODevice &stream, pugi::xml_node node);
    // Writes the bytes of such a node into the stream at its position. Raises
    // ESerializationError "Node %s cannot be deserialized to stream." for a
    // node of another name and "Node %s not found." without "Data".
    static void StreamDeserialize(QIODevice &stream, pugi::xml_node node);

    // The CRC-32 of the document as it is written.
    static quint32 CRC32(const pugi::xml_document &document);
    // The CRC-32 (zlib's) of size bytes from the start position (0: up to the
    // end), continued from crc (0 for a new checksum). Raises Exception "Dla
    // strumienia nie można ustawić pozycji: %d" when the stream cannot be
    // positioned there.
    static quint32 StreamCRC32(QIODevice &stream, qint64 start, qint64 size = 0, quint32 crc = 0);

private:
    // The source (a file name, or empty) names the document in errors.
    static void DeserializeNode(QObject *&object, pugi::xml_node node, const QMetaObject *requiredClass,
                                QObject *owner, const QMetaObject *expectedBase, const QString &source = QString());
    static void DeserializeStream(QObject *&object, QIODevice &stream, const QString &source,
                                  const QMetaObject *requiredClass, QObject *owner, const QMetaObject *expectedBase);
    static void DeserializeFile(QObject *&object, const QString &fileName, const QMetaObject *requiredClass,
                                QObject *owner, const QMetaObject *expectedBase);
};
