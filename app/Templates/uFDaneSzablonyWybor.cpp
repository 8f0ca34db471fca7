/*
 * Builds and runs the template chooser: a grid over the templates of the given data, a name field,
 * an "add to positions" check box and OK/Cancel buttons. In choosing mode (m_wybor) the name
 * follows the grid's current record and cannot be edited; in saving mode the user types a name,
 * and a move in the grid while the grid has focus copies that record's name. OK, Enter through the
 * default button, and a double click on a cell all go through Zatwierdz, which runs the given
 * operation with the dialog itself as its parameters and closes only when that succeeds. Saving
 * under an existing name first asks Yes/No/Cancel through the replaceable PytanieNadpisz. The
 * column fitting shared with the template maintenance dialog is here too.
 */
#include "Templates/uFDaneSzablonyWybor.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/udmUmowy.h"
#include "Templates/TemplatesTexts.h"

#include "Calculation/uDMWagonyDane.h"

#include "Core/PmExcept.h"
#include "CoreGui/PmScreenCursor.h"
#include "Db/DataSource.h"
#include "Db/Field.h"
#include "Db/MemTable.h"
#include "DbWidgets/DBGridEhColumns.h"
#include "Rtl/ScopeCleanup.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Grid/PmDBGridEh.h"

#include "Rtl/SysUtils.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using TemplatesTexts::PoleSzablonAktywny;
using TemplatesTexts::PoleSzablonId;
using TemplatesTexts::PoleSzablonNazwa;

QWidget *Rodzic(QObject *AOwner)
{
    // An owner that is not a widget gives a dialog without a parent, since qobject_cast then
    // yields null.
    return qobject_cast<QWidget *>(AOwner);
}

QMessageBox::StandardButton NadpiszZapytaj(QWidget *AParent, const QString &APytanie)
{
    QMessageBox pytanie(QMessageBox::Question, TemplatesTexts::SSzablony, APytanie,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, AParent);
    // Yes and No get their own captions; Cancel uses the shared cancel text.
    pytanie.button(QMessageBox::Yes)->setText(QStringLiteral("&Tak"));
    pytanie.button(QMessageBox::No)->setText(QStringLiteral("&Nie"));
    pytanie.button(QMessageBox::Cancel)->setText(ContractsTexts::SAnuluj);
    // exec returns the standard button that was clicked, so the cast yields Yes, No or Cancel.
    return QMessageBox::StandardButton(pytanie.exec());
}

} // namespace

