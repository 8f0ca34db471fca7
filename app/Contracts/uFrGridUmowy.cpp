/*
 * Browse frames of the contracts windows, each built from one description. The description gives
 * the frame's name, the module's criteria and query getters, the edit window class, the delete
 * prompt, the activity field and the help context. SetdmUmowy uses those member pointers to bind
 * the grid to the module's criteria and dataset. Adding, changing and deleting pass the grid's
 * dataset back to the module's edit transactions, so nothing is edited before a module is set. The
 * positions and conditions frames allow editing only while their masters hold records; the tariffs
 * frame is read-only.
 */
#include "Contracts/uFrGridUmowy.h"

#include "Contracts/ContractsTexts.h"
#include "Contracts/uFPrzewoznicyEdycja.h"
#include "Contracts/uFUmowyEdycja.h"
#include "Contracts/uFUmowyPozycjeEdycja.h"
#include "Contracts/uFUmowyWarunkiEdycja.h"
#include "Contracts/udmUmowy.h"
#include "Db/DataSet.h"
#include "Firebird/Connection.h"
#include "ProgramSettings/uDMMain.h"

#include "Browse/PmFlowPanel.h"
#include "Core/PmExcept.h"
#include "Firebird/Query.h"
#include "Ui/Actions/PmActions.h"
#include "Ui/Controls/PmControls.h"
#include "Ui/Grid/PmDBGridEh.h"
#include "Ui/Grid/PmDBGridEhDecorators.h"
#include "Ui/Grid/PmDBGridEhDecoratorsAD.h"
#include "Ui/Controls/PmGraphics.h"

namespace {

// Help contexts of the positions and conditions frames; the other frames pass 0, which the
// constructor skips, so they set no help context.
constexpr int KontekstPomocyPozycji = 11;
constexpr int KontekstPomocyWarunkow = 12;

} // namespace

TfrGridUmowySzablon::TfrGridUmowySzablon(QWidget *parent, const TOpis &opis) : TfrSzablonGridEdycja(parent), m_opis(opis)
{
    setObjectName(QLatin1String(opis.nazwa));
    SetOknoEdycjiKlasa(opis.oknoEdycji);
    SetDaneUsunKomunikat(opis.usunKomunikat);
    if (opis.kontekstPomocy)
        SetControlHelpContext(this, opis.kontekstPomocy);
    // Only frames with an edit window become their own edit handler; the tariffs frame passes none
    // and is not registered.
    if (opis.oknoEdycji)
        SetEdycja(this);
    // Frames without an activity field (carriers, tariffs) get no inactive-row colouring.
    if (opis.poleAktywny)
        NieaktywneOznacz(QLatin1String(opis.poleAktywny));
    // The columns share the frame's width.
    dbg()->SetAutoFitColWidths(true);
}

void TfrGridUmowySzablon::SetdmUmowy(TdmUmowy *modul)
{
    // Setting the same module again neither resets the criteria nor rebinds the data; a null
    // module detaches both the criteria and the dataset.
    if (modul == m_dmUmowy)
        return;
    m_dmUmowy = modul;
    // The member pointers in the description pick the module's criteria and query for this frame,
    // e.g. dkUmowyPozycje and adqPozycje for the positions frame.
    SetDaneInfo(modul ? (modul->*m_opis.kryteria)() : nullptr);
    SetDane(modul ? (modul->*m_opis.zbior)() : nullptr);
    // The actions are recomputed because the subclasses' EdycjaDozwolona depends on the module and
    // its queries.
    AkcjeUaktualnij();
}

void TfrGridUmowySzablon::NieaktywneOznacz(const QString &pole)
{
    // Both colours come from the program's settings module; without it no decorator is added and
    // inactive rows look like the others.
    if (!DMMain)
        return;
    // Each call adds one decorator for rows whose activity field equals 0 (e.g. the expression
    // "up_aktywna = 0" for positions), setting the font colour for the given cell states.
    const auto dodaj = [this, &pole](const QString &nazwa, const QColor &kolor, TPmCellStates stany) {
        TPmFontDecorator czcionka;
        czcionka.SetColor(kolor);
        auto *warunek = new TPmDBGridEhDecoratorExpressionDataSet();
        warunek->SetExpression(pole + QStringLiteral(" = 0"));
        auto *dekorator = new TPmDBGridEhDecorator();
        dekorator->PrepareWithFontDecorator(czcionka, {}, stany, warunek);
        // The grid's decorator is treated as a group, and the new decorator is added to its
        // collection under the given name.
        qobject_cast<TPmDBGridEhDecoratorGroup *>(dbg()->Decorator())->Collection()->Add(dekorator, nazwa, true);
    };
    // Normal, selected and current cells take one colour; highlighted cells take a separate one.
    dodaj(ContractsTexts::SDekoratorNieaktywne, DMMain->ColorUmowyNieaktywnaFont(),
          TPmCellStates(cstfNormal | cstfSelected | cstfCurrent));
    dodaj(ContractsTexts::SDekoratorNieaktywnaWybrana, DMMain->ColorUmowyNieaktywnaWybranyFont(),
          TPmCellStates(cstfHighlight));
}

