/*
 * Runs one record selection in a chooser window. Wykonaj creates the window object through the
 * object factory from the stored identifier, gives a host-aware executor the host, registers the
 * client with the window and shows it. Registering pushes the client's filter values into the
 * window's filters. While the window is shown, Wybrany or Anuluj store the outcome and close it
 * through SetWynik and Zamknij. The window side creates its widget on first use, copies the
 * client's filters into its filter manager, and runs the dialog modally after redirecting keys
 * typed before it appeared into its focused control.
 */
#include "Browse/uWybor.h"

#include "Browse/uFiltry.h"
#include "Core/PmObjectFactory.h"
#include "CoreGui/PmScreenCursor.h"
#include "Rtl/ScopeCleanup.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWindow>

#include <functional>

// ---------------------------------------------------------------- TKlientWyboru

TKlientWyboru::TKlientWyboru(const QUuid &oknoWyboruId)
    : m_oknoWyboruId(oknoWyboruId)
{
}

TKlientWyboru::~TKlientWyboru()
{
    // The client owns the filters in m_filtry and frees them here; FiltryDodaj passes the window
    // only clones of them.
    qDeleteAll(m_filtry);
}

bool TKlientWyboru::Wykonaj()
{
    const IntfPtr<IInterface> obiekt = FactoryCreateInterface(m_oknoWyboruId, nullptr);
    const auto okno = IntfPtr<IFRQ_OknoWyboru>::Adopt(static_cast<IFRQ_OknoWyboru *>(
        ObjectFactoryDetail::QueryRequired(obiekt, InterfaceId<IFRQ_OknoWyboru>())));
    IntfPtr<IFRQ_WykonawcaWyboruHost> wykonawcaHost;
    // An executor that accepts a host gets it before the window shows, so it can act on a choice
    // made while the window is open.
    if (Supports(m_wykonawca, wykonawcaHost))
        wykonawcaHost->SetHost(m_host);
    // Reset first: a window closed without Wybrany, for example by its close button, leaves the
    // result false.
    m_wyborResult = false;
    m_oknoWyboru = okno;
    okno->SetKlientWyboru(IntfPtr<IFRQ_KlientWyboru>(this));
    // Runs on any exit, an exception from Pokaz included. The window drops its reference to this
    // client and the client drops its reference to the window, so neither keeps the other alive,
    // and ZamknijOkno does nothing afterwards.
    const auto koniec = ScopeCleanup([&] {
        okno->SetKlientWyboru(nullptr);
        m_oknoWyboru.reset();
    });
    okno->Pokaz();
    return m_wyborResult;
}

void TKlientWyboru::ZamknijOkno(int wynik)
{
    // Outside Wykonaj there is no window, and closing does nothing.
    if (!m_oknoWyboru)
        return;
    // Stored first, because Zamknij ends a dialog with the stored result.
    m_oknoWyboru->SetWynik(wynik);
    m_oknoWyboru->Zamknij();
}

void TKlientWyboru::Wybrany()
{
    // The executor runs while the window still exists, before it closes.
    if (m_wykonawca)
        m_wykonawca->Wykonaj();
    m_wyborResult = true;
    ZamknijOkno(QDialog::Accepted);
}

void TKlientWyboru::Anuluj()
{
    m_wyborResult = false;
    ZamknijOkno(QDialog::Rejected);
}

// ---------------------------------------------------------------- TOknoWyboru

TOknoWyboru::~TOknoWyboru()
{
    // A widget already destroyed elsewhere leaves the QPointer null, and deleting null does
    // nothing.
    delete m_okno.data();
}

QWidget *TOknoWyboru::Okno()
{
    // Made by the descendant on first use, and made again if the widget was destroyed meanwhile.
    if (!m_okno)
        m_okno = UtworzOkno();
    return m_okno;
}

IntfPtr<IFRQ_FiltrManager> TOknoWyboru::FiltrManager()
{
    IntfPtr<IFRQ_OknoFiltry> oknoFiltry;
    // A window without IFRQ_OknoFiltry has no filter manager, and the filter steps then do
    // nothing.
    return Supports(Okno(), oknoFiltry) ? oknoFiltry->FiltrManager() : nullptr;
}

void TOknoWyboru::SetKlientWyboru(const IntfPtr<IFRQ_KlientWyboru> &klient)
{
    m_klient = klient;
    // A null client, as Wykonaj's cleanup passes, only clears the link; empty parameters leave the
    // window's filters as they are.
    if (!m_klient || m_klient->FiltrParametry().isEmpty())
        return;
    if (const IntfPtr<IFRQ_FiltrManager> manager = FiltrManager())
        manager->UstawWartosciFiltru(m_klient->FiltrParametry());
}

void TOknoWyboru::Zamknij()
{
    // done() ends exec with m_wynik, which PokazModalnie compares with Accepted; any other widget
    // is just closed.
    if (auto *dialog = qobject_cast<QDialog *>(m_okno.data()))
        dialog->done(m_wynik);
    else if (m_okno)
        m_okno->close();
}

