#include "uUmowyObliczeniaWybor.h"

#include "Calculation/ufUmowyObliczeniaWybor.h"

#include "Db/Field.h"
#include "Rtl/DateTime.h"

namespace {

TUmowyObliczeniaWybor::TPytanieDozwolone &PytanieDozwolone()
{
    static TUmowyObliczeniaWybor::TPytanieDozwolone pytanie;
    return pytanie;
}

TUmowyObliczeniaWybor::TPokazDialog &PokazDialog()
{
    static TUmowyObliczeniaWybor::TPokazDialog pokaz;
    return pokaz;
}

const QString FiltrUmow = QStringLiteral("WgTaryfy = 0");

Field *Pole(DataSet *ADane, const char *ANazwa)
{
    return ADane->FieldByName(QLatin1String(ANazwa));
}

// The open end of a validity period is shown empty.
Variant KoniecOkresu(const TDateTime &AKoniec)
{
    return AKoniec.Value <= 0 || AKoniec.Value >= 2958465 ? Variant::Null() : Variant(AKoniec);
}

// The row of the chosen position, read while it is current.
class TUmowaWybrana : public TInterfacedObject, public IFRQ_UmowyObliczeniaWybrana
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UmowyObliczeniaWybrana)

public:
    explicit TUmowaWybrana(DataSet *AWyniki) : m_wyniki(AWyniki) {}

    int IdPozycji() override { return Pole(m_wyniki, "IdPozycji")->AsInteger(); }
    TDate ObowiazujeOd() override { return TDate(Pole(m_wyniki, "ObowiazujeOd")->AsDateTime()); }
    Currency Oplata() override { return Pole(m_wyniki, "Oplata")->AsCurrency(); }
    Currency Stawka() override { return Pole(m_wyniki, "Stawka")->AsCurrency(); }
    QString Umowa() override { return Pole(m_wyniki, "Umowa")->AsString(); }
    QString Pozycja() override { return Pole(m_wyniki, "Pozycja")->AsString(); }
    QString Waluta() override { return Pole(m_wyniki, "Waluta")->AsString(); }
    QString ZnizkaTaryfowa() override { return Pole(m_wyniki, "ZnizkaTaryfowa")->AsString(); }

private:
    DataSet *m_wyniki;
};

} // namespace

void TUmowyObliczeniaWybor::SetPytanieDozwolone(const TPytanieDozwolone &APytanieDozwolone)
{
    PytanieDozwolone() = APytanieDozwolone;
}

void TUmowyObliczeniaWybor::SetPokazDialog(const TPokazDialog &APokazDialog)
{
    PokazDialog() = APokazDialog;
}

TUmowyObliczeniaWybor::TUmowyObliczeniaWybor() : m_admWyniki(std::make_unique<MemTable>())
{
    MemTable *wyniki = m_admWyniki.get();
    wyniki->CreateField(QStringLiteral("IdPozycji"), ftInteger);
    wyniki->CreateField(QStringLiteral("WgTaryfy"), ftSmallint);
    wyniki->CreateField(QStringLiteral("Umowa"), ftString, 150);
    wyniki->CreateField(QStringLiteral("Pozycja"), ftString, 50);
    wyniki->CreateField(QStringLiteral("ObowiazujeOd"), ftDate);
    wyniki->CreateField(QStringLiteral("ObowiazujeDo"), ftDate);
    wyniki->CreateField(QStringLiteral("Stawka"), ftCurrency);
    wyniki->CreateField(QStringLiteral("Jednostka"), ftString, 20);
    wyniki->CreateField(QStringLiteral("Oplata"), ftCurrency);
    wyniki->CreateField(QStringLiteral("Waluta"), ftString, 5);
    wyniki->CreateField(QStringLiteral("ZnizkaTaryfowa"), ftString, 100);
    wyniki->CreateDataSet();
    wyniki->SetIndexFieldNames(QStringLiteral("Oplata"));
    wyniki->SetFilter(FiltrUmow);
    wyniki->SetFiltered(true);
}

TUmowyObliczeniaWybor::~TUmowyObliczeniaWybor()
{
    m_admWyniki->Close();
}

IntfPtr<IFRQ_UmowyObliczeniaWybrana> TUmowyObliczeniaWybor::Wybrana()
{
    if (m_umowaPomin)
        return nullptr;
    return IntfPtr<IFRQ_UmowyObliczeniaWybrana>(new TUmowaWybrana(m_admWyniki.get()));
}

void TUmowyObliczeniaWybor::Inicjalizuj(const IntfPtr<IFRQ_UmowyObliczeniaDane> &ADane)
{
    m_dane = ADane;
    m_umowaPomin = false;
    MemTable *wyniki = m_admWyniki.get();
    wyniki->SetFiltered(false);
    wyniki->EmptyDataSet();
    DataSet *wiersz = m_dane->DaneObliczen();
    wyniki->Append();
    Pole(wyniki, "Umowa")->SetAsString(QStringLiteral("Obliczenia wg taryfy przewoźnika"));
    Pole(wyniki, "WgTaryfy")->SetAsInteger(1);
    Pole(wyniki, "Oplata")->SetValue(Pole(wiersz, "PrzewozneTaryfowe")->Value());
    Pole(wyniki, "Waluta")->SetValue(Pole(wiersz, "WalutaSymbol")->Value());
    wyniki->Post();
    wyniki->SetFiltered(true);
}

