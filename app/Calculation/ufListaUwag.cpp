/*
 * Shows the remarks of a remarks store, one grid row each, coloured by type. SetUwagi registers
 * the window as an observer of the store's object, and every notification rebuilds the grid
 * through Odswiez. Styles read from uwagi.xml map a remark's code to an editor of the window's
 * repository. A row whose editor is a button edit gets a cell widget with its own cloned editor
 * and buttons. When the remark has an action, a controller runs that action on a button click. The
 * key handler lets the editor's click key press the default button of the current row.
 */
#include "ufListaUwag.h"

#include "engine/EngineFolders.h"
#include "ProgramSettings/uDMMain.h"

#include "Core/PmCoreTexts.h"
#include "Core/PmXMLSerializerOXml.h"
#include "Rtl/PathUtils.h"
#include "Rtl/PublishedProperties.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/PropertyEditors.h"
#include "Ui/Application/PmApplication.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Controls/PmGraphics.h"
#include "Ui/Inspector/fRTTIEditor.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Passed to SetControlHelpContext for the window.
constexpr int HelpContextListyUwag = 159;

// Hints are green, warnings navy, and any other type red.
QColor KolorTypu(TUwagiTypy ATyp)
{
    switch (ATyp) {
    case utPodpowiedz:
        return QColor(0, 0x80, 0);
    case utOstrzezenie:
        return QColor(0, 0, 0x80);
    default:
        return QColor(0xFF, 0, 0);
    }
}

// Returns the existing file, matched regardless of letter case. Without one, it returns the path
// where the file would go, reusing the spelling of an existing Dane folder or else appending
// "/Dane" to the program folder.
QString PlikUstawien()
{
    const QString folder = EngineProgramFolder();
    const QString plik = ResolvePathCaseInsensitive(folder, QStringLiteral("Dane/uwagi.xml"));
    if (!plik.isEmpty())
        return plik;
    const QString dane = ResolvePathCaseInsensitive(folder, QStringLiteral("Dane"));
    return (dane.isEmpty() ? folder + QStringLiteral("/Dane") : dane) + QStringLiteral("/uwagi.xml");
}

// The observer manager works with QObjects while the store is held as an interface. Gives null for
// an empty pointer or a store that is no QObject.
QObject *ObiektMagazynu(const IntfPtr<IFRQ_ListaUwag> &AUwagi)
{
    return AUwagi ? dynamic_cast<QObject *>(AUwagi.get()) : nullptr;
}

} // namespace

QString TUwagaObslugaItem::DisplayName() const
{
    // A blank item keeps the base name; otherwise the name is Id and EditItem joined by "=>".
    if (m_id.isEmpty() && m_editItem.isEmpty())
        return TCollectionItem::DisplayName();
    return QStringLiteral("%1=>%2").arg(m_id, m_editItem);
}

void TUwagaObslugaItem::Assign(const TPersistent *source)
{
    // Another styles item is copied property by property; any other source goes to the base class.
    if (qobject_cast<const TUwagaObslugaItem *>(source))
        AssignProperties(source, this);
    else
        TCollectionItem::Assign(source);
}

// The collection is created with this as its owner before the parent is set.
TUwagiUstawienia::TUwagiUstawienia(QObject *owner) : m_obsluga(std::make_unique<TUwagaObslugaColl>(this))
{
    setParent(owner);
}

void TUwagiUstawienia::SetObsluga(TUwagaObslugaColl *AValue)
{
    // Copies the items into the owned collection, which stays the same object; null leaves the
    // items unchanged.
    if (AValue)
        m_obsluga->Assign(AValue);
}

void TUwagiUstawienia::Dodaj(const QString &AId, const QString &AEditItem)
{
    TUwagaObslugaItem *item = m_obsluga->Add();
    item->SetId(AId);
    item->SetEditItem(AEditItem);
}

TEditProperties *TUwagiUstawienia::EdytorUwagi(const QString &AKod) const
{
    // The first item whose Id matches wins, compared case-insensitively.
    const TUwagaObslugaItem *item = m_obsluga->FindItem(
        [&AKod](TUwagaObslugaItem *AItem) { return AItem->Id().compare(AKod, Qt::CaseInsensitive) == 0; });
    // Null when no item matches, no repository is set (the QPointer clears when it is deleted), or
    // the repository has no editor of that name.
    return item && m_editRepository ? m_editRepository->ItemByName(item->EditItem()) : nullptr;
}

