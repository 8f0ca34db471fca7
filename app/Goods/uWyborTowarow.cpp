/*
 * Implements the two goods selections that fill a host record. Choosing NHM goods also looks up
 * the RID dangerous goods entries they fall under. Choosing RID goods looks up the NHM goods valid
 * on the host's working date. Each lookup filters a private cursor over a list that the goods
 * services hold. One match is taken at once; several open a nested chooser of the other kind in
 * the same host. That chooser uses a small executor that writes into the outer executor's TDaneRID
 * or TDaneNHM by reference. The lookup runs before the host record is edited. A cancelled nested
 * chooser throws EWyborPrzerwany, which the outer client's Wybrany catches, so the record stays
 * unchanged.
 */
#include "Goods/uWyborTowarow.h"

#include "Browse/uFiltry.h"
#include "Core/PmContainer.h"
#include "Data/PmSQLUtils.h"
#include "Db/Field.h"
#include "Db/MemTable.h"

namespace {

QString Tekst(const ::DataSet &dane, const QString &pole)
{
    // An empty dataset yields an empty text instead of a field read, so a list with no rows leaves
    // blanks in the record.
    return dane.IsEmpty() ? QString() : dane.FieldByName(pole)->AsString();
}

// A cursor of its own over the rows of a list, narrowed by the condition.
std::unique_ptr<MemTable> KlonFiltrowany(::DataSet &lista, const QString &warunek)
{
    // The caller owns the clone through the unique_ptr. Executors given clone.get() only hold a
    // QPointer, so the clone must outlive their Wykonaj calls within the calling scope.
    auto klon = std::make_unique<MemTable>();
    klon->CloneCursor(lista, true);
    klon->SetFilter(warunek);
    klon->SetFiltered(true);
    // Moves to the first row, so Tekst reads the first row that passes the filter.
    klon->First();
    return klon;
}

// Runs a nested selection into the same host; a cancelled one ends the
// outer selection.
void WyborZagniezdzony(TKlientWyboru &klient, const IntfPtr<IFRQ_HostWyboru> &host, IFRQ_WykonawcaWyboru *wykonawca,
                       const QString &warunek)
{
    klient.SetHost(host);
    // Replaces the executor the client's constructor set, so the nested choice only fills the
    // outer executor's data and does not edit the host record itself.
    klient.SetWykonawca(IntfPtr<IFRQ_WykonawcaWyboru>(wykonawca));
    // The outer condition becomes a constant filter, so the nested chooser lists only the rows
    // that matched the lookup.
    klient.FiltrDodaj(new TFilterConstant(warunek));
    // A false result from Wykonaj is treated as cancellation; the exception carries an empty
    // message.
    if (!klient.Wykonaj())
        throw EWyborPrzerwany(QString());
}

void WybranyBezPrzerwanych(const std::function<void()> &wybrany)
{
    try {
        // Exceptions other than EWyborPrzerwany pass on to the caller unchanged.
        wybrany();
    } catch (const EWyborPrzerwany &) {
        // The user cancelled a choice on the way: nothing was changed.
    }
}

} // namespace

void RekordHostaZmien(IFRQ_HostWyboru &host, const std::function<void(::DataSet &rekord)> &zmiana)
{
    ::DataSet &rekord = *host.DaneDoWypelnienia();
    // The record goes into edit mode first, so that every field the change sets is posted in one
    // Post.
    rekord.Edit();
    try {
        // If the change or Post throws, Cancel discards the partly set fields before the exception
        // is rethrown, so the record is not left in edit mode.
        zmiana(rekord);
        rekord.Post();
    } catch (...) {
        rekord.Cancel();
        throw;
    }
}

// ---------------------------------------------------------------- NHM selection

void TWykonawcaWyboruNHMDaneRID::Wykonaj()
{
    // Class, classification and packing group come from the numerical cursor's current row, and UN
    // number and name from the alphabetical cursor's row. An empty cursor gives empty fields.
    m_daneRID.Klasa = Tekst(*m_daneNum, QStringLiteral("rsn_klasa"));
    m_daneRID.NumerUN = Tekst(*m_daneAlfa, QStringLiteral("rsa_numer_un"));
    m_daneRID.Nazwa = Tekst(*m_daneAlfa, QStringLiteral("rsa_nazwa"));
    m_daneRID.Klasyfikacja = Tekst(*m_daneNum, QStringLiteral("rsn_kod_klasyfikacyjny"));
    m_daneRID.GrupaPakowania = Tekst(*m_daneNum, QStringLiteral("rsn_grupa_opakowania"));
}

void TWykonawcaWyboruNHM::Przygotuj()
{
    // Positions the NHM list on the host's current TowarNr, so the chooser opens at the goods
    // already in the record.
    m_dane->Locate(QStringLiteral("nhm_numer"), m_host->DaneDoWypelnienia()->FieldValues(QStringLiteral("TowarNr")));
}