void TUmowyObliczeniaWybor::PozycjaZnaleziona()
{
    DataSet *pozycje = m_dane->Pozycje();
    DataSet *umowy = m_dane->Umowy();
    MemTable *wyniki = m_admWyniki.get();
    wyniki->Append();
    try {
        Pole(wyniki, "IdPozycji")->SetValue(Pole(pozycje, "up_id")->Value());
        Pole(wyniki, "WgTaryfy")->SetAsInteger(0);
        Pole(wyniki, "Umowa")->SetAsString(
            QStringLiteral("%1: %2").arg(Pole(umowy, "u_nazwa")->AsString(), Pole(pozycje, "up_symbol")->AsString()));
        Pole(wyniki, "ObowiazujeOd")->SetValue(std::max(Pole(umowy, "u_obowiazuje_od")->AsDateTime(),
                                                         Pole(pozycje, "up_obowiazuje_od")->AsDateTime(),
                                                         [](auto a, auto b) { return a.Value < b.Value; }));
        Pole(wyniki, "ObowiazujeDo")
            ->SetValue(KoniecOkresu(std::min(Pole(umowy, "u_obowiazuje_do")->AsDateTime(),
                                             Pole(pozycje, "up_obowiazuje_do")->AsDateTime(),
                                             [](auto a, auto b) { return a.Value < b.Value; })));
        Pole(wyniki, "Stawka")->SetValue(Pole(pozycje, "up_stawka")->Value());
        Pole(wyniki, "Jednostka")->SetValue(Pole(pozycje, "up_stawka_jdn_symbol")->Value());
        Pole(wyniki, "Oplata")->SetAsCurrency(m_dane->Oplata());
        Pole(wyniki, "Waluta")->SetValue(Pole(pozycje, "up_stawka_wlt_symbol")->Value());
        Pole(wyniki, "ZnizkaTaryfowa")->SetValue(Pole(pozycje, "up_znizka_taryfowa")->Value());
        wyniki->Post();
    } catch (...) {
        wyniki->Cancel();
        throw;
    }
}

bool TUmowyObliczeniaWybor::Wybierz()
{
    m_dialogPokazany = false;
    m_dialogPominiety = false;
    MemTable *wyniki = m_admWyniki.get();
    const int ilosc = wyniki->RecordCount();
    if (ilosc == 0)
        return false;
    DataSet *wiersz = m_dane->DaneObliczen();
    const bool znaleziona = wyniki->Locate(QStringLiteral("IdPozycji"), Pole(wiersz, "UmowaId")->Value());
    if (!znaleziona)
        wyniki->First();
    const bool pytac = !znaleziona && !Pole(wiersz, "UmowaWybrana")->AsBoolean()
                           ? ilosc > 1
                           : Pole(wiersz, "UmowaIlosc")->AsInteger() < ilosc && ilosc > 1;
    if (pytac) {
        if (!PytanieDozwolone() || PytanieDozwolone()())
            DialogPokaz();
        else
            // Nobody can answer: the earlier choice stays, else the cheapest
            // contract position is taken (the cursor stands on it).
            m_dialogPominiety = true;
    }
    return true;
}

void TUmowyObliczeniaWybor::DialogPokaz()
{
    MemTable *wyniki = m_admWyniki.get();
    DataSet *wiersz = m_dane->DaneObliczen();
    const Variant biezaca = Pole(wyniki, "IdPozycji")->Value();
    wyniki->SetFiltered(false);
    if (Pole(wiersz, "UmowaId")->AsInteger() == -1)
        wyniki->Locate(QStringLiteral("WgTaryfy"), 1);
    else
        wyniki->Locate(QStringLiteral("IdPozycji"), biezaca);
    const auto filtrPrzywroc = [&] {
        const Variant wybrana = Pole(wyniki, "IdPozycji")->Value();
        m_umowaPomin = Pole(wyniki, "WgTaryfy")->AsInteger() > 0;
        wyniki->SetFiltered(true);
        if (!m_umowaPomin)
            wyniki->Locate(QStringLiteral("IdPozycji"), wybrana);
    };
    try {
        TfUmowyObliczeniaWybor dialog;
        dialog.setWindowTitle(QStringLiteral("%1 - pozycja: %2").arg(dialog.windowTitle()).arg(wiersz->RecNo()));
        dialog.SetDataSet(wyniki);
        m_dialogPokazany = true;
        if (PokazDialog())
            PokazDialog()(dialog);
        else
            dialog.exec();
    } catch (...) {
        filtrPrzywroc();
        throw;
    }
    filtrPrzywroc();
}

#include "uUmowyObliczeniaWybor.moc"