// ---------------------------------------------------------------- action controllers

TCustomUwagaKontrolerAkcji::~TCustomUwagaKontrolerAkcji()
{
    // Disconnects so a destroyed controller is never called by its editor.
    QObject::disconnect(m_podlaczenie);
}

void TCustomUwagaKontrolerAkcji::SetEditProperties(TEditProperties *AValue)
{
    // Drops the old hook first, so a controller follows one editor at a time.
    QObject::disconnect(m_podlaczenie);
    m_editProperties = AValue;
    // The subclass picks the signal; a null editor leaves the controller unhooked.
    m_podlaczenie = AValue ? Podlacz(*AValue) : QMetaObject::Connection();
}

void TCustomUwagaKontrolerAkcji::AkcjaWykonaj()
{
    IntfPtr<IFRQ_UwagiObsluga> obsluga;
    // Runs only when the action supports IFRQ_UwagiObsluga; any other object is ignored.
    if (Supports(m_obslugaAkcji.get(), obsluga))
        obsluga->Wykonaj();
}

QMetaObject::Connection TUwagaKontrolerAkcjiButtonEdit::Podlacz(TEditProperties &AProperties)
{
    // Using this as the context object ends the connection when the controller is destroyed.
    return connect(&AProperties, &TEditProperties::ButtonClick, this, [this] { AkcjaWykonaj(); });
}

// ---------------------------------------------------------------- keys

void TUwagiObslugaKlawiszy::Execute(QObject *, int &key, Qt::KeyboardModifiers shift)
{
    // Works on the grid's current row; a row without a cell widget has no editor and is skipped.
    const int wiersz = m_okno.cxvgUwagi()->currentRow();
    const TEditProperties *edytor = m_okno.WierszEdytor(wiersz);
    // The keypad's Enter is the Return key to the user.
    const Qt::Key klawisz = key == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(key);
    // Matches only a button-edit row whose click key equals the pressed key plus its modifiers,
    // with the keypad flag removed. Keypad Enter with no modifier becomes Return and matches the
    // Return key set in EdytoryUtworz.
    if (!edytor || edytor->Kind() != TEditProperties::ekButtonEdit
        || edytor->ClickKey() != QKeySequence(QKeyCombination(shift & ~Qt::KeypadModifier, klawisz)))
        return;
    // Null when the editor's default button index has no button. Zeroing key tells eventFilter to
    // swallow the event.
    if (QPushButton *przycisk = m_okno.WierszPrzycisk(wiersz, edytor->DefaultButton())) {
        przycisk->click();
        key = 0;
    }
}

namespace {

// The inspector offers the editors by name for a styles item's EditItem.
class TEditItemProperty : public TPropertyEditor
{
public:
    using TPropertyEditor::TPropertyEditor;

    // The inspector shows a drop-down of the names GetValues returns.
    TPropertyAttributes GetAttributes() const override { return TPropertyAttribute::paValueList; }
    QString GetValue() const override { return Property().Read(Objects().first()).toString(); }
    // Walks from the item to its collection, the collection's owner styles and their repository.
    // Returns an empty list when any link is missing.
    QStringList GetValues() const override
    {
        const auto *item = qobject_cast<const TUwagaObslugaItem *>(Objects().first());
        const TCollection *kolekcja = item ? item->Collection() : nullptr;
        const auto *ustawienia = kolekcja ? qobject_cast<const TUwagiUstawienia *>(kolekcja->GetOwner()) : nullptr;
        return ustawienia && ustawienia->EditRepository() ? ustawienia->EditRepository()->Names() : QStringList();
    }
    // Writes the chosen name to every selected object.
    void SetValue(const QString &AText) override
    {
        for (QObject *obiekt : Objects())
            Property().Write(obiekt, AText);
    }
};

// Only its address is used, as the tag that groups the property editors registered here.
const char ListaUwagZnacznik = 0;

} // namespace

void ListaUwagRejestruj()
{
    RegisterClass<TfListaUwag>();
    // The editor applies only to the EditItem property of a TUwagaObslugaItem.
    RegisterPropertyEditor(nullptr, &TUwagaObslugaItem::staticMetaObject, QStringLiteral("EditItem"),
                           [](const QList<QObject *> &AObiekty, const TPublishedProperty &AWlasnosc) {
                               return std::make_unique<TEditItemProperty>(AObiekty, AWlasnosc);
                           },
                           &ListaUwagZnacznik);
}

