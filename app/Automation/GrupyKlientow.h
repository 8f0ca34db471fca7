#pragma once

#include "Db/DbTypes.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class TDaneWagonu;
class TDMWagonyDane;
class TFrWagonyGrid;

// What a client does with the positions.
enum TAutoOperacje { aoBrak, aoOdczyt, aoDodanie, aoZmiana, aoZapis, aoUsuwanie, aoCzyszczenie };

// Why a client's operation cannot start during an operation of its own
// (AInny empty) or of the client AInny; empty when it can start.
QString OperacjaZakazana(TAutoOperacje ABiezaca, TAutoOperacje ANowa, const QString &AInny = {});

// The positions as the automation clients read and change them, each client
// known by its name on the bus. A client reads and edits through a row
// object of its own, which its Dodaj, Zmien and Pobierz fill anew.
//
// One client at a time edits (from its Dodaj or Zmien to its Zapisz) or
// deletes: meanwhile the others only read, and are told who edits. A store
// refused for the client's values keeps the edit for correction, and still
// holds the others off; the client itself may go on with any operation,
// giving the edit up. An edit of Zmien is held by its position, not by its
// number: a store after the position was deleted is refused and gives the
// edit up. Only what the client wrote into its row object is stored.
class TGrupyKlientow
{
public:
    // AGrupy: the positions grid of the calculation window, opened when none is.
    explicit TGrupyKlientow(std::function<TFrWagonyGrid &()> AGrupy);
    ~TGrupyKlientow();

    TDaneWagonu &Dodaj(const QString &AKlient);
    TDaneWagonu &Zmien(const QString &AKlient, int ANumer);
    TDaneWagonu &Pobierz(const QString &AKlient, int ANumer);
    void Zapisz(const QString &AKlient, bool AZaznacz);
    void Usun(const QString &AKlient, int ANumer);
    void Wyczysc(const QString &AKlient);
    // The client's row object; nullptr before its first Dodaj, Zmien or Pobierz.
    TDaneWagonu *Element(const QString &AKlient) const;
    // The client let its row object go, or left the bus: its edit is given
    // up, and the stored position stays as it was.
    void Zwolnij(const QString &AKlient);
    // Raises when a store or deletion under way holds off the client's call
    // that changes the positions otherwise than through its row object.
    void ZmianaSprawdz(const QString &AKlient) const;
    // The change callback of the client AKlient under way (AWywolanie): a
    // store waits on it, by a client or by the user, and while the client
    // answers, the positions change no other way, as during a client's store.
    void Sprawdzanie(const QString &AKlient, const std::function<void()> &AWywolanie);

private:
    struct Klient;

    // The client's state; a new one for a client that has none yet.
    std::shared_ptr<Klient> Stan(const QString &AKlient) const;
    // Raises when the operation under way holds off the client's new one.
    void TrwajacaSprawdz(const QString &AKlient, TAutoOperacje ANowa) const;
    // Raises when the client (its state AStan) cannot begin the operation now.
    void Sprawdz(const QString &AKlient, const Klient &AStan, TAutoOperacje ANowa) const;
    // Fills a new row object of the client's (AOdczyt: the position's
    // bookmark, empty for a new one); when the reading fails, the client's
    // state and row object stay as they were.
    Klient &Wczytaj(const QString &AKlient, TAutoOperacje AOperacja,
                    const std::function<TBookmark(TDaneWagonu &)> &AOdczyt);
    // A store or a deletion of the client's under way, for the time of AZmiana.
    void Trwajaca(const QString &AKlient, TAutoOperacje AOperacja, const std::function<void()> &AZmiana);
    // A deletion of the client's, which gives up its edit.
    void Usuwanie(const QString &AKlient, TAutoOperacje AOperacja, const std::function<void()> &AUsun);
    bool PozycjaIstnieje(const Klient &AStan) const;

    std::function<TFrWagonyGrid &()> m_grupy;
    // Held by the operations under way too: a client may leave during one.
    QHash<QString, std::shared_ptr<Klient>> m_klienci;
    // The store or deletion under way (a client's callback may call in
    // meanwhile), and whose it is.
    TAutoOperacje m_trwajaca = aoBrak;
    QString m_trwajacaKlienta;
};
