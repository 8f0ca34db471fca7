#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <pugixml.hpp>

// Texts of XML nodes as QString, and binary data carried in them as Base64.

// The text of an element (its first text or CDATA child); empty when none.
QString NodeText(pugi::xml_node node);
// Replaces the element's content by one text.
void SetNodeText(pugi::xml_node node, const QString &text);
QString AttributeText(pugi::xml_node node, const char *name);
void SetAttributeText(pugi::xml_node node, const char *name, const QString &text);
// Makes the node an empty element: no attributes, no children.
void ClearNode(pugi::xml_node node);

// Base64 with the standard alphabet and "=" padding, broken by CR LF after
// every 76 characters.
QString Base64Text(const QByteArray &bytes);
// The bytes of a Base64 text; line breaks and other white space are skipped.
// Raises EConvertError for any other character outside the alphabet or a
// broken ending.
QByteArray Base64Bytes(QStringView text);

// The stream's bytes from its position to its end as the element's text.
void StreamToNodeText(QIODevice &stream, pugi::xml_node node);
// The element's text decoded; the bytes written into the stream at its position.
QByteArray NodeTextToBytes(pugi::xml_node node);
void NodeTextToStream(pugi::xml_node node, QIODevice &stream);