void ListaUwagWyrejestruj()
{
    // Removes the property editors by their tag, then the class.
    UnregisterPropertyEditors(&ListaUwagZnacznik);
    UnregisterClass(&TfListaUwag::staticMetaObject);
}

// The repository is filled and handed to the styles before the file is read. Without a file the
// styles stay empty and every row is plain text; a failed read throws out of the constructor.
TfListaUwag::TfListaUwag(QObject *owner)
    : QWidget(qobject_cast<QWidget *>(owner)), m_cxerEdytory(new TEditRepository(this)),
      m_ustawienia(new TUwagiUstawienia(this)), m_klawiszeObsluga(std::make_unique<TUwagiObslugaKlawiszy>(*this))
{
    m_cxerEdytory->setObjectName(QStringLiteral("cxerEdytory"));
    EdytoryUtworz();
    m_ustawienia->SetEditRepository(m_cxerEdytory);
    m_ustawieniaPlik = PlikUstawien();
    if (QFileInfo::exists(m_ustawieniaPlik))
        UstawieniaOdczytaj();
    setWindowTitle(QStringLiteral("Lista uwag dotyczących danych i obliczeń"));
    setWindowFlags(Qt::Tool);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    m_ghUwagi = new QLabel(QStringLiteral("Uwagi:"), this);
    FontBold(m_ghUwagi);
    m_cxvgUwagi = new QTableWidget(0, 1, this);
    m_cxvgUwagi->horizontalHeader()->hide();
    m_cxvgUwagi->horizontalHeader()->setStretchLastSection(true);
    m_cxvgUwagi->verticalHeader()->setFixedWidth(30);
    m_cxvgUwagi->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_cxvgUwagi->setWordWrap(true);
    m_cxvgUwagi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cxvgUwagi->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxvgUwagi->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxvgUwagi->installEventFilter(this);
    uklad->addWidget(m_ghUwagi);
    uklad->addWidget(m_cxvgUwagi, 1);
    // The row is remembered for Odswiez to restore. A -1, as when the rows are cleared, is ignored
    // so the index survives a rebuild.
    connect(m_cxvgUwagi, &QTableWidget::currentCellChanged, this, [this](int ARow) {
        if (ARow >= 0)
            m_uwagaAktywnaIndex = ARow;
    });

    m_aEdytujStyle = new QAction(QStringLiteral("Edytuj style"), this);
    m_aEdytujStyle->setStatusTip(QStringLiteral("Edycja stylów stosowanych do wyświetlania informacji o uwagach"));
    // Administrator mode is checked once, at construction.
    m_aEdytujStyle->setEnabled(DMMain && DMMain->TrybAdministratora());
    connect(m_aEdytujStyle, &QAction::triggered, this, [this] { RunGuarded(this, [this] { StyleEdytuj(); }); });
    SetControlHelpContext(this, HelpContextListyUwag);
    m_cxvgUwagi->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_cxvgUwagi->addAction(m_aEdytujStyle);
    // F12 anywhere in the window moves the focus to the grid.
    auto *aZaznaczUwagi = new QAction(this);
    aZaznaczUwagi->setShortcut(Qt::Key_F12);
    aZaznaczUwagi->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(aZaznaczUwagi, &QAction::triggered, m_cxvgUwagi, qOverload<>(&QWidget::setFocus));
    addAction(aZaznaczUwagi);
}

// An empty styles file is as damaged as a garbled one: the styles the user
// set are lost, and the user is told which file it is.
void TfListaUwag::UstawieniaOdczytaj()
{
    // An empty file is a damaged one; what is no file at all, whatever size
    // it gives, the reader refuses itself.
    const QFileInfo plik(m_ustawieniaPlik);
    if (plik.isFile() && plik.size() == 0)
        throw ESerializationError(
            PmCoreTexts::SXmlFileInvalid.arg(m_ustawieniaPlik, PmCoreTexts::SXmlNoRootElement, QStringLiteral("0")));
    TPmXMLSerializer::ObjectDeserialize(m_ustawienia, m_ustawieniaPlik);
}

