#pragma once

#include "engine/uOblicz.h"
#include "engine/uObliczeniaIntf.h"

#include "Core/PmClasses.h"
#include "Core/PmExcept.h"
#include "Rtl/DateTime.h"
#include "Rtl/Interfaces.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

// The tariff manager: the table of every edition class, the choice of the
// edition that covers the working date for a kind of tariff, the one current
// edition object, and the program's global tariff status.

namespace ManagerTaryf {
Q_NAMESPACE

// The kinds of tariff; rtWszystkie stands for both when editions are listed.
enum TTaryfyRodzaje { rtWszystkie, rtCargo, rtLHS };
Q_ENUM_NS(TTaryfyRodzaje)

} // namespace ManagerTaryf

using ManagerTaryf::TTaryfyRodzaje;
using enum ManagerTaryf::TTaryfyRodzaje;

// rtCargo or rtLHS.
using TRodzajTaryfy = TTaryfyRodzaje;
// A class reference to an edition (a descendant of TCalcul).
using TCalculClass = const QMetaObject *;

// No edition of the kind covers the date.
class PmExcDataNieObslugiwana : public PmException
{
public:
    using PmException::PmException;
    QString ClassName() const override { return QStringLiteral("PmExcDataNieObslugiwana"); }
};

// One entry of the edition table. An edition that the program does not
// carry yet has no class: it covers no date.
struct TEdycjaTaryfy
{
    TRodzajTaryfy Rodzaj = rtCargo;
    TCalculClass Klasa = nullptr;
};
using TTabelaTaryf = QList<TEdycjaTaryfy>;

// The program's editions in table order: the Cargo editions, then the LHS ones.
const TTabelaTaryf &TabelaTaryf();

// The first class of the kind in table order whose validity covers the date;
// PmExcDataNieObslugiwana when none does. nullptr for rtWszystkie.
TCalculClass TaryfaKlasaWybierz(const TTabelaTaryf &ATabela, TTaryfyRodzaje ARodzaj, TDate AData);
// The class of the kind that ends last among those starting before the date
// (the first class of the kind when none starts before it), and its end in
// AData. PmExcDataNieObslugiwana when the kind has no class at all.
TCalculClass TaryfaOstatniaSzukaj(const TTabelaTaryf &ATabela, TRodzajTaryfy ARodzaj, TDate &AData);

// The program-wide status of the current edition: its name and start date.
// A changed value is announced to the observers of this object as
// "TaryfaNazwa" or "TaryfaData".
class TGlobalStatus : public TPmInterfacedPersistent, public IFRQ_GlobalStatus
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_GlobalStatus)

public:
    Q_INVOKABLE explicit TGlobalStatus(QObject *owner = nullptr) : TPmInterfacedPersistent(owner) {}

    QString TaryfaInfo() override { return m_taryfaInfo; }
    TDateTime TaryfaObowiazujeOd() override { return m_taryfaObowiazujeOd; }
    void SetTaryfaInfo(const QString &Value) override;
    void SetTaryfaObowiazujeOd(TDateTime Value) override;

private:
    QString m_taryfaInfo;
    TDateTime m_taryfaObowiazujeOd;
};

// Whether the program's manager has a current edition that requires an
// intermodal unit code for the kind of carriage.
class TFRQ_TaryfaRodzajPrzewozuUTI : public TInterfacedObject, public IFRQ_TaryfaRodzajPrzewozuUTI
{
    Q_OBJECT
    Q_INTERFACES(IFRQ_TaryfaRodzajPrzewozuUTI)

public:
    Q_INVOKABLE TFRQ_TaryfaRodzajPrzewozuUTI() = default;

    bool RodzajPrzewozuUTI(int ARodzajPrzewozu) override;
};

// Holds the current edition and switches it when the working date or the
// kind of tariff changes. A switch happens whole or not at all: when the new
// edition cannot be created, the date, the kind, the chosen class and the
// edition stay as they were. Each switch is announced to the observers of
// the manager ("TaryfaZmianaTypu", "TaryfaZmianaTypuLubDaty").
//
// An edition, once built from its files, is kept for as long as the manager
// lives: switching to it again takes it as it is, out of use since it was
// left (TCalcul::UzycieZakoncz).
//
// The manager that exists last is the program's manager, reachable through
// Program() until it is freed.
class TManagerTaryf : public TPersistent
{
    Q_OBJECT

public:
    using TTaryfaDodaj = std::function<void(TManagerTaryf *Sender, TCalculClass AKlasa, TRodzajTaryfy ARodzaj)>;

    // Over the program's edition table.
    TManagerTaryf();
    // Over another table (one of test editions).
    explicit TManagerTaryf(const TTabelaTaryf &ATabela);
    ~TManagerTaryf() override;

