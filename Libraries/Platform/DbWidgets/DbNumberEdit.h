#pragma once

#include "DbWidgets/DbEdit.h"

// A data-aware edit for the number in one field: typing takes digits, one
// "," for fields with decimals and a leading "-", up to MaxLength
// characters (0: no limit); otherwise it behaves as DbEdit.
class DbNumberEdit : public DbEdit
{
    Q_OBJECT

public:
    explicit DbNumberEdit(QWidget *parent = nullptr) : DbEdit(parent) {}

protected:
    bool Accepts(QChar key) const override;
};
