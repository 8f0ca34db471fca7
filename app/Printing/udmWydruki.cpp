/*
 * Prepares, prints and previews printouts of a calculation's positions and remarks. The
 * constructor builds a one-row parameters table (currency symbol and a uniformity flag) and
 * registers a variable handler and a RelacjaJednolita function with the report. Przygotuj is the
 * single path shared by printing and preview. It fills the parameters row, asking for a currency
 * when the positions mix currencies, and loads the template only when its resolved file changed.
 * It then binds both datasets and prepares the pages with the positions' controls off. The preview
 * re-prepares through the same report after a page setup change, without asking for the currency
 * again.
 */
#include "Printing/udmWydruki.h"

#include "Printing/PrintingTexts.h"
#include "Printing/uPmFunkcjeKolejowe.h"
#include "Printing/uWydrukiEksport.h"
#include "Printing/ufWydrukiPoczta.h"
#include "Browse/uObliczeniaDaneIntf.h"

#include "Core/PmExcept.h"
#include "Core/PmObjectFactory.h"
#include "Core/PmVariants.h"
#include "Db/DataSet.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "Report/PreparedReport.h"
#include "Report/ReportOutput.h"
#include "Report/ReportPreview.h"
#include "Rtl/PathUtils.h"
#include "engine/EngineFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

using PrintingTexts::PoleWalutaSymbol;
const QString PoleWalutaJednolita = QStringLiteral("WalutaJednolita");
const QString PoleWaluta = QStringLiteral("Waluta");
const QString ZbiorWagony = QStringLiteral("Wagony");
const QString ZbiorUwagi = QStringLiteral("Uwagi");
const QString WalutaPLN = QStringLiteral("PLN");
// The printout's currency where the positions' own WalutaSymbol hides the
// parameters row's.
const QString ZmiennaWalutaWydruku = QStringLiteral("WalutaWydruku");

// Whether every record holds the current record's value of the field; a
// missing value differs from every value. Only reads the records, so the
// cursor of a printout running over the dataset stays where it is.
bool WartoscJednolita(DataSet &ADane, const QString &APole)
{
    const Field &pole = *ADane.FieldByName(APole);
    const Variant biezaca = pole.Value();
    // Records are numbered from 1; an empty dataset counts as uniform. With values PLN, PLN, EUR
    // the answer is false at the third record.
    for (int rekord = 1; rekord <= ADane.RecordCount(); ++rekord) {
        const Variant wartosc = ADane.ValueAt(rekord, pole);
        // Null and empty count as one state, so a field that is empty in every record is uniform.
        if (wartosc.IsEmptyOrNull() != biezaca.IsEmptyOrNull() || (!biezaca.IsEmptyOrNull() && wartosc != biezaca))
            return false;
    }
    return true;
}

} // namespace

TdmWydruki::TdmWydruki(QObject *AOwner)
    : TComponent(AOwner), m_admParametry(new MemTable(this))
{
    // The field definitions must exist before CreateDataSet; the single row appended here is the
    // only one and is later edited in place.
    FieldDefs &pola = m_admParametry->GetFieldDefs();
    pola.Add(PoleWalutaSymbol, ftString, 3);
    pola.Add(PoleWalutaJednolita, ftSmallint);
    m_admParametry->CreateDataSet();
    m_admParametry->Append();
    // The row starts as uniform PLN, so a printout sees PLN until ParametryUstaw changes it.
    m_admParametry->FieldByName(PoleWalutaSymbol)->SetAsString(WalutaPLN);
    m_admParametry->FieldByName(PoleWalutaJednolita)->SetAsInteger(1);
    m_admParametry->Post();

    m_frxWyniki.SetParameters(m_admParametry);
    m_frxWyniki.SetVariableHandler(
        [this](const QString &ANazwa, Variant &AWartosc) { return WartoscZmiennej(ANazwa, AWartosc); });
    // Registers RelacjaJednolita for templates; the declaration text is how the function is
    // offered to them.
    m_frxWyniki.AddFunction({{QStringLiteral("RelacjaJednolita"), 0, 0, false,
                              [this](Expr::FunctionArgs) { return Variant(RelacjaJednolita()); }},
                             QStringLiteral("function RelacjaJednolita: Boolean;"),
                             QString()});
}

TdmWydruki::~TdmWydruki() = default;

QString TdmWydruki::PlikSzablonu(const QString &APlik)
{
    QString plik = APlik;
    // Backslashes become slashes before the absolute-path test; e.g. "Wydruki\Wyniki.xml" becomes
    // "Wydruki/Wyniki.xml" and is looked up under the program folder.
    plik.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (plik.isEmpty() || QDir::isAbsolutePath(plik))
        return plik;
    const QString znaleziony = ResolvePathCaseInsensitive(EngineProgramFolder(), plik);
    // When no case-insensitive match exists, the plainly joined path is returned, so the
    // missing-file error names where the file was expected.
    return znaleziony.isEmpty() ? QDir(EngineProgramFolder()).filePath(plik) : znaleziony;
}

