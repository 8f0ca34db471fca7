#pragma once

#include "Rtl/Currency.h"
#include "Rtl/Exceptions.h"
#include "Rtl/RtlTexts.h"

#include <QList>
#include <QObject>
#include <QString>

#include <algorithm>
#include <array>
#include <memory>

// The rate tables of an edition, read from the ".VAL" text files of its
// folder. A file is read whole before anything is appended, so a missing or
// malformed file (EFOpenError, EConvertError naming the file, the line and
// what was expected) leaves the list as it was. What a file gave is kept for
// the session: the file is read again only when its modification time or
// size has changed.

// Names in the rate files were written in the Mazovia code page and arrive
// through Windows-1250 as other characters; this maps them back.
QString ConvertRateName(const QString &name);
// Every "." becomes the program's decimal separator.
QString FixDecimalSeparator(const QString &text);

// The error of an entry that a rate file, cut short, does not hold: the
// file, the line where it ended and the entry's number (from 1).
EConvertError RateFileEnded(const QString &fileName, int lines, int entry);

// An owning list of rate-file entries in file order. An entry past the end of
// the list read from a file is an error of that file (EConvertError naming
// it), else of the list (EListError).
template <class T>
class TRateList
{
public:
    int Count() const { return int(m_items.size()); }
    const T &Get(int index) const { return m_items.at(CheckedIndex(index)); }
    void Put(int index, const T &item) { m_items[CheckedIndex(index)] = item; }

protected:
    int CheckedIndex(int index) const;
    // Appends the entries of a file of so many lines; the first file's list
    // is shared, not copied.
    void Append(const QList<T> &items, const QString &fileName, int lines);
    QList<T> m_items;
    QString m_fileName;
    int m_lines = 0;
};

template <class T>
void TRateList<T>::Append(const QList<T> &items, const QString &fileName, int lines)
{
    if (m_items.isEmpty())
        m_items = items;
    else
        m_items.append(items);
    m_fileName = fileName;
    m_lines = lines;
}

template <class T>
int TRateList<T>::CheckedIndex(int index) const
{
    if (index >= 0 && index < m_items.size())
        return index;
    if (m_fileName.isEmpty())
        throw EListError(RtlTexts::SListIndexError.arg(index));
    throw RateFileEnded(m_fileName, m_lines, std::max(index, 0) + 1);
}

// One named entry; the values stay text and the edition converts them.
// Line is the file's line of the values.
struct TDane
{
    QString Name;
    QString Value1;
    QString Value2;
    int Line = 0;
};

class TLDane : public TRateList<TDane>
{
public:
    // Appends the entries of a named-value file, one or two values each.
    void OdczytajZPliku(const QString &ANazwaPliku, bool ADwieWartosci);
    // The first or second value of the entry as money, the first as a whole
    // number; a value that is none is an error naming the file and the line.
    Currency Wartosc(int AIndex) const;
    Currency Wartosc2(int AIndex) const;
    int Liczba(int AIndex) const;

private:
    Currency Kwota(int AIndex, const QString &AWartosc, int AKolumna) const;
};

// One distance band: kilometres Odl1 to Odl2 and the rates of columns 1 to 4
// (Value[0] is column 1).
struct TTabela
{
    int Odl1 = 0;
    int Odl2 = 0;
    std::array<Currency, 4> Value{};
};

class TLTabela : public TRateList<TTabela>
{
public:
    void OdczytajZPliku(const QString &ANazwaPliku);
    // Column 1..4 of the first band containing the distance; 0 when none does.
    Currency OdczytajStawke(int AOdleglosc, int AKolumna) const;
};

// One indicator row: its code and the values of columns 1 to 3.
struct TWskazniki
{
    int Wskaz = 0;
    std::array<Currency, 3> Value{};
};

class TLWskazniki : public TRateList<TWskazniki>
{
public:
    void OdczytajZPliku(const QString &ANazwaPliku);
    // Column 1..3 of the first row with the code, else of the last row;
    // EListError on an empty table.
    Currency OdczytajWskaznik(int AKod, int AKolumna) const;
};

// The rate set of an edition. An edition names its rate class (a class
// reference, the meta-object of a descendant with a Q_INVOKABLE constructor)
// and creates it through Create.
class TStawki : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE TStawki() = default;

    // Creates an instance of the class and completes its construction.
    static std::unique_ptr<TStawki> Create(const QMetaObject *AKlasa);

    // Reads the rate files of the edition folder AKatalog; the base reads nothing.
    virtual void Odczytaj(const QString &AKatalog) {}

protected:
    // Runs after the constructor of the most derived class, so it may call
    // virtual functions that descendants override.
    virtual void AfterConstruction() {}
    // The file ANazwaPliku of the edition folder: the program folder + "DANE"
    // + AKatalog, every part found regardless of letter case.
    static QString PlikStawek(const QString &AKatalog, const QString &ANazwaPliku);
};

// A rate set with the bands of the whole-train discount.
class TStawkiCalopociagowe : public TStawki
{
    Q_OBJECT

public:
    int CLPIloscOsi = 0;
    int CLPMasaMin = 0;
    QList<int> CLPMasa;
    QList<Currency> CLPZnizka;

    // The number of discount bands, given by each rate set.
    virtual int CLPIloscProgow() const = 0;
    // The first mass threshold; 0 without bands.
    int CLPMasaMinTabeli() const { return CLPMasa.isEmpty() ? 0 : CLPMasa.first(); }

protected:
    void AfterConstruction() override;
};
