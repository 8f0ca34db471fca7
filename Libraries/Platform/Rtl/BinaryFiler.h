#pragma once

#include "Rtl/Exceptions.h"
#include "Rtl/Persistent.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The binary form in which stored settings hold the properties an
// object defines beyond its published ones (TPersistent::DefineProperties):
// one property after another, each its name (a byte of length, at most 255,
// then UTF-8) followed by its value. A text value is tagged by its content:
//   6   ASCII shorter than 256 bytes: a byte of length, the bytes
//   12  longer ASCII: a 32-bit length, the bytes
//   20  other characters: a 32-bit length, the UTF-8 bytes
//   18  when UTF-8 would not be shorter than UTF-16: a 32-bit length in
//       characters, the UTF-16 bytes
// All numbers are little-endian.

struct TDefinedPropertyValue
{
    QString Name;
    QString Text;

    friend bool operator==(const TDefinedPropertyValue &, const TDefinedPropertyValue &) = default;
};

// The defined properties of the object that have data, in the order the
// object defines them; empty when there are none.
QByteArray WriteDefinedProperties(TPersistent *object);

// The properties of a stream in that form. Raises EReadError for a stream
// that ends inside a property or holds a value of another kind.
QList<TDefinedPropertyValue> DecodeDefinedProperties(const QByteArray &bytes);

// Hands each value to the reader of the defined property with its name
// (ignoring case); a name the object does not define is passed over.
void ReadDefinedProperties(TPersistent *object, const QList<TDefinedPropertyValue> &values);