void TOknoWyboru::FiltryDodaj(int grupa)
{
    const IntfPtr<IFRQ_FiltrManager> manager = FiltrManager();
    if (!manager || !m_klient || m_klient->Filtry().isEmpty())
        return;
    const QList<TCustomFilter *> &filtry = m_klient->Filtry();
    for (auto filtr = filtry.crbegin(); filtr != filtry.crend(); ++filtr) {
        // Each filter is cloned, and the clone is moved into the group and added, so the client's
        // own list stays untouched.
        auto *kopia = static_cast<TCustomFilter *>((*filtr)->CreateClone());
        kopia->SetGrupa(grupa);
        manager->Filtry()->Filters()->Add()->SetFilter(kopia);
    }
}

void TOknoWyboru::FiltryDatyUstaw(TDateTime data)
{
    const IntfPtr<IFRQ_FiltrManager> manager = FiltrManager();
    if (!manager)
        return;
    // A std::function rather than an auto lambda, so the lambda can call itself through the
    // captured reference for nested groups.
    const std::function<void(const TFilterGroup &)> ustaw = [&](const TFilterGroup &grupa) {
        for (const TFilterItem *item : *grupa.Filters()) {
            // Date filters take the date, groups are searched recursively, and all other filters
            // are left alone.
            if (auto *daty = qobject_cast<TFiltrDaty *>(item->Filter()))
                daty->SetWartosc(data);
            else if (auto *podgrupa = qobject_cast<TFilterGroup *>(item->Filter()))
                ustaw(*podgrupa);
        }
    };
    ustaw(*manager->Filtry());
}

namespace {

QWidget *GlowneOkno()
{
    for (QWidget *okno : QApplication::topLevelWidgets()) {
        // Returns the first visible main window among the top-level widgets, or null when none is
        // visible.
        if (qobject_cast<QMainWindow *>(okno) && okno->isVisible())
            return okno;
    }
    return nullptr;
}

// Input for the windows other than the chooser: keys go to the chooser's
// focused control, the rest is dropped.
class TWejscieDoOkna : public QObject
{
public:
    // Installed on the whole application for the object's lifetime, so it sees the events of every
    // object.
    explicit TWejscieDoOkna(QDialog &okno) : m_okno(okno) { qApp->installEventFilter(this); }
    ~TWejscieDoOkna() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        // Events that are not input, and input addressed to the chooser itself, pass through
        // untouched.
        if (!zdarzenie->isInputEvent() || WOknie(obiekt))
            return false;
        if (zdarzenie->type() == QEvent::KeyPress || zdarzenie->type() == QEvent::KeyRelease) {
            const auto &klawisz = *static_cast<QKeyEvent *>(zdarzenie);
            // A new event is built and sent synchronously to the focused control, because the
            // original is addressed to another window.
            QKeyEvent przekazany(klawisz.type(), klawisz.key(), klawisz.modifiers(), klawisz.text(),
                                 klawisz.isAutoRepeat(), ushort(klawisz.count()));
            QCoreApplication::sendEvent(Fokus(), &przekazany);
        }
        // The original keys are swallowed, and so are mouse and other input to other windows.
        return true;
    }

private:
    // The control that has the focus, or takes it when the window shows.
    QWidget *Fokus() const
    {
        QWidget *fokus = m_okno.focusWidget() ? m_okno.focusWidget() : &m_okno;
        // Follows focus proxies down to the widget that really takes the keys.
        while (fokus->focusProxy())
            fokus = fokus->focusProxy();
        return fokus;
    }

    bool WOknie(QObject *obiekt) const
    {
        // Input may arrive at the dialog's native window as well as at its widgets.
        if (auto *okno = qobject_cast<QWindow *>(obiekt))
            return okno == m_okno.windowHandle();
        auto *kontrolka = qobject_cast<QWidget *>(obiekt);
        return kontrolka && kontrolka->window() == &m_okno;
    }

    QDialog &m_okno;
};

// What the user typed while the chooser was being made waits, addressed to
// the window it was typed in, which the chooser is about to block (and the
// keys with it): it goes into the chooser's filter now, in order.
void WpisanePrzedOknemPrzekaz(QDialog &okno)
{
    const TWejscieDoOkna przekierowanie(okno);
    // Input that is already queued is delivered while the filter is installed; the filter is
    // removed when this function returns.
    QCoreApplication::processEvents();
}

} // namespace

bool TOknoWyboru::PokazModalnie()
{
    auto *dialog = qobject_cast<QDialog *>(Okno());
    // A window that is not a dialog is not shown and counts as not chosen.
    if (!dialog)
        return false;
    if (const QWidget *glowne = GlowneOkno())
        dialog->resize(glowne->width() * 8 / 10, glowne->height() * 8 / 10);
    PushScreenCursorLevel(crDefault);
    // The cursor level is popped on every exit, an exception from exec included.
    const auto kursor = ScopeCleanup([] { PopScreenCursorLevel(); });
    // This runs before exec, because exec's modality would block the windows the queued keys are
    // addressed to.
    WpisanePrzedOknemPrzekaz(*dialog);
    return dialog->exec() == QDialog::Accepted;
}
