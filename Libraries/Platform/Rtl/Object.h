#pragma once

#include <functional>

// The root of plain objects (records kept in owning lists) and a second base
// of the QObject-based model classes, so that any of them can be a list's
// item or a string list's object, and the sender of an event.
class TObject
{
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject *sender)>;