void TdmWydruki::ParametryUstaw()
{
    DataSet &wagony = *m_dane->WagonyDane();
    // The row goes into edit before either branch, and any throw, including EAbort on cancel,
    // cancels the edit, so the row keeps its previous currency.
    m_admParametry->Edit();
    try {
        // Uniformity is judged on the Waluta field, but the symbol copied is WalutaSymbol of the
        // current record; no dialog is shown then.
        if (WartoscJednolita(wagony, PoleWaluta)) {
            m_admParametry->FieldByName(PoleWalutaSymbol)->SetAsString(
                wagony.FieldByName(PoleWalutaSymbol)->AsString());
            m_admParametry->FieldByName(PoleWalutaJednolita)->SetAsInteger(1);
        } else {
            m_admParametry->FieldByName(PoleWalutaJednolita)->SetAsInteger(0);
            Variant kurs;
            // Mixed currencies need a nonzero KursEuro parameter before the user is asked; a
            // missing parameter or 0 raises.
            if (!m_dane->Parametr(QStringLiteral("KursEuro"), kurs) || VarToFloatDef(kurs, QChar(), 0) == 0)
                throw PmException(PrintingTexts::SBrakKursuEuro);
            const auto parametry = FactoryCreateInterface<IFRQ_WydrukiParametry>();
            parametry->SetDane(m_admParametry);
            // A cancelled dialog raises EAbort with an empty message, which the catch below passes
            // on after cancelling the edit.
            if (!parametry->Wykonaj())
                throw EAbort(QString());
        }
        m_admParametry->Post();
    } catch (...) {
        m_admParametry->Cancel();
        throw;
    }
}

void TdmWydruki::SzablonWczytaj()
{
    const QString plik = PlikSzablonu(m_plikRaportu);
    // Only the resolved name is compared, so the same file is not read again even if it changed on
    // disk.
    if (m_frxWyniki.FileName() == plik)
        return;
    // A FastReport template is refused, and the message names the default XML template instead.
    if (QFileInfo(plik).suffix().compare(QLatin1String("fr3"), Qt::CaseInsensitive) == 0)
        throw PmException(PrintingTexts::SFormatFastReport.arg(plik, PlikSzablonu(QStringLiteral("Wydruki/Wyniki.xml"))));
    if (!QFileInfo(plik).isFile())
        throw PmException(PrintingTexts::SBrakPliku.arg(plik));
    // Counted before loading, so a load that throws still counts as a read.
    ++m_wczytaniaSzablonu;
    m_frxWyniki.LoadFromFile(plik);
}

std::unique_ptr<PreparedReport> TdmWydruki::Przygotuj()
{
    if (!m_dane)
        throw PmException(PrintingTexts::SBladGenerowania);
    // The parameters come first, so a cancelled currency dialog costs no template load; the
    // template is loaded before the datasets are bound.
    ParametryUstaw();
    SzablonWczytaj();
    DataSet &wagony = *m_dane->WagonyDane();
    m_frxWyniki.SetDataSet(ZbiorWagony, &wagony);
    m_frxWyniki.SetDataSet(ZbiorUwagi, m_dane->UwagiDane());
    // The positions' controls are off while the printout reads them.
    const ControlsDisabledScope wylaczone(wagony);
    std::unique_ptr<PreparedReport> wydruk = m_frxWyniki.Prepare();
    // A null result and a result with no pages are both reported as a generation failure.
    if (!wydruk || wydruk->PageCount() == 0)
        throw PmException(PrintingTexts::SBladGenerowania);
    return wydruk;
}

void TdmWydruki::Drukuj()
{
    // Without a printer the pages would go nowhere, unseen.
    if (QPrinterInfo::defaultPrinter().isNull())
        throw PmException(PrintingTexts::SBrakDrukarki);
    // Prepared only after the printer check, so no currency dialog appears when nothing could be
    // printed.
    const std::unique_ptr<PreparedReport> wydruk = Przygotuj();
    QPrinter drukarka(QPrinter::HighResolution);
    ReportOutput::Print(*wydruk, drukarka);
}

void TdmWydruki::Podglad()
{
    // The preview takes the prepared report, and exec blocks until the preview closes.
    ReportPreview podglad(Przygotuj(), PodgladObsluga());
    podglad.exec();
}

ReportPreviewHooks TdmWydruki::PodgladObsluga()
{
    DataSet &wagony = *m_dane->WagonyDane();
    ReportPreviewHooks obsluga;
    // The positions are captured by reference, and re-preparing uses the parameters row and
    // template as they were last set.
    obsluga.Reprepare = [this, &wagony](const ReportPageSettings &AStrona) {
        const ControlsDisabledScope wylaczone(wagony);
        return m_frxWyniki.Prepare(AStrona);
    };
    obsluga.Formats = WydrukFormaty();
    obsluga.Mail = WydrukWyslijPoczta;
    obsluga.PdfOptions = WydrukPdfOpcje();
    return obsluga;
}

bool TdmWydruki::WartoscZmiennej(const QString &ANazwa, Variant &AWartosc)
{
    // Names of wagon-number kinds come first, then WalutaWydruku (in any letter case), then the
    // data's parameters. Without data the answer is false; with data an unknown name raises
    // instead.
    if (const std::optional<int> rodzaj = TPmFunkcjeKolejowe::RodzajNumeruWagonu(ANazwa)) {
        AWartosc = *rodzaj;
        return true;
    }
    if (ANazwa.compare(ZmiennaWalutaWydruku, Qt::CaseInsensitive) == 0) {
        AWartosc = m_admParametry->FieldByName(PoleWalutaSymbol)->Value();
        return true;
    }
    if (!m_dane)
        return false;
    // Cleared first, so a failed lookup leaves no stale value behind.
    AWartosc = Variant();
    if (!m_dane->Parametr(ANazwa, AWartosc))
        throw PmException(PrintingTexts::SBladWartosci.arg(ANazwa));
    return true;
}

bool TdmWydruki::RelacjaJednolita()
{
    DataSet &wagony = *m_dane->WagonyDane();
    // All four fields must be uniform; the first field that differs ends the check with false.
    for (const char *pole : {"StacjaNadaniaNr", "StacjaPrzeznaczNr", "DrogaUstalona", "DrogaKm"}) {
        if (!WartoscJednolita(wagony, QLatin1String(pole)))
            return false;
    }
    return true;
}
