#pragma once

#include "Calculation/uDMWagonyDane.h"

#include "TestValues.h"

#include "Rtl/DateTime.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Variant.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

// The values of the edit record's fields, by name.
using TWartosciPol = std::initializer_list<std::pair<const char *, Variant>>;

// The texts of the remarks of the position of the id.
QStringList UwagiPozycji(TDMWagonyDane &ADane, const QString &AId);

// A calculation over the shipped editions, wired to its tariff manager as
// the calculation window wires it: the manager reports to the calculation
// data and fills its remarks store.
class WagonyDaneTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A manager on the edition of the kind for the day, and the calculation.
    void Otworz(TRodzajTaryfy ARodzaj, TDate ADzien);
    // Types the values into the edit record and commits it.
    void Zatwierdz(TWartosciPol AWartosci);
    // A field of the current position.
    Field *Pole(const char *ANazwa) const;
    Currency Kwota(const char *ANazwa) const;

    std::unique_ptr<TManagerTaryf> m_manager;
    std::unique_ptr<TDMWagonyDane> m_dane;
};
