#pragma once

#include "engine/uKorekty.h"

#include "Db/MemTable.h"

#include <QStringList>

#include <memory>

// An executor for tests: when its own condition holds it writes Wartosc
// into the field PoleWartosci (when named) and, when UstawWynik is set,
// makes the running result Wynik. Every run is traced in Slad() as
// "Znacznik:<correction's result on entry><running result on entry>"
// (1 or 0 each), also when its own condition fails.
class TWykonawcaTestowy : public TModyfikacjaWykonawca
{
    Q_OBJECT
    Q_PROPERTY(QString Znacznik READ Znacznik WRITE SetZnacznik)
    Q_PROPERTY(QString PoleWartosci READ PoleWartosci WRITE SetPoleWartosci)
    Q_PROPERTY(Variant Wartosc READ Wartosc WRITE SetWartosc)
    Q_PROPERTY(bool UstawWynik READ UstawWynik WRITE SetUstawWynik)
    Q_PROPERTY(bool Wynik READ Wynik WRITE SetWynik)
    Q_PROPERTY(QString Warunek READ Warunek WRITE SetWarunek)
    Q_PROPERTY(Korekty::TModyfikacjaWarunkiKontrola WarunkiKontrola READ WarunkiKontrola WRITE SetWarunkiKontrola)
    PM_DEFAULT(WarunkiKontrola, "mwkBrak")

public:
    Q_INVOKABLE explicit TWykonawcaTestowy(QObject *owner = nullptr) : TModyfikacjaWykonawca(owner) {}

    static QStringList &Slad();

    const QString &Znacznik() const { return m_znacznik; }
    void SetZnacznik(const QString &value) { m_znacznik = value; }
    const QString &PoleWartosci() const { return m_poleWartosci; }
    void SetPoleWartosci(const QString &value) { m_poleWartosci = value; }
    const Variant &Wartosc() const { return m_wartosc; }
    void SetWartosc(const Variant &value) { m_wartosc = value; }
    bool UstawWynik() const { return m_ustawWynik; }
    void SetUstawWynik(bool value) { m_ustawWynik = value; }
    bool Wynik() const { return m_wynik; }
    void SetWynik(bool value) { m_wynik = value; }

    void Wykonaj(TKorektaDane &ADane) override;

private:
    QString m_znacznik;
    QString m_poleWartosci;
    Variant m_wartosc;
    bool m_ustawWynik = false;
    bool m_wynik = false;
};

// An executor class registered for creation by name that is not among the
// executors a modification may name.
class TWykonawcaSpozaListy : public TWykonawcaTestowy
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TWykonawcaSpozaListy(QObject *owner = nullptr) : TWykonawcaTestowy(owner) {}
};

// A positions table of the fields the tests use, open with one record in
// edit: RodzajPrzewozu 0, DrogaKm 100, Masa 60, Slad empty.
std::unique_ptr<MemTable> PozycjeTestowe();

// A modification of the correction with a test executor.
TWykonawcaTestowy *DodajWykonawce(TModyfikacjaColl *AModyfikacje, const QString &AZnacznik,
                                  TModyfikacjaWarunkiKontrola AKontrola = mwkBrak);
