/*
 * Builds filter conditions from what the user types or picks in input frames, and applies them to
 * datasets. TFiltrUzytkownika creates, attaches and frees the input frame through the interface
 * factories. The text and date filters keep their own value, push it into the frame, and read it
 * back when conditions are gathered. TFiltrManager asks its filter group for conditions, with
 * group 0 for its main dataset and with each active further dataset's group for that dataset, and
 * then sets each dataset's filter text. FiltryRejestruj registers the classes and the factories;
 * FiltryWyrejestruj frees those factories before it unregisters the classes.
 */
#include "Browse/uFiltry.h"

#include "Browse/BrowseTexts.h"
#include "Browse/uFrFiltrDanych.h"
#include "Browse/uFrFiltrDaty.h"
#include "Core/PmExcept.h"
#include "Core/PmObjectFactory.h"
#include "Data/PmSQLUtils.h"
#include "Db/DataSet.h"
#include "Rtl/ClassRegistry.h"
#include "Rtl/FormatUtils.h"

#include <QBoxLayout>
#include <QLocale>
#include <QWidget>

// ---------------------------------------------------------------- TFiltrUzytkownika

TFiltrUzytkownika::~TFiltrUzytkownika() = default;

void TFiltrUzytkownika::SetKontrolka(QObject *kontrolka)
{
    // A control handed in from outside is only pointed at. Clearing the flag keeps
    // ZwolnijKontrolke from deleting it and KontrolkaPrzygotuj from replacing it.
    m_kontrolkaObj = kontrolka;
    m_kontrolkaWlasna = false;
}

void TFiltrUzytkownika::UstawAktywny()
{
    // The frames make their edit the focus proxy, so focus lands in the edit. setFocus with no
    // reason given uses OtherFocusReason, and the text frame answers that reason by selecting all
    // its text.
    if (auto *widget = qobject_cast<QWidget *>(m_kontrolkaObj.data()))
        widget->setFocus();
}

QWidget *TFiltrUzytkownika::UtworzWidzet(const QUuid &id, QWidget *parent)
{
    // The text is built up front so that both failure paths below raise the same message, which
    // names the interface id.
    const QString refusal = BrowseTexts::SKontrolkaBezInterfejsu.arg(GUIDToString(id));
    QObject *created = nullptr;
    try {
        created = FactoryCreateObject(id, parent);
    } catch (const EFactoryNotFound &) {
        throw;
    } catch (const Exception &) {
        throw PmException(refusal);
    }
    auto *widget = qobject_cast<QWidget *>(created);
    // An object that is not a widget is freed here, because nothing else holds it.
    if (!widget) {
        delete created;
        throw PmException(refusal);
    }
    widget->setParent(parent);
    // Only a box layout on the parent receives the widget. With no parent, or with another kind of
    // layout, the widget is only parented.
    if (auto *layout = parent ? qobject_cast<QBoxLayout *>(parent->layout()) : nullptr)
        layout->addWidget(widget);
    return widget;
}

template <class T>
IntfPtr<T> TFiltrUzytkownika::UtworzKontrolke(QWidget *parent)
{
    QWidget *widget = UtworzWidzet(InterfaceId<T>(), parent);
    IntfPtr<T> kontrolka;
    // The widget must also offer T. If it does not, it is freed before raising, so a failed call
    // leaves the filter's control and its ownership flag unchanged.
    if (!Supports(widget, kontrolka)) {
        delete widget;
        throw PmException(BrowseTexts::SKontrolkaBezInterfejsu.arg(GUIDToString(InterfaceId<T>())));
    }
    m_kontrolkaObj = widget;
    m_kontrolkaWlasna = true;
    return kontrolka;
}

template <class T>
void TFiltrUzytkownika::ZwolnijKontrolke(IntfPtr<T> &kontrolka)
{
    // m_kontrolkaObj is a QPointer, so a control already destroyed elsewhere reads as null here
    // and the delete below does nothing.
    QObject *obiekt = m_kontrolkaObj;
    m_kontrolkaObj = nullptr;
    // The frame loses its filter before it is freed, and the caller's interface pointer is emptied
    // in the same step.
    if (IntfPtr<T> odlaczana = std::exchange(kontrolka, nullptr))
        odlaczana->SetFiltr(nullptr);
    if (m_kontrolkaWlasna)
        delete obiekt;
}

template <class T, class V>
void TFiltrUzytkownika::KontrolkaPrzygotuj(IntfPtr<T> &kontrolka, IFRQ_Filtr *filtr, const V &wartosc,
                                           QWidget *parent)
{
    // A control set from outside is left alone. Only an owned control is rebuilt, and each call
    // frees the previous frame before it creates the next.
    if (!m_kontrolkaWlasna)
        return;
    ZwolnijKontrolke(kontrolka);
    kontrolka = UtworzKontrolke<T>(parent);
    kontrolka->SetFiltr(IntfPtr<IFRQ_Filtr>(filtr));
    // The new frame receives the value the filter kept while it had no frame.
    kontrolka->SetWartosc(wartosc);
}

