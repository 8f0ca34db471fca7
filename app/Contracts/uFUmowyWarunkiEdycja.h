#pragma once

#include "Browse/uFSzablonEdycja.h"

#include <functional>

class DbCheckBox;
class DbEdit;
class DbLookupComboBox;
class QToolButton;
class TFStacjaWybor;

// The edit window of a condition of a contract position: the factor, the
// operator and the value it is compared with. For the factors of the
// stations (ids 1 and 2) the button beside the value opens the station
// choice, which writes the chosen station's number into the value.
class TfUmowyWarunkiEdycja : public TfSzablonEdycja
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TfUmowyWarunkiEdycja(QObject *owner = nullptr);

    DbLookupComboBox *lcbCzynnik1() const { return m_lcbCzynnik1; }
    DbLookupComboBox *lcbOperator() const { return m_lcbOperator; }
    DbEdit *eCzynnik2() const { return m_eCzynnik2; }
    QToolButton *btnStacja() const { return m_btnStacja; }
    int StacjaWybranaId() const { return m_stacjaWybranaId; }

    // Shows the station choice modally; tests replace it.
    static std::function<int(TFStacjaWybor &wybor)> StacjaWyborPokaz;

    // The station choice under the value box, on the distance module's
    // station list.
    void StacjaWybierz();

private:
    void PrzyciskStacjiUaktualnij();
    // A factor the user chose brings its type into the record.
    void CzynnikTypKopiuj();
    void WyborPrzygotuj(TFStacjaWybor &wybor) const;

    DbLookupComboBox *m_lcbCzynnik1;
    DbLookupComboBox *m_lcbOperator;
    DbEdit *m_eCzynnik2;
    QToolButton *m_btnStacja;
    DbCheckBox *m_cbAktywny;
    int m_stacjaWybranaId = 0;
};
