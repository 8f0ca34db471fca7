/*
 * Builds a calculation over the shipped editions for each test. Otworz makes a tariff manager on
 * the edition of the kind for the day and a calculation over it, then gives the manager the
 * calculation's remarks store and its tariff handling. Zatwierdz commits values through the edit
 * record, the path a user's input takes; Pole and Kwota read the current position.
 */
#include "WagonyDaneFixture.h"

#include "engine/EngineFolders.h"

#include "Db/Field.h"

QStringList UwagiPozycji(TDMWagonyDane &ADane, const QString &AId)
{
    const IntfPtr<IFRQ_ListaUwag_Dane> uwagi = ADane.ObliczeniaUwagi();
    QStringList teksty;
    // Remarks of every type count when their id equals AId.
    for (int i = 0; i < uwagi->Count(); ++i)
        if (uwagi->GetItems(i)->Id() == AId)
            teksty << uwagi->GetItems(i)->Tresc();
    return teksty;
}

void WagonyDaneTest::SetUp()
{
    SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
}

void WagonyDaneTest::TearDown()
{
    // The calculation goes before the manager, which it was given by pointer.
    m_dane.reset();
    m_manager.reset();
    SetEngineProgramFolder(QString());
}

void WagonyDaneTest::Otworz(TRodzajTaryfy ARodzaj, TDate ADzien)
{
    m_manager = std::make_unique<TManagerTaryf>();
    // The edition is chosen before the calculation is made over the manager.
    m_manager->TaryfaWybierz(ADzien, ARodzaj);
    m_dane = std::make_unique<TDMWagonyDane>(nullptr, m_manager.get());
    // Wiring the remarks store and the tariff handling back into the manager comes after the
    // calculation exists, because both belong to it.
    m_manager->SetTaryfaUwagi(m_dane->ObliczeniaUwagi());
    m_manager->SetTaryfaObsluga(IntfPtr<IFRQ_TaryfaObsluga>(m_dane.get()));
}

void WagonyDaneTest::Zatwierdz(TWartosciPol AWartosci)
{
    MemTable *edycja = m_dane->admDaneEdycja();
    edycja->Edit();
    for (const auto &[nazwa, wartosc] : AWartosci)
        edycja->FieldByName(QLatin1String(nazwa))->SetValue(wartosc);
    edycja->Post();
}

Field *WagonyDaneTest::Pole(const char *ANazwa) const
{
    return m_dane->mtWagony()->FieldByName(QLatin1String(ANazwa));
}

Currency WagonyDaneTest::Kwota(const char *ANazwa) const
{
    return Pole(ANazwa)->AsCurrency();
}
