#pragma once

#include "Calculation/uDMWagonyDane.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class MemTable;

// The question about the template's positions of a kind that the current
// edition excludes: the kind, its substitute, its description and how
// many positions have it.
enum TRodzajWylaczonyOdpowiedz { rwZastap, rwPomin, rwAnuluj };
using TRodzajWylaczonyPytanie =
    std::function<TRodzajWylaczonyOdpowiedz(int AIdWylaczony, int AIdZastepczy, const QString &AOpis, int AIlosc)>;

// The question about positions that the current edition does not know:
// how many current positions there are and whether the template is added
// to them.
enum TSzablonOdczytOdpowiedz { soZmienTaryfe, soZmienTaryfeUsunPozycje, soDodaj, soAnuluj };
using TSzablonOdczytPytanie = std::function<TSzablonOdczytOdpowiedz(int APozycjeIlosc, bool APozycjeDodaj)>;

// A template position of a kind the current edition excludes: the kind,
// its substitute, its description and the position's record number.
struct TRodzajPrzewozuDane
{
    int IdWylaczony = 0;
    int IdZastepczy = 0;
    QString Opis;
    int Pozycja = 0;
};

// The positions of a calculation as a template: the memory table's stream.
QByteArray SzablonZapisz(const MemTable &APozycje);

// Reads a template into a calculation: added to its positions or replacing
// them, after the kinds of carriage were checked against the current
// edition. A stream that is not a template, or is damaged, raises before
// anything changes; an answer "Anuluj" leaves the positions as they were.
class TDaneSzablonyOdczyt
{
public:
    TDaneSzablonyOdczyt(TRodzajWylaczonyPytanie AAkcjaRodzajWylaczony, TSzablonOdczytPytanie AAkcjaOdczyt);

    // Whether the template was read.
    bool Wykonaj(const QByteArray &ASzablon, TDMWagonyDane &ADane, bool APozycjeDodaj);

private:
    // False when the user gave up.
    bool RodzajePrzewozuSprawdz(MemTable &ASzablon, TDMWagonyDane &ADane, bool &APozycjeDodaj);
    bool RodzajeWylaczoneObsluz(MemTable &ASzablon, QList<TRodzajPrzewozuDane> AWylaczone);
    void PozycjeDolacz(MemTable &ASzablon, TDMWagonyDane &ADane, bool APozycjeDodaj);

    TRodzajWylaczonyPytanie m_akcjaRodzajWylaczony;
    TSzablonOdczytPytanie m_akcjaOdczyt;
};
