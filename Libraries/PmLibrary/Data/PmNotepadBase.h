#pragma once

#include "Rtl/Persistent.h"

// The notepad component a criterion may name for its field; the notepad
// itself builds on it.
class TCustomNotatnik : public TComponent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCustomNotatnik(QObject *owner = nullptr) : TComponent(owner) {}
};
