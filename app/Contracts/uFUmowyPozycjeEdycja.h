#pragma once

#include "Browse/uFSzablonEdycja.h"

class DbEdit;
class DbLookupComboBox;
class DbNumberEdit;

// The edit window of a contract position: its symbol, its rate with the
// rate's currency and unit or instead a tariff discount, and, read-only,
// its validity and activity. While a tariff discount is given the rate,
// currency and unit cannot be edited.
class TfUmowyPozycjeEdycja : public TfSzablonEdycja
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfUmowyPozycjeEdycja(QObject *owner = nullptr);

    DbEdit *eSymbol() const { return m_eSymbol; }
    DbNumberEdit *eStawka() const { return m_eStawka; }
    DbLookupComboBox *lcbWaluta() const { return m_lcbWaluta; }
    DbLookupComboBox *lcbJednostka() const { return m_lcbJednostka; }
    DbEdit *eZnizka() const { return m_eZnizka; }

private:
    // The rate's controls are enabled while the discount is empty or the
    // record has none.
    void StawkaUaktualnij();

    DbEdit *m_eSymbol;
    DbNumberEdit *m_eStawka;
    DbLookupComboBox *m_lcbWaluta;
    DbLookupComboBox *m_lcbJednostka;
    DbEdit *m_eZnizka;
};
