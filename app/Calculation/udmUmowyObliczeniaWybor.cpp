/*
 * Builds the data behind the contract chooser. The constructor first fills the criteria list from
 * the KryteriaUmow table, then defines the in-memory results table, whose scheme takes its
 * captions and formats from those criteria. The results are indexed by Oplata and filtered by
 * FiltrUmow. The destructor closes the table.
 */
#include "Calculation/udmUmowyObliczeniaWybor.h"

#include "Data/PmADMemTable.h"
#include "Data/PmDaneKryteriow.h"
#include "Data/PmDataSetSchemes.h"
#include "Db/Field.h"

// While the filter is on, only rows whose WgTaryfy is 0 are visible; WynikiUtworz switches it on.
const QString TdmUmowyObliczeniaWybor::FiltrUmow = QStringLiteral("WgTaryfy = 0");

namespace {

// One grid column. pole is the field name passed to Add, nazwa its caption, tytul the title
// caption, typ the criterion type and szerokosc the default width. kwota right-aligns the column
// with the ",0.00" format, and widoczne sets whether it shows by default.
struct TKryteriumUmow
{
    const char *pole;
    const char *nazwa;
    const char *tytul;
    TPmTypPola typ;
    int szerokosc;
    bool kwota;
    bool widoczne;
};

// The grid's columns, in order.
const TKryteriumUmow KryteriaUmow[] = {
    {"Umowa", "Umowa, pozycja", "", tpString, 80, false, true},
    {"ZnizkaTaryfowa", "Zniżka taryfowa", "", tpString, 100, false, true},
    {"Stawka", "Stawka", "", tpFloat, 60, true, true},
    {"Jednostka", "Jednostka", "", tpString, 60, false, true},
    {"Oplata", "Opłata", "", tpFloat, 60, true, true},
    {"Waluta", "Waluta", "", tpString, 50, false, true},
    {"ObowiazujeOd", "Obowiązuje od", "Obowiązuje|od", tpDate, 70, false, false},
    {"ObowiazujeDo", "Obowiązuje do", "Obowiązuje|do", tpDate, 70, false, false},
    {"WgTaryfy", "WgTaryfy", "", tpInteger, 40, false, false},
};

} // namespace

TdmUmowyObliczeniaWybor::TdmUmowyObliczeniaWybor(QObject *owner)
    : QObject(owner), m_dkUmowy(new TPmDaneKryteriow(this)), m_admWyniki(new TPmADMemTable(this))
{
    setObjectName(QStringLiteral("dmUmowyObliczeniaWybor"));
    // Must run before WynikiUtworz, which hands m_dkUmowy to the results scheme.
    KryteriaUtworz();
    WynikiUtworz();
}

TdmUmowyObliczeniaWybor::~TdmUmowyObliczeniaWybor()
{
    // Closes the table before QObject deletes the owned children.
    m_admWyniki->Close();
}

void TdmUmowyObliczeniaWybor::KryteriaUtworz()
{
    m_dkUmowy->setObjectName(QStringLiteral("dkUmowy"));
    // Each table entry becomes one criterion, in array order; for example, Stawka is a float, 60
    // wide, and is shown right-aligned with ",0.00".
    for (const TKryteriumUmow &opis : KryteriaUmow) {
        TPmDaneKryterium *kryterium = m_dkUmowy->ListaKryteriow()->Add(
            QLatin1String(opis.pole), QString::fromUtf8(opis.nazwa), opis.typ, QString());
        kryterium->SetTitleCaption(QString::fromUtf8(opis.tytul));
        kryterium->SetDefaultWidth(opis.szerokosc);
        kryterium->SetShowDefault(opis.widoczne);
        if (opis.kwota) {
            kryterium->SetAlignment(taRightJustify);
            kryterium->SetDisplayFormat(QStringLiteral(",0.00"));
        }
    }
    // Found because WgTaryfy is the last table entry. It cannot be selected and defaults to 0, the
    // value FiltrUmow keeps.
    TPmDaneKryterium *wgTaryfy = m_dkUmowy->FindByFieldName(QStringLiteral("WgTaryfy"));
    wgTaryfy->SetCanSelect(false);
    wgTaryfy->SetDefaultValue(Variant(0));
}

void TdmUmowyObliczeniaWybor::WynikiUtworz()
{
    m_admWyniki->setObjectName(QStringLiteral("admWyniki"));
    // Assumes the memory table's scheme is a TPmDataSetSchemeCriteria.
    static_cast<TPmDataSetSchemeCriteria *>(m_admWyniki->Scheme())->SetFieldScheme(m_dkUmowy);
    // The number is the field size; it is 0 for every non-string type.
    const std::pair<const char *, std::pair<TFieldType, int>> pola[] = {
        {"IdPozycji", {ftInteger, 0}},   {"WgTaryfy", {ftSmallint, 0}},  {"Umowa", {ftString, 150}},
        // The contract's name and its position's symbol apart, as the basis
        // of a charge names them.
        {"UmowaNazwa", {ftString, 60}},  {"Pozycja", {ftString, 50}},    {"ObowiazujeOd", {ftDate, 0}},
        {"ObowiazujeDo", {ftDate, 0}},   {"Stawka", {ftCurrency, 0}},    {"Jednostka", {ftString, 20}},
        {"Oplata", {ftCurrency, 0}},     {"Waluta", {ftString, 5}},      {"ZnizkaTaryfowa", {ftString, 100}},
    };
    for (const auto &[nazwa, typ] : pola)
        m_admWyniki->CreateField(QLatin1String(nazwa), typ.first, typ.second);
    // The dataset is created only after every field above is defined.
    m_admWyniki->CreateDataSet();
    // Rows are kept in Oplata order.
    m_admWyniki->SetIndexFieldNames(QStringLiteral("Oplata"));
    m_admWyniki->SetFilter(FiltrUmow);
    m_admWyniki->SetFiltered(true);
}