template <class T>
void TFiltrUzytkownika::KontrolkaUstaw(IntfPtr<T> &kontrolka, QObject *obiekt)
{
    // The call is qualified to bypass the derived SetKontrolka overrides, which call this template
    // and would otherwise recurse.
    TFiltrUzytkownika::SetKontrolka(obiekt);
    Supports(obiekt, kontrolka);
}

// ---------------------------------------------------------------- TFiltrDanych

TFiltrDanych::TFiltrDanych(QObject *owner)
    : TFiltrUzytkownika(owner)
    , m_pola(std::make_unique<TFilterFields>(this))
{
}

TFiltrDanych::~TFiltrDanych()
{
    ZwolnijKontrolke(m_kontrolkaIntf);
}

void TFiltrDanych::SetWartosc(const QString &wartosc)
{
    // The value is stored even without a frame, so that PrzygotujKontrolke can hand it to a frame
    // made later.
    m_wartosc = wartosc;
    if (m_kontrolkaIntf)
        m_kontrolkaIntf->SetWartosc(wartosc);
}

void TFiltrDanych::SetKontrolka(QObject *kontrolka)
{
    KontrolkaUstaw(m_kontrolkaIntf, kontrolka);
}

QString TFiltrDanych::Warunek(const QString &wartosc, const TFilterFields &pola)
{
    // Example: for the value "abc" with checked fields NAZWA and MIASTO, and with Q standing for
    // the quoted "%ABC%", the result is "( UPPER(NAZWA) like Qor UPPER(MIASTO) like Q)". The first
    // term starts with a space and each later term starts with "or".
    const QString wzorzec = TPmFilterHelper::QuotedValue(QLatin1Char('%') + QLocale().toUpper(wartosc)
                                                         + QLatin1Char('%'));
    QString warunki;
    for (const TFilterField *pole : pola) {
        if (!pole->Checked())
            continue;
        const QString spojnik = warunki.isEmpty() ? QString() : QStringLiteral("or");
        warunki += QStringLiteral("%1 UPPER(%2) like %3").arg(spojnik, pole->FieldName(), wzorzec);
    }
    return warunki.isEmpty() ? warunki : QLatin1Char('(') + warunki + QLatin1Char(')');
}

void TFiltrDanych::OdczytajWarunki(QString &warunki, int)
{
    // Without a frame no condition is produced and warunki keeps whatever the caller put in. The
    // group argument is not used.
    if (!m_kontrolkaIntf)
        return;
    m_wartosc = m_kontrolkaIntf->Wartosc();
    if (!m_wartosc.isEmpty())
        warunki = Warunek(m_wartosc, *m_pola);
}

void TFiltrDanych::PrzygotujKontrolke(QWidget *parent)
{
    KontrolkaPrzygotuj(m_kontrolkaIntf, this, m_wartosc, parent);
}

void TFiltrDanych::UstawWartosciFiltru(const TFilterParams &parametry)
{
    for (const TFilterParam &parametr : parametry) {
        // The first parameter whose name one of the fields supports sets the value, and the rest
        // are not examined.
        if (m_pola->FieldSupported(parametr.Name)) {
            SetWartosc(parametr.Value.ToString());
            return;
        }
    }
}

// ---------------------------------------------------------------- TFiltrDaty

TFiltrDaty::~TFiltrDaty()
{
    ZwolnijKontrolke(m_kontrolkaIntf);
}

TDateTime TFiltrDaty::Wartosc() const
{
    return m_kontrolkaIntf ? m_kontrolkaIntf->Wartosc() : m_wartosc;
}

void TFiltrDaty::SetWartosc(TDateTime wartosc)
{
    m_wartosc = wartosc;
    if (m_kontrolkaIntf)
        m_kontrolkaIntf->SetWartosc(wartosc);
}

void TFiltrDaty::SetKontrolka(QObject *kontrolka)
{
    KontrolkaUstaw(m_kontrolkaIntf, kontrolka);
}

QString TFiltrDaty::Warunek(const QString &wyrazenie, TDateTime data)
{
    const QString tekst = TPmFilterHelper::QuotedValue(FormatDateTime(FormatSettings::ShortDateFormat, data));
    QString warunek = wyrazenie;
    // Every "%s" in the expression is replaced. An expression with no "%s" comes back unchanged.
    return warunek.replace(QStringLiteral("%s"), tekst);
}

void TFiltrDaty::OdczytajWarunki(QString &warunki, int)
{
    // A frame and an expression are both required. A date of 0 from the frame means no date was
    // chosen, so no condition is added.
    if (!m_kontrolkaIntf || m_wyrazenie.isEmpty())
        return;
    m_wartosc = m_kontrolkaIntf->Wartosc();
    if (m_wartosc.Value != 0)
        warunki = Warunek(m_wyrazenie, m_wartosc);
}

void TFiltrDaty::PrzygotujKontrolke(QWidget *parent)
{
    KontrolkaPrzygotuj(m_kontrolkaIntf, this, m_wartosc, parent);
}

void TFiltrDaty::UstawWartosciFiltru(const TFilterParams &parametry)
{
    for (const TFilterParam &parametr : parametry) {
        // The filter id is compared case-insensitively, and only the first match counts.
        if (parametr.Name.compare(FilterId(), Qt::CaseInsensitive) == 0) {
            SetWartosc(parametr.Value.ToDateTime());
            return;
        }
    }
}

