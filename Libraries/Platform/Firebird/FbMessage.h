#pragma once

// Parameter and row messages of the engine's object interface; used by the
// statement, not meant for code outside this library.

#include "Firebird/FbApi.h"
#include "Firebird/FieldInfo.h"
#include "Rtl/Variant.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace Fb {
class Connection;
}

namespace Fb::Message {

// The engine converts a value of one type into a parameter of another, so
// every value is sent in its own exact type (money as a 64-bit number with
// four decimals, never through double). Only blob and boolean parameters
// keep the type the statement declares.
struct Input
{
    Api::Ref<Firebird::IMessageMetadata> Metadata;
    std::vector<unsigned char> Buffer;
};

// `values` and `names` follow the places of the parameters; names serve
// the error messages.
Input BuildInput(Firebird::IMessageMetadata *declared, const QList<Variant> &values, const QStringList &names,
                 Connection &connection, Firebird::ITransaction *transaction);

FieldInfo Describe(Firebird::IMessageMetadata *metadata, unsigned index);
QList<FieldInfo> DescribeAll(Firebird::IMessageMetadata *metadata);

// One column of a fetched row; blobs are read whole.
Variant Read(Firebird::IMessageMetadata *metadata, const unsigned char *buffer, unsigned index, Connection &connection,
             Firebird::ITransaction *transaction);

} // namespace Fb::Message
