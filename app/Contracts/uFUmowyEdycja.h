#pragma once

#include "Browse/uFSzablonEdycja.h"

class DbEdit;
class DbLookupComboBox;

// The edit window of a contract: its number, its carrier (or none) and,
// read-only, its validity and activity.
class TfUmowyEdycja : public TfSzablonEdycja
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfUmowyEdycja(QObject *owner = nullptr);

    DbEdit *eNumer() const { return m_eNumer; }
    DbLookupComboBox *lcbPrzewoznik() const { return m_lcbPrzewoznik; }

private:
    DbEdit *m_eNumer;
    DbLookupComboBox *m_lcbPrzewoznik;
};