TfListaUwag::~TfListaUwag()
{
    // Unregisters the window as a listener, so the manager stops notifying it.
    if (const IntfPtr<IPmObserverManager> manager = DefaultObserverManager())
        manager->ObserverListenerUnRegister(this);
    m_cxvgUwagi->removeEventFilter(this);
    // The controllers go while the row editors they are connected to still exist.
    m_kontroleryAkcji.clear();
}

// The row editors of the repository: read-only text, and the read-only
// button edits that switch a remark's correction on and off.
void TfListaUwag::EdytoryUtworz()
{
    // The read-only text editor, used by rows styled as plain text.
    m_cxerEdytory->Add(TUwagiUstawienia::EdytorText, TEditProperties::ekText)->SetReadOnly(true);
    const std::pair<QString, QString> przyciski[] = {
        {TUwagiUstawienia::EdytorPrzyciskWlacz, QStringLiteral("Włącz")},
        {TUwagiUstawienia::EdytorPrzyciskWylacz, QStringLiteral("Wyłącz")},
    };
    // Each button edit gets one button and Return as its click key, the key TUwagiObslugaKlawiszy
    // matches.
    for (const auto &[nazwa, tekst] : przyciski) {
        TEditProperties *edytor = m_cxerEdytory->Add(nazwa, TEditProperties::ekButtonEdit);
        edytor->SetReadOnly(true);
        edytor->AddButton(tekst, true);
        edytor->SetClickKey(QKeySequence(Qt::Key_Return));
    }
}

void TfListaUwag::SetUwagi(const IntfPtr<IFRQ_ListaUwag> &AValue)
{
    // The same store is ignored, so the window is not registered twice.
    if (AValue.get() == m_uwagi.get())
        return;
    const IntfPtr<IPmObserverManager> manager = DefaultObserverManager();
    // Unlinks from the old store and links to the new one. The grid is not refreshed here; it
    // changes on the next notification.
    if (manager && ObiektMagazynu(m_uwagi))
        manager->ObserverLinkUnRegister(ObiektMagazynu(m_uwagi), this);
    m_uwagi = AValue;
    if (manager && ObiektMagazynu(m_uwagi))
        manager->ObserverLinkRegister(ObiektMagazynu(m_uwagi), this);
}

void TfListaUwag::ObserverNotification(QObject *, const QString &, const IntfPtr<IInterface> &)
{
    // Every notification rebuilds the whole grid, whatever the message.
    Odswiez();
}

void TfListaUwag::Odswiez()
{
    // Without a store the grid keeps its rows.
    if (!m_uwagi)
        return;
    m_cxvgUwagi->setUpdatesEnabled(false);
    m_ghUwagi->setText(QStringLiteral("Uwagi (%1): ").arg(m_uwagi->CurrentCount()));
    // Controllers are cleared before setRowCount(0) deletes the cell widgets that own their
    // editors.
    m_kontroleryAkcji.clear();
    m_cxvgUwagi->setRowCount(0);
    const IntfPtr<IUwagiEnumerator> uwagi = m_uwagi->CurrentEnum()->GetEnumerator();
    while (uwagi->MoveNext())
        WierszDodaj(*uwagi->Current());
    // Restores the remembered row, or falls back to row 0 when the list shrank: a remembered row 5
    // among 3 rows gives row 0.
    if (m_uwagaAktywnaIndex >= 0 && m_cxvgUwagi->rowCount() > 0)
        m_cxvgUwagi->setCurrentCell(m_uwagaAktywnaIndex < m_cxvgUwagi->rowCount() ? m_uwagaAktywnaIndex : 0, 0);
    m_cxvgUwagi->resizeRowsToContents();
    // Beside its button a row's text wraps in less than the cell's width.
    for (int wiersz = 0; wiersz < m_cxvgUwagi->rowCount(); ++wiersz)
        if (const QWidget *komorka = m_cxvgUwagi->cellWidget(wiersz, 0))
            m_cxvgUwagi->setRowHeight(wiersz, std::max(m_cxvgUwagi->rowHeight(wiersz),
                                                       komorka->heightForWidth(m_cxvgUwagi->columnWidth(0))));
    m_cxvgUwagi->setUpdatesEnabled(true);
}

