/*
 * Builds the modal contract choice dialog: a contracts grid above a right-aligned pair of buttons,
 * Wybierz and Pomoc. Wybierz, the default button, accepts the dialog, and so does a double click
 * in the grid. SetDataSet must be called after construction. It binds the grid to the dataset,
 * defines the columns, and only then loads the stored column layout through the second storage
 * object. The dialog's own placement goes through the first storage object. Both storage objects
 * are attached to the program's ini storage only when DMMain exists.
 */
#include "ufUmowyObliczeniaWybor.h"

#include "Data/PmDataSetSchemes.h"
#include "Db/DataSource.h"
#include "Db/Field.h"
#include "ProgramSettings/uDMMain.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/Storage/PmFormStorage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfUmowyObliczeniaWybor::TfUmowyObliczeniaWybor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fUmowyObliczeniaWybor"));
    setWindowTitle(QStringLiteral("Wybór umowy do obliczeń"));
    // CustomizeWindowHint with only WindowTitleHint gives a title bar without a close button,
    // which fits reject() being empty.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel(QStringLiteral("Umowy:"), this));
    m_dsUmowy = new DataSource(this);
    m_dbgUmowy = new TPmDBGridEh(this);
    m_dbgUmowy->setObjectName(QStringLiteral("dbgUmowy"));
    uklad->addWidget(m_dbgUmowy, 1);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch(1);
    m_bWybierz = new QPushButton(QStringLiteral("Wybierz"), this);
    m_bWybierz->setToolTip(QStringLiteral("Zamknięcie okienka i zatwierdzenie wykonanych zmian"));
    m_bWybierz->setDefault(true);
    m_bPomoc = new QPushButton(QStringLiteral("Pomoc"), this);
    m_bPomoc->setToolTip(QStringLiteral("Wywołanie pomocy kontekstowej"));
    // Pomoc is not auto-default, so focusing it does not take the default role away from Wybierz.
    m_bPomoc->setAutoDefault(false);
    przyciski->addWidget(m_bWybierz);
    przyciski->addWidget(m_bPomoc);
    uklad->addLayout(przyciski);
    connect(m_bWybierz, &QPushButton::clicked, this, &QDialog::accept);
    // The help of the focused control's context, the contents when it has none.
    connect(m_bPomoc, &QPushButton::clicked, this,
            [this] { ApplicationHelpContext(ControlHelpContext(focusWidget() ? focusWidget() : this)); });
    connect(m_dbgUmowy, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    // The tariff row stands out in maroon italics (yellow when highlighted).
    m_dbgUmowy->OnGetCellParams = [this](TDBGridEh &, TColumnEh &, TColCellParamsEh &AParams) {
        DataSet *dane = m_dsUmowy->GetDataSet();
        // A missing dataset, or a current record with WgTaryfy of 0 or less, leaves the cell in
        // the grid's normal look.
        if (!dane || dane->FieldByName(QStringLiteral("WgTaryfy"))->AsInteger() <= 0)
            return;
        AParams.Font.setItalic(true);
        // A selected tariff row gets yellow text. Any other tariff row gets dark red (0x80, 0, 0).
        AParams.FontColor = AParams.State.testFlag(gdSelected) ? QColor(Qt::yellow) : QColor(0x80, 0, 0);
    };
    resize(560, 260);
    m_dbgUmowy->setFocus();
    FormCenterOnMainForm(this);
    m_formStorage = new TPmFormStorage(this);
    m_formStorage->setObjectName(QStringLiteral("FormStorage"));
    // The trailing backslash makes the path a section prefix in the ini storage.
    m_formStorage->SetAppStoragePath(QStringLiteral("UmowyObliczeniaWybor\\"));
    m_gridStorage = new TPmFormStorage(this);
    m_gridStorage->setObjectName(QStringLiteral("GridStorage"));
    // With no options and inactive, this storage saves and restores nothing by itself. It only
    // serves as the store object that SetDataSet hands to the grid's layout store.
    m_gridStorage->SetOptions({});
    m_gridStorage->SetActive(false);
    // Without DMMain neither storage object gets a backing store.
    if (DMMain) {
        m_formStorage->SetAppStorage(DMMain->AppIniFileStorage());
        m_gridStorage->SetAppStorage(DMMain->AppIniFileStorage());
    }
}

TfUmowyObliczeniaWybor::~TfUmowyObliczeniaWybor()
{
    NotifyFormDestroying(this);
}

void TfUmowyObliczeniaWybor::SetDataSet(DataSet *ADataSet)
{
    m_dsUmowy->SetDataSet(ADataSet);
    m_dbgUmowy->SetDataSource(m_dsUmowy);
    m_dbgUmowy->BeginLayout();
    // The columns are those the dataset's criteria give.
    IntfPtr<IPmSchemeDataset> schemat;
    // A dataset that does not support IPmSchemeDataset gives a null column definition.
    m_dbgUmowy->SetColumnsDef(Supports(ADataSet, schemat) ? schemat->GetFieldScheme() : nullptr);
    m_dbgUmowy->DefineColumnsDefault(true, true);
    m_dbgUmowy->SetOptions(TDBGridOptions(dgTitles) | dgIndicator | dgColLines | dgTabs | dgRowSelect |
                           dgAlwaysShowSelection);
    m_dbgUmowy->SetOptionsEh(TDBGridEhOptions(dghHighlightFocus) | dghIncSearch | dghShowRecNo | dghColumnResize
                             | dghDialogFind);
    m_dbgUmowy->SetUseMultiTitle(true);
    m_dbgUmowy->SetAutoFitColWidths(true);
    m_dbgUmowy->EndLayout();
    // The grid's layout under the form's name and "DBG".
    m_dbgUmowy->SetLayoutStoreClass(&TPmFormStoreDbGridEh::staticMetaObject);
    auto *uklad = static_cast<TPmFormStoreDbGridEh *>(m_dbgUmowy->LayoutStore());
    uklad->SetStoreSection(QStringLiteral("DBG"));
    uklad->SetStoreObject(m_gridStorage);
    // LoadColumns comes last, once the columns exist and the layout store has both its section and
    // its store object.
    m_dbgUmowy->LoadColumns();
}
