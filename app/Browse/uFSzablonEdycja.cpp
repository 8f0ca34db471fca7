/*
 * Builds the edit dialog: a content widget above a right-aligned row of OK, Cancel and Help, plus
 * a data source for the bound controls. OK runs Zapisz, Cancel rejects, and the Help button
 * mirrors the help action. Form rows go into a layout made on the content widget at the first row.
 * Execute creates a window by class, runs it modally and deletes it.
 */
#include "Browse/uFSzablonEdycja.h"

#include "Browse/BrowseTexts.h"
#include "Db/DataSource.h"
#include "Rtl/ClassRegistry.h"
#include "Ui/Application/AppHelp.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Controls/PmControls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TfSzablonEdycja::TfSzablonEdycja(QObject *owner)
    : QDialog(qobject_cast<QWidget *>(owner))
    , m_dsDane(new ::DataSource(this))
    , m_zawartosc(new QWidget(this))
    , m_btnOK(new QPushButton(BrowseTexts::SOk, this))
    , m_btnAnuluj(new QPushButton(BrowseTexts::SAnuluj, this))
    , m_btnPomoc(new QPushButton(BrowseTexts::SPomoc, this))
    , m_aPomoc(new TPmAction(this))
{
    setObjectName(QStringLiteral("fSzablonEdycja"));
    m_dsDane->setObjectName(QStringLiteral("dsDane"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_btnOK->setDefault(true);
    m_aPomoc->SetCaption(BrowseTexts::SPomoc);
    m_aPomoc->SetVisible(false);
    m_aPomoc->OnExecute = [this](TCustomAction *) { ApplicationHelpContext(ControlHelpContext(this)); };
    // The button follows the action's visibility and enabled state, and it starts hidden like the
    // action.
    connect(m_aPomoc, &QAction::visibleChanged, this, [this] { m_btnPomoc->setVisible(m_aPomoc->isVisible()); });
    connect(m_aPomoc, &QAction::enabledChanged, m_btnPomoc, &QPushButton::setEnabled);
    m_btnPomoc->setVisible(false);
    connect(m_btnOK, &QPushButton::clicked, this, &TfSzablonEdycja::Zapisz);
    connect(m_btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnPomoc, &QPushButton::clicked, m_aPomoc, [this] { m_aPomoc->Execute(); });

    auto *przyciski = new QHBoxLayout();
    przyciski->addStretch(1);
    przyciski->addWidget(m_btnOK);
    przyciski->addWidget(m_btnAnuluj);
    przyciski->addWidget(m_btnPomoc);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(m_zawartosc, 1);
    uklad->addLayout(przyciski);
}

TfSzablonEdycja::~TfSzablonEdycja() = default;

void TfSzablonEdycja::Zapisz()
{
    // If PrzedZapisem raises, neither the handler nor accept is reached, so the window stays open.
    PrzedZapisem();
    if (OnDaneZapisz)
        OnDaneZapisz(*this, m_dsDane->GetDataSet());
    accept();
}

QFormLayout *TfSzablonEdycja::Formularz()
{
    // The form is made lazily, so a window that adds no rows can give Zawartosc a layout of its
    // own.
    if (!m_formularz) {
        m_formularz = new QFormLayout(m_zawartosc);
        m_formularz->setContentsMargins(0, 0, 0, 0);
        m_formularz->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    }
    return m_formularz;
}

void TfSzablonEdycja::WierszDodaj(const QString &etykieta, QWidget *kontrolka)
{
    auto *opis = new QLabel(etykieta, m_zawartosc);
    opis->setBuddy(kontrolka);
    Formularz()->addRow(opis, kontrolka);
}

void TfSzablonEdycja::WierszDodaj(const QString &etykieta, QLayout *kontrolki)
{
    Formularz()->addRow(etykieta, kontrolki);
}

bool TfSzablonEdycja::Execute(const QMetaObject *klasa, QObject *owner, const QString &caption,
                              const std::function<void(TfSzablonEdycja &okno)> &przygotuj)
{
    // A class that is not a TfSzablonEdycja yields nullptr and false; unique_ptr deletes the
    // window after exec.
    std::unique_ptr<TfSzablonEdycja> okno(qobject_cast<TfSzablonEdycja *>(CreateInstance(klasa, owner)));
    if (!okno)
        return false;
    okno->setWindowTitle(caption);
    if (przygotuj)
        przygotuj(*okno);
    return okno->exec() == QDialog::Accepted;
}

bool TfSzablonEdycja::OnKeyDownAltDeleteClear(QObject *, QEvent *event)
{
    // Only a Delete key press is swallowed; other keys and key releases pass through.
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete;
}

void TfSzablonEdycja::DeleteWylacz(QWidget *lookup)
{
    lookup->installEventFilter(this);
}

bool TfSzablonEdycja::eventFilter(QObject *watched, QEvent *event)
{
    // Events of the dialog itself are never swallowed, only those of the lookup boxes it filters.
    if (watched != this && OnKeyDownAltDeleteClear(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}