TEditProperties *TfListaUwag::WierszEdytor(int AWiersz) const
{
    const QWidget *komorka = m_cxvgUwagi->cellWidget(AWiersz, 0);
    // Finds the editor cloned into the cell widget by WierszDodaj.
    return komorka ? komorka->findChild<TEditProperties *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QPushButton *TfListaUwag::WierszPrzycisk(int AWiersz, int APrzycisk) const
{
    const QWidget *komorka = m_cxvgUwagi->cellWidget(AWiersz, 0);
    const QList<QPushButton *> przyciski =
        komorka ? komorka->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly) : QList<QPushButton *>();
    // Buttons come in the editor's button order; an out-of-range index gives null.
    return przyciski.value(APrzycisk);
}

void TfListaUwag::WierszDodaj(TUwaga &AUwaga)
{
    const int wiersz = m_cxvgUwagi->rowCount();
    m_cxvgUwagi->insertRow(wiersz);
    // The row headers number the rows from 1.
    m_cxvgUwagi->setVerticalHeaderItem(wiersz, new QTableWidgetItem(QString::number(wiersz + 1)));
    auto *pozycja = new QTableWidgetItem(AUwaga.Tresc());
    // Not editable, matching the grid's NoEditTriggers.
    pozycja->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    pozycja->setForeground(KolorTypu(AUwaga.Typ()));
    QFont czcionka = m_cxvgUwagi->font();
    czcionka.setBold(AUwaga.Wyrozniona());
    pozycja->setFont(czcionka);
    m_cxvgUwagi->setItem(wiersz, 0, pozycja);
    // No editor in the styles: the row is read-only text, as the text editor
    // shows it.
    const TEditProperties *edytor = m_ustawienia->EdytorUwagi(AUwaga.Kod());
    if (!edytor || edytor->Kind() != TEditProperties::ekButtonEdit)
        return;
    // The row shows the remark and the editor's buttons beside it, not under it.
    pozycja->setForeground(QColor(Qt::transparent));
    auto *komorka = new QWidget(m_cxvgUwagi);
    // Each row gets its own copy of the editor, owned by the cell widget and deleted with the row.
    TEditProperties *wlasny = edytor->Clone(komorka);
    auto *uklad = new QHBoxLayout(komorka);
    uklad->setContentsMargins(2, 0, 0, 0);
    auto *tekst = new QLabel(AUwaga.Tresc(), komorka);
    tekst->setWordWrap(true);
    tekst->setFont(czcionka);
    // Inside the grid a label draws with the text colour.
    QPalette paleta = tekst->palette();
    paleta.setColor(QPalette::WindowText, KolorTypu(AUwaga.Typ()));
    paleta.setColor(QPalette::Text, KolorTypu(AUwaga.Typ()));
    tekst->setPalette(paleta);
    uklad->addWidget(tekst, 1);
    for (int i = 0; i < wlasny->Buttons().size(); ++i) {
        auto *przycisk = new QPushButton(wlasny->Buttons().at(i), komorka);
        // Button i passes its click to the row's editor with the same index.
        connect(przycisk, &QPushButton::clicked, wlasny, [wlasny, i] { wlasny->Click(i); });
        uklad->addWidget(przycisk);
    }
    m_cxvgUwagi->setCellWidget(wiersz, 0, komorka);
    // Without an action the buttons show but nothing is hooked to them.
    if (!AUwaga.Obsluga())
        return;
    auto kontroler = std::make_unique<TUwagaKontrolerAkcjiButtonEdit>();
    kontroler->SetEditProperties(wlasny);
    kontroler->SetObslugaAkcji(AUwaga.Obsluga());
    // Controllers live until the next Odswiez or the window's destruction.
    m_kontroleryAkcji.push_back(std::move(kontroler));
}

void TfListaUwag::StyleEdytuj()
{
    // Checks the action again because the method is public. Saves only when the inspector returns
    // true.
    if (!m_aEdytujStyle->isEnabled()
        || !TfRTTIEditor::Execute(m_ustawienia, caeObjectEditor, TTreeBuildOptions(tboComponents) | tboProperties))
        return;
    TPmXMLSerializer::ObjectSerialize(m_ustawienia, m_ustawieniaPlik);
}

bool TfListaUwag::eventFilter(QObject *watched, QEvent *event)
{
    // Only key releases on the grid go to the handler, which takes the key code by reference.
    if (watched == m_cxvgUwagi && event->type() == QEvent::KeyRelease) {
        auto *klawisz = static_cast<QKeyEvent *>(event);
        int kod = klawisz->key();
        m_klawiszeObsluga->Execute(watched, kod, klawisz->modifiers());
        if (kod == 0)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