void TWykonawcaWyboruNHM::DaneRIDOdczytaj(const QString &numerNHM)
{
    // Resets the data first, so a number without RID entries leaves every RID field empty and the
    // NHM name is used.
    m_daneRID = {};
    const auto rid = GlobalContainer().Resolve<IFRQ_DaneTowaryRID>();
    rid->DaneOdczytaj();
    // Each alphabetical row's rsa_numery_nhm is a prefix list tested by the NHMNumMatch expression
    // function. Example: number "27011000" with rsa_numery_nhm "2701 2702" matches.
    const QString warunek = QStringLiteral("NHMNumMatch(%1, rsa_numery_nhm)").arg(TPmFilterHelper::QuotedValue(numerNHM));
    const std::unique_ptr<MemTable> alfa = KlonFiltrowany(*rid->RIDAlfabetyczne(), warunek);
    const int dopasowania = alfa->RecordCount();
    // No RID entry: the goods are not dangerous goods, and m_daneRID stays empty.
    if (dopasowania == 0)
        return;
    // The executor holds a reference to m_daneRID, so it must not be used after this object is
    // gone.
    IntfPtr<TWykonawcaWyboruNHMDaneRID> wykonawcaRID(new TWykonawcaWyboruNHMDaneRID(m_daneRID));
    if (dopasowania == 1) {
        // With one alphabetical match, the numerical list is narrowed to that entry's UN number,
        // and both first rows are copied without asking the user.
        const std::unique_ptr<MemTable> num = KlonFiltrowany(
            *rid->RIDNumeryczne(), QStringLiteral("rsn_numer_un = %1")
                                       .arg(TPmFilterHelper::QuotedValue(Tekst(*alfa, QStringLiteral("rsa_numer_un")))));
        wykonawcaRID->SetDaneAlfa(alfa.get());
        wykonawcaRID->SetDaneNum(num.get());
        // Both cursors live to the end of this block, past the only call that reads them.
        wykonawcaRID->Wykonaj();
        return;
    }
    // With several matches, the user picks one in a nested RID chooser over the same condition.
    // Cancelling it throws EWyborPrzerwany out of this method and so out of Wykonaj.
    IntfPtr<TKlientWyboruRIDAlfa> klient(new TKlientWyboruRIDAlfa());
    WyborZagniezdzony(*klient, m_host, wykonawcaRID.get(), warunek);
}

void TWykonawcaWyboruNHM::Wykonaj()
{
    const QString numer = Tekst(*m_dane, QStringLiteral("nhm_numer"));
    // The RID lookup, with any nested choice, runs before the edit, so a cancellation never
    // reaches RekordHostaZmien.
    DaneRIDOdczytaj(numer);
    RekordHostaZmien(*m_host, [&](::DataSet &rekord) {
        rekord.SetFieldValues(QStringLiteral("TowarNr"), numer);
        rekord.SetFieldValues(QStringLiteral("TowarOznaczenia"), Tekst(*m_dane, QStringLiteral("nhm_oznaczenia")));
        // A RID name, when one was found, takes precedence over the NHM name.
        rekord.SetFieldValues(QStringLiteral("TowarNazwa"), m_daneRID.Nazwa.isEmpty()
                                                                ? Tekst(*m_dane, QStringLiteral("nhm_nazwa"))
                                                                : m_daneRID.Nazwa);
        rekord.SetFieldValues(QStringLiteral("TowarRIDNumerUN"), m_daneRID.NumerUN);
        rekord.SetFieldValues(QStringLiteral("TowarRIDKlasa"), m_daneRID.Klasa);
        rekord.SetFieldValues(QStringLiteral("TowarRIDKlasyfikacja"), m_daneRID.Klasyfikacja);
        rekord.SetFieldValues(QStringLiteral("TowarRIDGrupaPakowania"), m_daneRID.GrupaPakowania);
    });
}

TKlientWyboruNHM::TKlientWyboruNHM()
    : TKlientWyboru(InterfaceId<IFRQ_OknoWyboruNHM>())
{
    // This executor writes into the host record; a nested use through WyborZagniezdzony replaces
    // it with one that only fills data.
    SetWykonawca(IntfPtr<IFRQ_WykonawcaWyboru>(new TWykonawcaWyboruNHM()));
    // Only numbers longer than four characters are offered: "27011000" is listed, while the
    // four-character heading "2701" is not.
    FiltrDodaj(new TFilterConstant(QStringLiteral("length(nhm_numer)>4")));
}

void TKlientWyboruNHM::Wybrany()
{
    // The base behaviour runs inside the guard, so an EWyborPrzerwany from the executor stops here
    // without a message and without a change.
    WybranyBezPrzerwanych([this] { TKlientWyboru::Wybrany(); });
}

// ---------------------------------------------------------------- RID selection

void TWykonawcaWyboruRIDDaneNHM::Wykonaj()
{
    // Copies from the NHM cursor's current row; the outer RID executor then stores the number and
    // the markings.
    m_daneNHM.Numer = Tekst(*m_dane, QStringLiteral("nhm_numer"));
    m_daneNHM.Oznaczenia = Tekst(*m_dane, QStringLiteral("nhm_oznaczenia"));
}

