#pragma once

#include "Core/PmExcept.h"
#include "Databases/uDbZmiany.h"
#include "Databases/udmSzablonBaza.h"

#include <QHash>
#include <QList>
#include <QRecursiveMutex>

#include <exception>

class DataSet;
class DataSource;
class Field;
class MemTable;
class TfSzablonEdycja;
class TPmDaneKryteriow;

namespace Fb {
class Connection;
class EFbError;
class EventAlerter;
class Query;
class Transaction;
enum class UpdateAction;
enum class UpdateRequest;
} // namespace Fb

// A template saved or renamed under the name of another template (saved by
// another copy meanwhile, or renamed in the templates' window).
PM_DECLARE_EXCEPTION(ESzablonNazwaIstnieje, PmException);

// The class of an edit window: a TfSzablonEdycja descendant.
using TKlasaOknaEdycji = const QMetaObject *;

// The contracts data module: carriers, contracts with their positions and
// the positions' conditions, units, currencies, condition factors, tariffs
// and calculation templates; the edit transactions of the browse windows;
// and the change register through which every running copy learns which
// records the others changed.
class TdmUmowy : public TdmSzablonBaza, public IDbZmianyObsluga
{
    Q_OBJECT
    Q_INTERFACES(IDbZmianyObsluga)

public:
    // How long an edit waits for a record another copy holds, in seconds.
    static constexpr int BlokadaCzasOczekiwania = 5;

    Q_INVOKABLE explicit TdmUmowy(QObject *owner = nullptr);
    ~TdmUmowy() override;

    Fb::Connection *adcZmiany() const { return m_adcZmiany; }
    Fb::EventAlerter *adeZmiany() const { return m_adeZmiany; }
    Fb::Query *adqPrzewoznicy() const { return m_adqPrzewoznicy; }
    Fb::Query *adqJednostki() const { return m_adqJednostki; }
    Fb::Query *adqWaluty() const { return m_adqWaluty; }
    Fb::Query *adqCzynniki() const { return m_adqCzynniki; }
    Fb::Query *adqTaryfy() const { return m_adqTaryfy; }
    Fb::Query *adqUmowy() const { return m_adqUmowy; }
    Fb::Query *adqPozycje() const { return m_adqPozycje; }
    Fb::Query *adqWarunki() const { return m_adqWarunki; }
    Fb::Query *adqSzablony() const { return m_adqSzablony; }
    Fb::Query *adqZmiany() const { return m_adqZmiany; }
    Fb::Query *adspDaneZmian() const { return m_adspDaneZmian; }
    MemTable *vtOperatory() const { return m_vtOperatory; }
    DataSource *dsUmowy() const { return m_dsUmowy; }
    DataSource *dsPozycje() const { return m_dsPozycje; }
    TPmDaneKryteriow *dkUmowy() const { return m_dkUmowy; }
    TPmDaneKryteriow *dkUmowyPozycje() const { return m_dkUmowyPozycje; }
    TPmDaneKryteriow *dkUmowyWarunki() const { return m_dkUmowyWarunki; }
    TPmDaneKryteriow *dkPrzewoznicy() const { return m_dkPrzewoznicy; }
    TPmDaneKryteriow *dkTaryfy() const { return m_dkTaryfy; }
    TPmDaneKryteriow *dkSzablony() const { return m_dkSzablony; }

    // The session, the change listener's connection with its alerter, and
    // the register's last change.
    void ConnectWithDatabase() override;

    // Opens contracts, positions and conditions.
    void UmowyOdczytaj();

    // The edit window over a new record (inserted at the current one with
    // AWstaw, else appended) or the current one, in a transaction of its
    // own; a record another copy is editing is refused with a message.
    void EdycjaDodaj(Fb::Query *ADataSet, TKlasaOknaEdycji AKlasaOknaEdycji, bool AWstaw);
    void EdycjaZmien(Fb::Query *ADataSet, TKlasaOknaEdycji AKlasaOknaEdycji);
    void EdycjaUsun(Fb::Query *ADataSet);
    // Applies the dataset's cached changes in a transaction.
    void EdycjaZapiszZmiany(Fb::Query *ADataSet);

    // A nestable hold on the refresh from the change register; when the
    // last hold goes, the changes that came meanwhile are worked off.
    void OdswiezanieBlokuj();
    void OdswiezanieOdblokuj();

    // AFormat: the date format, the short one when empty.
    static void PoleObowiazujeDoGetText(Field &ASender, QString &AText, bool ADisplayText, const QString &AFormat);
    void PoleTakNieGetText(Field &ASender, QString &AText, bool ADisplayText);
    void dkUmowyPozycjeStawkaGetText(Field &ASender, QString &AText, bool ADisplayText);

    void ModulRejestruj(IDbZmianyModul *AModul) override;
    void ModulWyrejestruj(IDbZmianyModul *AModul) override;

    // The changes read from the register and not yet worked off.
    TDbZmianyDane ZmianyDane() const;
    qint64 ZmianySesjaId() const { return m_zmianySesjaId; }