    static TManagerTaryf *Program();

    TDate DataBiezaca() const { return m_dataBiezaca; }
    // A different date chooses the edition that covers it and creates it
    // anew, even when its class is the current one. Without an edition for
    // the date, ASzukajOstatniej takes the end of the latest edition that
    // starts before it instead; otherwise PmExcDataNieObslugiwana passes on.
    // APrzedOgloszeniem runs on the new edition before the change is
    // announced (the announcement goes out also when it fails).
    void SetDataBiezaca(TDate AValue, bool ASzukajOstatniej, const std::function<void()> &APrzedOgloszeniem = {});
    TCalculClass KlasaBiezaca() const { return m_klasaBiezaca; }
    TRodzajTaryfy RodzajTaryfy() const { return m_rodzajTaryfy; }
    // Another kind chooses and creates its edition for the working date.
    void SetRodzajTaryfy(TRodzajTaryfy Value);
    TCalcul *Taryfa() const { return m_taryfa; }
    // The automatic discount fields that only the replaced edition filled:
    // set by a switch, cleared once its announcement is over.
    const TObliczeniaOplatyDaneColl *TaryfaOplaty() const { return m_taryfaOplaty.get(); }

    // Handed to the current edition at once and to every new one.
    const IntfPtr<IFRQ_TaryfaObsluga> &TaryfaObsluga() const { return m_taryfaObsluga; }
    void SetTaryfaObsluga(const IntfPtr<IFRQ_TaryfaObsluga> &value);
    const IntfPtr<IFRQ_ListaUwag_Dane> &TaryfaUwagi() const { return m_taryfaUwagi; }
    void SetTaryfaUwagi(const IntfPtr<IFRQ_ListaUwag_Dane> &value);
    const IntfPtr<IFRQ_UmowyObliczenia> &Umowy() const { return m_umowy; }
    void SetUmowy(const IntfPtr<IFRQ_UmowyObliczenia> &value);
    TWynikiSprzedazDokladnosc WynikiSprzedazDokl() const { return m_wynikiSprzedazDokl; }
    void SetWynikiSprzedazDokl(TWynikiSprzedazDokladnosc value);

    // Chooses the edition of the kind for the date; a different class
    // becomes current with that date and kind, the same class keeps the
    // working date. Announced either way; returns whether the class changed.
    bool TaryfaWybierz(TDate AData, TRodzajTaryfy ARodzaj);
    // Calculates the position put into the current edition, after removing
    // the automatic discounts that a replaced edition put into it and those
    // of contract discounts (the calculation applies the contract's discount
    // itself), from the position and from the edition's formulas.
    void Obliczenia();
    // Calls ATaryfaDodaj for each class of the table in table order.
    void TaryfyLista(const TTaryfaDodaj &ATaryfaDodaj);
    // The current edition's document and its web address; empty without one.
    QString TaryfaPlik() const;
    QString TaryfaAdresURL() const;

private:
    // Makes the edition of the class current for the date.
    void Przelacz(TCalculClass AKlasa, TDate AData);
    // The edition of the class, built on first use.
    TCalcul &Edycja(TCalculClass AKlasa);
    void Oglos(const QString &AKomunikat, const std::function<void()> &APrzedOgloszeniem = {});
    // A different service is kept and handed to the current edition.
    template <class I>
    void Przekaz(IntfPtr<I> &APole, const IntfPtr<I> &AWartosc, void (TCalcul::*AUstaw)(const IntfPtr<I> &));

    TTabelaTaryf m_tabela;
    TDate m_dataBiezaca;
    TCalculClass m_klasaBiezaca = nullptr;
    TRodzajTaryfy m_rodzajTaryfy = rtCargo;
    std::map<TCalculClass, std::unique_ptr<TCalcul>> m_edycje;
    TCalcul *m_taryfa = nullptr;
    std::unique_ptr<TObliczeniaOplatyDaneColl> m_taryfaOplaty;
    IntfPtr<IFRQ_TaryfaObsluga> m_taryfaObsluga;
    IntfPtr<IFRQ_ListaUwag_Dane> m_taryfaUwagi;
    IntfPtr<IFRQ_UmowyObliczenia> m_umowy;
    TWynikiSprzedazDokladnosc m_wynikiSprzedazDokl = wsd4Miejsca;
    IntfPtr<IFRQ_GlobalStatus> m_globalStatus;
};

// Start-up: the global status as one object for every request of the
// service registry. Shut-down: the registration is withdrawn.
void ManagerTaryfRejestruj();
void ManagerTaryfWyrejestruj();