Fb::Query *TfrGridUmowySzablon::Zapytanie(::DataSet &dane) const
{
    // The module's edit transactions work only on Firebird queries. Any other dataset, or no
    // module yet, raises the missing-module message before anything is edited.
    auto *zapytanie = qobject_cast<Fb::Query *>(&dane);
    if (!m_dmUmowy || !zapytanie)
        throw PmException(ContractsTexts::SBrakModuluUmow);
    return zapytanie;
}

void TfrGridUmowySzablon::EdycjaDodaj(::DataSet &dane, const QMetaObject *klasaOknaEdycji, bool wstaw)
{
    Fb::Query *zapytanie = Zapytanie(dane);
    m_dmUmowy->EdycjaDodaj(zapytanie, klasaOknaEdycji, wstaw);
}

void TfrGridUmowySzablon::EdycjaZmien(::DataSet &dane, const QMetaObject *klasaOknaEdycji)
{
    Fb::Query *zapytanie = Zapytanie(dane);
    m_dmUmowy->EdycjaZmien(zapytanie, klasaOknaEdycji);
}

void TfrGridUmowySzablon::EdycjaUsun(::DataSet &dane)
{
    Fb::Query *zapytanie = Zapytanie(dane);
    m_dmUmowy->EdycjaUsun(zapytanie);
}

// A null, closed or empty query counts as having no records.
bool TfrGridUmowySzablon::ZbiorMaRekordy(const Fb::Query *zbior)
{
    return zbior && zbior->Active() && !zbior->IsEmpty();
}

// ---------------------------------------------------------------- frames

TfrGridUmowy::TfrGridUmowy(QWidget *parent)
    : TfrGridUmowySzablon(parent, {"frGridUmowy", &TdmUmowy::dkUmowy, &TdmUmowy::adqUmowy,
                                   &TfUmowyEdycja::staticMetaObject, ContractsTexts::SUsunUmowe, "u_aktywny", 0})
{}

TfrGridUmowyPozycje::TfrGridUmowyPozycje(QWidget *parent)
    : TfrGridUmowySzablon(parent, {"frGridUmowyPozycje", &TdmUmowy::dkUmowyPozycje, &TdmUmowy::adqPozycje,
                                   &TfUmowyPozycjeEdycja::staticMetaObject, ContractsTexts::SUsunPozycjeUmowy,
                                   "up_aktywna", KontekstPomocyPozycji})
{}

bool TfrGridUmowyPozycje::EdycjaDozwolona() const
{
    // A new position needs a contract above it, so editing is refused while the contracts query is
    // closed or empty.
    return dmUmowy() && ZbiorMaRekordy(dmUmowy()->adqUmowy());
}

TfrGridUmowyWarunki::TfrGridUmowyWarunki(QWidget *parent)
    : TfrGridUmowySzablon(parent, {"frGridUmowyWarunki", &TdmUmowy::dkUmowyWarunki, &TdmUmowy::adqWarunki,
                                   &TfUmowyWarunkiEdycja::staticMetaObject, ContractsTexts::SUsunWarunek,
                                   "upw_aktywny", KontekstPomocyWarunkow})
{}

bool TfrGridUmowyWarunki::EdycjaDozwolona() const
{
    // A condition needs both a contract and a position above it, so both queries must be open and
    // non-empty.
    return dmUmowy() && ZbiorMaRekordy(dmUmowy()->adqUmowy()) && ZbiorMaRekordy(dmUmowy()->adqPozycje());
}

TfrGridPrzewoznicy::TfrGridPrzewoznicy(QWidget *parent)
    : TfrGridUmowySzablon(parent, {"frGridPrzewoznicy", &TdmUmowy::dkPrzewoznicy, &TdmUmowy::adqPrzewoznicy,
                                   &TfPrzewoznicyEdycja::staticMetaObject, ContractsTexts::SUsunPrzewoznika,
                                   nullptr, 0})
{}

TfrGridTaryfy::TfrGridTaryfy(QWidget *parent)
    : TfrGridUmowySzablon(parent, {"frGridTaryfy", &TdmUmowy::dkTaryfy, &TdmUmowy::adqTaryfy, nullptr, QString(),
                                   nullptr, 0})
{
    // The button panel is hidden, and every edit and choose action is both hidden and disabled, so
    // no path leads to the module's edit transactions.
    fpPrzyciski()->hide();
    for (TPmAction *akcja : {aDodaj(), aZmien(), aUsun(), aWybierz()}) {
        akcja->SetVisible(false);
        akcja->SetEnabled(false);
    }
    // Nothing updates the actions: refreshing stays at hand.
    aOdswiez()->SetEnabled(true);
}
