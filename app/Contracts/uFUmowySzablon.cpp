/*
 * The base of the contracts windows: name, title and help context are set at construction, and the
 * window is deleted on close. Its helpers make caption panels, put frames into them over the
 * single contracts module, and store each frame's grid layout.
 */
#include "Contracts/uFUmowySzablon.h"

#include "Contracts/uFrGridUmowy.h"
#include "Contracts/uPanelTytulowy.h"
#include "Contracts/uUmowyEdycjaPola.h"

#include "Core/PmObjectFactory.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Grid/PmDBGridEhLayoutStores.h"
#include "Ui/Storage/PmFormStore.h"

#include <utility>

TfUmowySzablon::TfUmowySzablon(QWidget *parent, const QString &nazwa, const QString &tytul, int kontekstPomocy)
    : QWidget(parent)
{
    setObjectName(nazwa);
    setWindowTitle(tytul);
    setAttribute(Qt::WA_DeleteOnClose);
    SetControlHelpContext(this, kontekstPomocy);
}

TfUmowySzablon::~TfUmowySzablon()
{
    UkladZapisz();
}

void TfUmowySzablon::UkladZapisz()
{
    // std::exchange returns the old flag, so only the first call, from a derived destructor or
    // from this one, notifies.
    if (std::exchange(m_ukladZapisany, true))
        return;
    NotifyFormDestroying(this);
}

TPanelTytulowy *TfUmowySzablon::PanelUtworz(const QString &nazwa, const QString &tytul)
{
    return new TPanelTytulowy(nazwa, tytul, this);
}

void TfUmowySzablon::RamkaWstaw(TfrGridUmowySzablon *ramka, TPanelTytulowy *panel)
{
    panel->ZawartoscDodaj(ramka);
    ramka->SetdmUmowy(&UmowyEdycjaPola::Modul());
}

void TfUmowySzablon::RamkaUkladZapamietaj(TfrGridUmowySzablon *ramka)
{
    // For window fUmowy and a frame named X, the layout is kept under fUmowy_X.
    FactoryCreateInterface<IFRQ_SzablonGridStoreInjection>()->Execute(
        ramka, QStringLiteral("%1_%2").arg(objectName(), ramka->objectName()));
}
