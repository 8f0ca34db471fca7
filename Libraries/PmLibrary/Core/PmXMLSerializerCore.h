#pragma once

#include "Rtl/Exceptions.h"

#include <QFlags>

// What the XML object serializer refuses: an object it may not create, a
// named component of another class, a malformed document or stream node.
PM_DECLARE_EXCEPTION(ESerializationError, Exception);

enum TPmSerializationOption {
    // The document lets a reader create the object it describes.
    soAllowCreate = 1
};
Q_DECLARE_FLAGS(TPmSerializationOptions, TPmSerializationOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPmSerializationOptions)