// PytanieNadpisz starts as NadpiszZapytaj; m_btnOK stays null until PrzyciskiUtworz has run.
TfDaneSzablonyWybor::TfDaneSzablonyWybor(QObject *owner)
    : QDialog(Rodzic(owner), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , PytanieNadpisz(NadpiszZapytaj)
    , m_dsSzablony(new DataSource(this))
    , m_dbgSzablony(new TPmDBGridEh(this))
    , m_leNazwaSzablonu(new QLineEdit(this))
    , m_cbDodaj(new QCheckBox(TemplatesTexts::SDodajDoPozycji, this))
{
    setObjectName(QStringLiteral("FRQ_SZABLONY_WYBOR"));
    setWindowTitle(TemplatesTexts::SSzablony);
    resize(380, 360);
    GridPrzygotuj();
    m_leNazwaSzablonu->setObjectName(QStringLiteral("leNazwaSzablonu"));
    m_cbDodaj->setObjectName(QStringLiteral("cbDodaj"));
    m_cbDodaj->setChecked(true);
    m_cbDodaj->setToolTip(TemplatesTexts::SDodajDoPozycjiPodpowiedz);

    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(m_dbgSzablony, 1);
    auto *nazwa = new QLabel(TemplatesTexts::SWybranySzablon, this);
    nazwa->setBuddy(m_leNazwaSzablonu);
    uklad->addWidget(nazwa);
    uklad->addWidget(m_leNazwaSzablonu);
    uklad->addWidget(m_cbDodaj);
    uklad->addWidget(PrzyciskiUtworz());

    connect(m_leNazwaSzablonu, &QLineEdit::textChanged, this, &TfDaneSzablonyWybor::OKUstaw);
    // Reading follows the grid; saving takes the name of a template the
    // user moves to in the grid.
    const auto rekordZmieniony = [this] {
        // In choosing mode every move or data change refreshes the name; in saving mode only moves
        // made while the grid has focus do, so a typed name survives other cursor moves.
        if (m_wybor || m_dbgSzablony->hasFocus())
            NazwaZSiatki();
    };
    connect(m_dsSzablony, &DataSource::cursorMoved, this, rekordZmieniony);
    connect(m_dsSzablony, &DataSource::dataSetChanged, this, rekordZmieniony);
    // Starts in choosing mode, which also sets the field's read-only state, the focus, the check
    // box's visibility and OK.
    SetWybor(true);
}

TfDaneSzablonyWybor::~TfDaneSzablonyWybor()
{
    m_dbgSzablony->SetDataSource(nullptr);
}

void TfDaneSzablonyWybor::GridPrzygotuj()
{
    m_dbgSzablony->setObjectName(QStringLiteral("dbgSzablony"));
    // The editing bit is cleared from the grid's current options, giving a read-only grid with
    // whole-row selection.
    m_dbgSzablony->SetOptions((m_dbgSzablony->Options() & ~TDBGridOptions(dgEditing)) | dgTitles | dgIndicator | dgTabs | dgRowSelect
                              | dgAlwaysShowSelection);
    m_dbgSzablony->SetOptionsEh(m_dbgSzablony->OptionsEh() | dghAutoSortMarking | dghShowRecNo | dghColumnResize);
    m_dbgSzablony->SetSortLocal(true);
    m_dbgSzablony->SetDataSource(m_dsSzablony);
    // Each pair is a field name and its starting width; the loop's bound of 2 matches both arrays,
    // and tytuly[i] is that column's title.
    const std::pair<const QString &, int> kolumny[] = {{PoleSzablonNazwa, 250}, {PoleSzablonAktywny, 50}};
    const QString tytuly[] = {QStringLiteral("Nazwa"), ContractsTexts::SAktywny};
    for (int i = 0; i < 2; ++i) {
        TPmDBGridColumnEh *kolumna = m_dbgSzablony->Columns()->Add();
        kolumna->SetFieldName(kolumny[i].first);
        kolumna->Title().SetCaption(tytuly[i]);
        kolumna->Title().SetTitleButton(true);
        kolumna->SetWidth(kolumny[i].second);
    }
    // The widths set above are then adjusted: the name auto-fits and the flag column is at least
    // as wide as its title needs.
    SzablonyKolumnyDopasuj(*m_dbgSzablony);
    // Inactive templates in grey, silver when highlighted.
    m_dbgSzablony->OnGetCellParams = [this](TDBGridEh &, TColumnEh &, TColCellParamsEh &AParams) {
        // There is no data set until SetDaneSzablony has run; a flag of 0 marks the template
        // inactive.
        DataSet *szablony = m_dsSzablony->GetDataSet();
        if (szablony && szablony->FieldByName(PoleSzablonAktywny)->AsInteger() == 0)
            AParams.FontColor = AParams.State.testFlag(gdSelected) ? QColor(Qt::lightGray) : QColor(Qt::gray);
    };
    // The viewport filter catches double clicks on cells; the grid filter catches the grid gaining
    // focus.
    m_dbgSzablony->viewport()->installEventFilter(this);
    m_dbgSzablony->installEventFilter(this);
}

QWidget *TfDaneSzablonyWybor::PrzyciskiUtworz()
{
    auto *panel = new QWidget(this);
    auto *uklad = new QHBoxLayout(panel);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addStretch(1);
    m_btnOK = new QPushButton(ContractsTexts::SOK, panel);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setToolTip(TemplatesTexts::SOKSzablonPodpowiedz);
    // OK is the default button, so Enter confirms; Cancel never becomes default.
    m_btnOK->setDefault(true);
    m_btnAnuluj = new QPushButton(ContractsTexts::SAnuluj, panel);
    m_btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
    m_btnAnuluj->setToolTip(TemplatesTexts::SAnulujSzablonPodpowiedz);
    m_btnAnuluj->setAutoDefault(false);
    uklad->addWidget(m_btnOK);
    uklad->addWidget(m_btnAnuluj);
    connect(m_btnOK, &QPushButton::clicked, this, &TfDaneSzablonyWybor::Zatwierdz);
    connect(m_btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    return panel;
}

void TfDaneSzablonyWybor::SetDaneSzablony(const IntfPtr<IFRQ_DaneSzablonyObsluga> &ADane)
{
    m_dane = ADane;
    // No data or no table leaves the grid empty.
    MemTable *szablony = m_dane ? m_dane->Szablony() : nullptr;
    if (szablony && szablony->Active())
        szablony->FieldByName(PoleSzablonAktywny)->OnGetText = [](Field &APole, QString &ATekst, bool) {
            ATekst = APole.IsNull() ? QString() : BoolToStr(APole.AsInteger() > 0);
        };
    m_dsSzablony->SetDataSet(szablony);
    // In choosing mode the name takes the newly shown current record.
    if (m_wybor)
        NazwaZSiatki();
}

void TfDaneSzablonyWybor::SetWybor(bool AValue)
{
    m_wybor = AValue;
    // When reading, the name comes from the grid, so it is read-only and Tab skips it.
    m_leNazwaSzablonu->setReadOnly(m_wybor);
    m_leNazwaSzablonu->setFocusPolicy(m_wybor ? Qt::NoFocus : Qt::StrongFocus);
    m_cbDodaj->setVisible(m_wybor);
    // A name to save under starts empty.
    if (m_wybor)
        NazwaZSiatki();
    else
        m_leNazwaSzablonu->clear();
    (m_wybor ? static_cast<QWidget *>(m_dbgSzablony) : m_leNazwaSzablonu)->setFocus();
    OKUstaw();
}

bool TfDaneSzablonyWybor::PozycjeDodaj() const
{
    return m_cbDodaj->isChecked();
}

void TfDaneSzablonyWybor::SetPozycjeDodaj(bool AValue)
{
    m_cbDodaj->setChecked(AValue);
}

QString TfDaneSzablonyWybor::SzablonNazwa() const
{
    // Trimmed, so a name of spaces leaves OK disabled and " a " is passed as "a".
    return m_leNazwaSzablonu->text().trimmed();
}

QString TfDaneSzablonyWybor::SzablonId() const
{
    if (!m_dane)
        return QString();
    if (!m_wybor)
        return m_dane->IdWgNazwy(SzablonNazwa());
    DataSet *szablony = m_dsSzablony->GetDataSet();
    // When reading, the id is given only while the field still holds exactly the current record's
    // name; an empty table gives "".
    if (!szablony || szablony->IsEmpty() || BiezacaNazwa() != m_leNazwaSzablonu->text())
        return QString();
    return szablony->FieldByName(PoleSzablonId)->AsString();
}

QString TfDaneSzablonyWybor::BiezacaNazwa() const
{
    DataSet *szablony = m_dsSzablony->GetDataSet();
    // No table, a closed one or no records give "", which in choosing mode leaves OK disabled.
    if (!szablony || !szablony->Active() || szablony->IsEmpty())
        return QString();
    return szablony->FieldByName(PoleSzablonNazwa)->AsString();
}

void TfDaneSzablonyWybor::NazwaZSiatki()
{
    m_leNazwaSzablonu->setText(BiezacaNazwa());
}

void TfDaneSzablonyWybor::OKUstaw()
{
    // Guards the time before PrzyciskiUtworz has created the button.
    if (m_btnOK)
        m_btnOK->setEnabled(!SzablonNazwa().isEmpty());
}

void TfDaneSzablonyWybor::Zatwierdz()
{
    // The double click reaches Zatwierdz directly, so OK's enabled state is checked here as well.
    if (!m_btnOK->isEnabled())
        return;
    bool zamknij = false;
    // Accepts only when RunGuarded reports success and Wykonaj asked to close, so a failed
    // operation leaves the dialog open.
    const bool udane = RunGuarded(this, [&] { zamknij = Wykonaj(); });
    if (udane && zamknij)
        accept();
}

// Whether the chooser closes with OK; a Cancel of the question closes it
// with Cancel.
bool TfDaneSzablonyWybor::Wykonaj()
{
    // A wait cursor covers the whole operation; the overwrite question switches to the default
    // cursor for itself.
    TPmWaitCursor kursor;
    if (!NadpisanieZatwierdzone())
        return false;
    // Without an operation OK simply closes, and the caller reads the chosen values.
    if (!m_operacja)
        return true;
    // The operation reads the choice from the dialog itself; ScopeCleanup clears it again on every
    // exit, a throw included.
    m_operacja->SetParametry(IntfPtr<IFRQ_DaneSzablonyOperacjaParametry>(this));
    const auto bezParametrow = ScopeCleanup([this] { m_operacja->SetParametry(nullptr); });
    try {
        m_operacja->Wykonaj();
    } catch (const ESzablonNazwaIstnieje &) {
        // Another copy saved a template of the name first: the question
        // comes as if the name had been there before.
        if (!m_dane->IstniejeWgNazwy(SzablonNazwa()))
            throw;
        if (!NadpisanieZatwierdzone())
            return false;
        // A second ESzablonNazwaIstnieje from this run is not caught here.
        m_operacja->Wykonaj();
    }
    return true;
}

// Saving under the name of a template asks first; Cancel closes the chooser.
bool TfDaneSzablonyWybor::NadpisanieZatwierdzone()
{
    // Reading, no data or a name not yet used need no question.
    if (m_wybor || !m_dane || !m_dane->IstniejeWgNazwy(SzablonNazwa()))
        return true;
    // The default cursor shows over the wait cursor while the question is open.
    PushScreenCursorLevel(crDefault);
    const QMessageBox::StandardButton odpowiedz = PytanieNadpisz(this, TemplatesTexts::SSzablonNadpisac.arg(SzablonNazwa()));
    PopScreenCursorLevel();
    // Cancel rejects the dialog; No returns false too, keeping the chooser open for another name.
    if (odpowiedz == QMessageBox::Cancel)
        reject();
    return odpowiedz == QMessageBox::Yes;
}

bool TfDaneSzablonyWybor::eventFilter(QObject *watched, QEvent *event)
{
    // Only a double click on a cell (a valid index) confirms; returning true consumes it, while a
    // double click on empty space goes on.
    if (watched == m_dbgSzablony->viewport() && event->type() == QEvent::MouseButtonDblClick
        && m_dbgSzablony->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid()) {
        Zatwierdz();
        return true;
    }
    // In saving mode, entering the grid with an empty name takes the current record's name; a
    // typed name stays.
    if (watched == m_dbgSzablony && event->type() == QEvent::FocusIn && !m_wybor && SzablonNazwa().isEmpty())
        NazwaZSiatki();
    return QDialog::eventFilter(watched, event);
}

void TfDaneSzablonyWybor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the parent's top-level window once shown; the focus is set again after showing.
    if (QWidget *okno = parentWidget() ? parentWidget()->window() : nullptr)
        move(okno->geometry().center() - rect().center());
    (m_wybor ? static_cast<QWidget *>(m_dbgSzablony) : m_leNazwaSzablonu)->setFocus();
}

void SzablonyKolumnyDopasuj(TPmDBGridEh &AGrid)
{
    TDBGridColumnsEh *kolumny = AGrid.Columns();
    for (int i = 0; i < kolumny->Count(); ++i) {
        TColumnEh *kolumna = kolumny->Items(i);
        // The name column is matched case-insensitively and only it auto-fits.
        const bool nazwa = kolumna->FieldName().compare(PoleSzablonNazwa, Qt::CaseInsensitive) == 0;
        kolumna->SetAutoFitColWidth(nazwa);
        if (!nazwa)
            kolumna->SetWidth(qMax(kolumna->Width(), AGrid.fontMetrics().horizontalAdvance(kolumna->Title().Caption())
                                                             + 5 * AGrid.fontMetrics().averageCharWidth()));
    }
    AGrid.SetAutoFitColWidths(true);
}