void TWykonawcaWyboruRID::Przygotuj()
{
    const ::DataSet &rekord = *m_host->DaneDoWypelnienia();
    // Both the name and the UN number must match for the alphabetical list to be positioned at the
    // record's goods.
    m_daneAlfa->Locate(QStringLiteral("rsa_nazwa;rsa_numer_un"),
                      QList<Variant>{rekord.FieldValues(QStringLiteral("TowarNazwa")),
                                     rekord.FieldValues(QStringLiteral("TowarRIDNumerUN"))});
}

QString TWykonawcaWyboruRID::WarunekNHM(const QString &numeryNHM, TDateTime data)
{
    QStringList warunki;
    // Only spaces separate prefixes here, while NHMNumMatch also splits on commas. Example: "2701
    // 2702" gives two like conditions, on 2701% and 2702%.
    for (const QString &numer : numeryNHM.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        warunki.append(QStringLiteral("nhm_numer like %1").arg(TPmFilterHelper::QuotedValue(numer + QLatin1Char('%'))));
    if (warunki.isEmpty())
        return QString();
    // With several prefixes, the or-joined conditions are parenthesised, so the following "and"
    // with the date condition applies to all of them.
    const QString numery = warunki.size() == 1 ? warunki.first() : QLatin1Char('(') + warunki.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return numery + QStringLiteral(" and ") + TFiltrDaty::Warunek(QStringLiteral("%s between nhm_data_od and nhm_data_do"), data);
}

void TWykonawcaWyboruRID::DaneNHMOdczytaj(const QString &numeryNHM)
{
    // Resets the data first, so when no NHM goods are found, TowarNr falls back to the raw prefix
    // list and the markings stay empty.
    m_daneNHM = {};
    const QString warunek = WarunekNHM(numeryNHM, m_host->DataRobocza());
    if (warunek.isEmpty())
        return;
    const auto nhm = GlobalContainer().Resolve<IFRQ_DaneTowaryNHM>();
    nhm->DaneOdczytaj();
    const std::unique_ptr<MemTable> towary = KlonFiltrowany(*nhm->TowaryNHM(), warunek);
    IntfPtr<TWykonawcaWyboruRIDDaneNHM> wykonawcaNHM(new TWykonawcaWyboruRIDDaneNHM(m_daneNHM));
    // One valid row is taken at once; none leaves m_daneNHM empty; several open a nested NHM
    // chooser filtered by the same condition.
    if (towary->RecordCount() == 1) {
        wykonawcaNHM->SetDane(towary.get());
        wykonawcaNHM->Wykonaj();
    } else if (towary->RecordCount() > 1) {
        IntfPtr<TKlientWyboruNHM> klient(new TKlientWyboruNHM());
        WyborZagniezdzony(*klient, m_host, wykonawcaNHM.get(), warunek);
    }
}

void TWykonawcaWyboruRID::Wykonaj()
{
    const QString numeryNHM = Tekst(*m_daneAlfa, QStringLiteral("rsa_numery_nhm"));
    // The NHM lookup, which may ask the user, runs before the record is edited.
    DaneNHMOdczytaj(numeryNHM);
    RekordHostaZmien(*m_host, [&](::DataSet &rekord) {
        rekord.SetFieldValues(QStringLiteral("TowarNazwa"), Tekst(*m_daneAlfa, QStringLiteral("rsa_nazwa")));
        rekord.SetFieldValues(QStringLiteral("TowarRIDNumerUN"), Tekst(*m_daneAlfa, QStringLiteral("rsa_numer_un")));
        rekord.SetFieldValues(QStringLiteral("TowarRIDKlasa"), Tekst(*m_daneNum, QStringLiteral("rsn_klasa")));
        rekord.SetFieldValues(QStringLiteral("TowarRIDGrupaPakowania"), Tekst(*m_daneNum, QStringLiteral("rsn_grupa_opakowania")));
        rekord.SetFieldValues(QStringLiteral("TowarRIDKlasyfikacja"), Tekst(*m_daneNum, QStringLiteral("rsn_kod_klasyfikacyjny")));
        // Without chosen NHM goods, the alphabetical entry's own prefix text is stored as the
        // goods number.
        rekord.SetFieldValues(QStringLiteral("TowarNr"), m_daneNHM.Numer.isEmpty() ? numeryNHM : m_daneNHM.Numer);
        rekord.SetFieldValues(QStringLiteral("TowarOznaczenia"), m_daneNHM.Oznaczenia);
    });
}

TKlientWyboruRIDAlfa::TKlientWyboruRIDAlfa()
    : TKlientWyboru(InterfaceId<IFRQ_OknoWyboruRID>())
{
    // This executor fills the host record; when this client is nested in an NHM selection,
    // WyborZagniezdzony replaces it.
    SetWykonawca(IntfPtr<IFRQ_WykonawcaWyboru>(new TWykonawcaWyboruRID()));
}

void TKlientWyboruRIDAlfa::Wybrany()
{
    WybranyBezPrzerwanych([this] { TKlientWyboru::Wybrany(); });
}