    // The register's event: reads the new changes, tells the listeners and
    // refreshes the records other copies changed.
    void adeZmianyAlert(const QString &AEventName);

private:
    void ZbioryUtworz();
    Fb::Query *ZapytanieUtworz(const QString &ANazwa, const QString &ASql);
    void EdycjaZbioryUtworz();
    void KryteriaUtworz();
    void OperatoryWypelnij();
    void RegulyPolPodlacz();
    void ZbioryOtworz();
    bool BazaUtworzJesliBrak();
    void PolaczenieBladPokaz(const std::exception &ABlad);

    void UmowyNowyRekord(DataSet &ADataSet);
    void UmowyPrzedZapisem(DataSet &ADataSet);
    void PozycjeNowyRekord(DataSet &ADataSet);
    void PozycjePrzedZapisem(DataSet &ADataSet);
    void WarunkiNowyRekord(DataSet &ADataSet);
    void PrzewoznicyNowyRekord(DataSet &ADataSet);
    void PrzewoznicyPrzedZapisem(DataSet &ADataSet);
    void PoPrzygotowaniuPol(DataSet &ADataSet, TPmDaneKryteriow *AKryteria);

    void UmowyBladZapisu(Fb::Query &AQuery, const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie,
                         Fb::UpdateAction &AAkcja);
    void PozycjeBladZapisu(Fb::Query &AQuery, const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie,
                           Fb::UpdateAction &AAkcja);
    void WarunkiBladZapisu(Fb::Query &AQuery, const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie,
                           Fb::UpdateAction &AAkcja);
    void SzablonyBladZapisu(Fb::Query &AQuery, const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie,
                            Fb::UpdateAction &AAkcja);
    void PrzewoznicyBladZapisu(Fb::Query &AQuery, const Fb::EFbError &ABlad, Fb::UpdateRequest AZadanie,
                               Fb::UpdateAction &AAkcja);

    void Edycja(Fb::Query *ADataSet, TKlasaOknaEdycji AKlasaOknaEdycji, const QString &ATytul,
                const std::function<void()> &ARekordPrzygotuj);
    void OknoEdycjiZapisz(DataSet &ADataSet);
    void ZmianyZatwierdzIOdswiez(Fb::Query *ADataSet);
    void ZmianyOdrzuc(Fb::Query *ADataSet);
    Fb::Transaction &Transakcja() const;

    void ZmianyOdczytaj();
    void ZmianyPowiadom();
    void ZmianyOdswiez();
    Fb::Query *ZbiorTabeli(const QString &ANazwa) const;
    bool RekordOdswiez(Fb::Query *ADataSet, const QString &ARekordId);

    Fb::Connection *m_adcZmiany = nullptr;
    Fb::Transaction *m_adtZmiany = nullptr;
    Fb::EventAlerter *m_adeZmiany = nullptr;
    Fb::Query *m_adqPrzewoznicy = nullptr;
    Fb::Query *m_adqJednostki = nullptr;
    Fb::Query *m_adqWaluty = nullptr;
    Fb::Query *m_adqCzynniki = nullptr;
    Fb::Query *m_adqTaryfy = nullptr;
    Fb::Query *m_adqUmowy = nullptr;
    Fb::Query *m_adqPozycje = nullptr;
    Fb::Query *m_adqWarunki = nullptr;
    Fb::Query *m_adqSzablony = nullptr;
    Fb::Query *m_adqZmiany = nullptr;
    Fb::Query *m_adspDaneZmian = nullptr;
    MemTable *m_vtOperatory = nullptr;
    DataSource *m_dsUmowy = nullptr;
    DataSource *m_dsPozycje = nullptr;
    TPmDaneKryteriow *m_dkUmowy = nullptr;
    TPmDaneKryteriow *m_dkUmowyPozycje = nullptr;
    TPmDaneKryteriow *m_dkUmowyWarunki = nullptr;
    TPmDaneKryteriow *m_dkPrzewoznicy = nullptr;
    TPmDaneKryteriow *m_dkTaryfy = nullptr;
    TPmDaneKryteriow *m_dkSzablony = nullptr;

    TfSzablonEdycja *m_oknoEdycja = nullptr;
    TDbZmianyDane m_zmianyDane;
    // Everything runs on the main thread: the locks only keep a listener
    // that re-enters (a modal dialog inside ZmianyPrzetworz) from walking
    // lists that are being changed under it.
    mutable QRecursiveMutex m_zmianyDaneSemafor;
    QList<IDbZmianyModul *> m_zmianyModuly;
    QRecursiveMutex m_zmianyModulySemafor;
    int m_zmianyOstatniId = 0;
    qint64 m_zmianySesjaId = 0;
    bool m_zmianyOdswiezanie = false;
    QString m_przewoznikUsuwany;
    // The end of the validity whose empty value is the open end, by dataset.
    QHash<const DataSet *, QString> m_polaOtwartegoKonca;
};

// The program-wide contracts module; set while one exists.
extern TdmUmowy *dmUmowy;