// ---------------------------------------------------------------- datasets

void TFiltrDataSetItem::AssignTo(TPersistent *dest) const
{
    auto *item = qobject_cast<TFiltrDataSetItem *>(dest);
    // Only another TFiltrDataSetItem receives the active flag, the dataset and the group. Any
    // other target is passed to the base class.
    if (!item) {
        TCollectionItem::AssignTo(dest);
        return;
    }
    item->m_aktywny = m_aktywny;
    item->m_dataSet = m_dataSet;
    item->m_grupa = m_grupa;
}

TFiltrDataSetItem *TFiltrDataSets::Add(::DataSet *dataSet, int grupa)
{
    TFiltrDataSetItem *item = TPmCollectionGeneric<TFiltrDataSetItem>::Add();
    item->SetDataSet(dataSet);
    item->SetGrupa(grupa);
    return item;
}

// ---------------------------------------------------------------- TFiltrManager

TFiltrManager::TFiltrManager(QObject *owner)
    : TCustomFiltrManager(owner)
    , m_filtry(std::make_unique<TFilterGroup>())
    , m_dataSets(std::make_unique<TFiltrDataSets>(this))
{
    RemoveReferenceCount();
    m_filtry->SetManager(this);
}

TFiltrManager::~TFiltrManager() = default;

void TFiltrManager::Filtruj(::DataSet &dataSet, const QString &warunki)
{
    // The filter text is set even when it is empty, and filtering is switched on in both cases.
    dataSet.SetFilter(warunki);
    dataSet.SetFiltered(true);
}

void TFiltrManager::Odswiez()
{
    // A main dataset that has been destroyed reads as null through the QPointer and is skipped.
    if (m_dataSet) {
        QString warunki;
        m_filtry->OdczytajWarunki(warunki, 0);
        Filtruj(*m_dataSet, warunki);
    }
    for (const TFiltrDataSetItem *item : *m_dataSets) {
        // Inactive items are left untouched, as are items whose dataset no longer exists.
        if (!item->Aktywny() || !item->GetDataSet())
            continue;
        QString warunki;
        m_filtry->OdczytajWarunki(warunki, item->Grupa());
        Filtruj(*item->GetDataSet(), warunki);
    }
}

TFiltrDanych *TFiltrManager::FiltrDanychDodaj(const QStringList &polaITytuly, int grupa)
{
    auto *filtr = new TFiltrDanych();
    // Entries come in name and caption pairs, and an odd last entry is ignored. For example,
    // {"NAZWA", "Nazwa", "MIASTO"} gives one field.
    for (qsizetype i = 0; i + 1 < polaITytuly.size(); i += 2)
        filtr->Pola()->Add(polaITytuly[i], polaITytuly[i + 1], true);
    filtr->SetGrupa(grupa);
    m_filtry->Filters()->Add()->SetFilter(filtr);
    return filtr;
}

void TFiltrManager::PrzygotujKontrolki(QWidget *parent)
{
    m_filtry->PrzygotujKontrolke(parent);
}

void TFiltrManager::UstawWartosciFiltru(const TFilterParams &parametry)
{
    m_filtry->UstawWartosciFiltru(parametry);
}

// ---------------------------------------------------------------- start-up

namespace {

std::unique_ptr<TPmFactoriesList> &FabrykiFiltrow()
{
    // Holds the factory list between registration and unregistration. Registering again replaces
    // the earlier list and frees it.
    static std::unique_ptr<TPmFactoriesList> fabryki;
    return fabryki;
}

} // namespace

void FiltryRejestruj()
{
    RegisterClass<TFiltrDanych>();
    RegisterClass<TFiltrDaty>();
    RegisterClass<TFiltrManager>();
    RegisterClass<TfrFiltrDanych>();
    RegisterClass<TfrFiltrDaty>();
    auto fabryki = std::make_unique<TPmFactoriesList>();
    fabryki->Add(new TPmPackageManagerFactory(InterfaceId<IFRQ_KontrolkaFiltruString>(), false,
                                              QStringLiteral("TfrFiltrDanych")));
    fabryki->Add(new TPmPackageManagerFactory(InterfaceId<IFRQ_KontrolkaFiltruDateTime>(), false,
                                              QStringLiteral("TfrFiltrDaty")));
    fabryki->Add(new TPmPackageManagerFactory(InterfaceId<IFRQ_FiltrManager>(), true, QStringLiteral("TFiltrManager")));
    FabrykiFiltrow() = std::move(fabryki);
}

void FiltryWyrejestruj()
{
    // The factories are freed before the classes they create are unregistered.
    FabrykiFiltrow().reset();
    for (const QMetaObject *klasa : {&TFiltrDanych::staticMetaObject, &TFiltrDaty::staticMetaObject,
                                     &TFiltrManager::staticMetaObject, &TfrFiltrDanych::staticMetaObject,
                                     &TfrFiltrDaty::staticMetaObject})
        UnregisterClass(klasa);
}
