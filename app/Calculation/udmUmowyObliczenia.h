#pragma once

#include "Calculation/uUmowyObliczeniaIntf.h"
#include "Databases/uDbZmiany.h"

#include "engine/uObliczeniaIntf.h"
#include "engine/uParserTaryfowy.h"

#include "Db/PreparedFields.h"

#include "Rtl/Persistent.h"
#include "Rtl/Variant.h"

#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Fb {
class Connection;
class Query;
class Transaction;
} // namespace Fb

// The data a contract chooser reads while the evaluation collects candidates.
class TUmowyObliczeniaDane : public TInterfacedObject, public IFRQ_UmowyObliczeniaDane
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_UmowyObliczeniaDane)

public:
    TUmowyObliczeniaDane(DataSet *APozycje, DataSet *AUmowy) : m_pozycje(APozycje), m_umowy(AUmowy) {}

    DataSet *DaneObliczen() override { return m_daneObliczen; }
    Currency Oplata() override { return m_oplata; }
    DataSet *Pozycje() override { return m_pozycje; }
    DataSet *Umowy() override { return m_umowy; }
    void SetDaneObliczen(DataSet *AValue) override { m_daneObliczen = AValue; }
    void SetOplata(Currency AValue) override { m_oplata = AValue; }

private:
    QPointer<DataSet> m_daneObliczen;
    Currency m_oplata;
    QPointer<DataSet> m_pozycje;
    QPointer<DataSet> m_umowy;
};

// A condition's value as the comparisons take it: a text is also read as a
// number (with a decimal comma or point) once, for comparing with numbers.
class TWzorWarunku
{
public:
    TWzorWarunku() = default;
    // Not explicit: any value is a pattern.
    TWzorWarunku(const Variant &AWartosc);

    const Variant &Wartosc() const { return m_wartosc; }
    // The text's number; none for a text that is no number and for a value
    // that is no text.
    const std::optional<double> &Liczba() const { return m_liczba; }

private:
    Variant m_wartosc;
    std::optional<double> m_liczba;
};

// How a value of a calculation's position compares with a condition's value.
enum TPorownanie { pRowne, pMniejsze, pWieksze, pNieporownywalne };
// Numbers by value across types, a text against a number as a number (a
// text that is no number is not comparable with it), texts as texts; an
// empty value equals only another empty one.
TPorownanie WartosciPorownaj(const Variant &AWartosc, const TWzorWarunku &AWzor);
// Whether a position's value stands in the relation (its index among the
// relation symbols) to the condition's value.
bool RelacjaSpelniona(int ARelacja, const Variant &AWartosc, const TWzorWarunku &AWzor);

// The contract service of the calculation: finds the positions of the
// carrier's active contracts that apply to the position being calculated,
// computes each one's charge, lets the chooser choose and writes the choice
// into the edition. The carrier's contracts are read again when the change
// register names their tables.
class TdmUmowyObliczenia : public TComponent, public IFRQ_UmowyObliczenia, public IDbZmianyModul
{
    Q_OBJECT
    Q_INTERFACES(IInterface IFRQ_UmowyObliczenia IDbZmianyModul)

public:
    // The chooser comes from the service registry.
    explicit TdmUmowyObliczenia(QObject *AOwner = nullptr);
    ~TdmUmowyObliczenia() override;

    Fb::Query *adqUmowy() const { return m_adqUmowy; }
    Fb::Query *adqPozycje() const { return m_adqPozycje; }
    Fb::Query *adqWarunki() const { return m_adqWarunki; }

    TUmowyObliczeniaWynik ObliczOplaty(TCalcul *ATaryfa, TDate ANaDzien) override;
    void PrzypiszBazeDanych(Fb::Connection *AConnection);
    int PrzewoznikId() const { return m_przewoznikId; }
    // Another carrier reopens the contracts; raises without a connection.
    void SetPrzewoznikId(int AValue);
    void Rozlacz() {}

    // IDbZmianyModul
    void ZmianyPrzetworz(TDbZmianyDane &ADane) override;
    void ZmianyObslugaUstaw(IDbZmianyObsluga *AObsluga) override;

private:
    // A condition of a contract position as read from the database; the
    // relation's index is taken from its text when first needed (an unknown
    // text raises then, as each time it is met).
    struct TWarunek
    {
        int Relacja()
        {
            if (relacja < 0)
                relacja = RelationFromText(relacjaTekst);
            return relacja;
        }

        int czynnik = 0;
        bool czynnikWzoruJest = false;
        int czynnikWzoru = 0;
        QString relacjaTekst;
        int relacja = -1;
        TWzorWarunku wzor;
        QString wartoscTekst;
        bool tekst = false;
    };
    // A contract position: its row in the positions query, what its
    // validity and charge need, and its conditions in their order.
    struct TPozycja
    {
        int wiersz = 0;
        double od = 0;
        double doDnia = 0;
        bool znizkaJest = false;
        QString znizka;
        Currency stawka;
        QString jednostkaTekst;
        int jednostka = -1;
        std::vector<TWarunek> warunki;
    };
    // An active contract of the carrier with its positions in query order.
    struct TUmowa
    {
        int wiersz = 0;
        double od = 0;
        double doDnia = 0;
        std::vector<TPozycja> pozycje;
    };

    bool BazaDostepna() const;
    void UmowyWczytaj();
    void KandydaciZbierz();
    bool PozycjaObowiazuje(const TPozycja &APozycja) const;
    bool WarunkiSpelnione(TPozycja &APozycja);
    bool WarunekSpelniony(DataSet &ADane, TWarunek &AWarunek);
    bool CalopocWarunkiSpelnione(TPozycja &APozycja);
    Currency Oplata(TPozycja &APozycja);
    TUmowyObliczeniaWynik WynikZapisz(bool AWybrano);
    void UmowaZapisz(const Variant &AId, const Variant &AIlosc, bool AWybrana, const QString &AZnizka);
    void Odswiez(const QSet<QString> &ATabele);
    void ZapytanieOtworz(Fb::Query *AZapytanie);

    QPointer<Fb::Transaction> m_adtObliczenia;
    Fb::Query *m_adqUmowy;
    Fb::Query *m_adqPozycje;
    Fb::Query *m_adqWarunki;
    IntfPtr<TUmowyObliczeniaDane> m_obliczeniaDane;
    IntfPtr<IFRQ_UmowyObliczeniaWybor> m_wybor;
    TDate m_obliczeniaNaDzien;
    TCalcul *m_obliczeniaTaryfa = nullptr;
    int m_przewoznikId = 0;
    std::unique_ptr<TParserTaryfowy> m_parser;
    // The queries' rows taken once after each opening or refresh: the walk
    // over the candidates reads no field by name.
    std::vector<TUmowa> m_umowy;
    bool m_umowyWczytane = false;
    PreparedFields m_polaCzynnikow;
    PreparedFields m_polaWyniku;
    IDbZmianyObsluga *m_zmianyObsluga = nullptr;
    // While a calculation runs (the chooser may wait for the user inside
    // it), the register's changes are kept and applied when it ends, so
    // that the queries it walks are not read again under it.
    bool m_obliczanie = false;
    QSet<QString> m_zmianyOdlozone;
};
