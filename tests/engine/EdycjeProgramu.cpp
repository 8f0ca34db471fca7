/*
 * Looks up edition classes and copies edition rate files by walking the program's tariff table
 * TabelaTaryf, and keeps a fixed list of editions (kind, symbol, class name, first and last day)
 * for tests over the shipped data. KlasaEdycji and PlikiStawekEdycjiKopiuj both filter the table
 * by kind and work through the symbol TCalcul::TaryfaSymbol gives each class. The copy hands each
 * edition's folder to PlikiStawekKopiuj. The full list is built once and shared, and the
 * one-argument overload returns a filtered copy of it.
 */
#include "EdycjeProgramu.h"
#include "TestValues.h"

#include "FolderEdycji.h"

#include "engine/uOblicz.h"

TCalculClass KlasaEdycji(TRodzajTaryfy ARodzaj, const QString &ASymbol)
{
    // Walks the table in its own order, so when two classes of the kind share a symbol the first
    // one wins.
    for (const TEdycjaTaryfy &edycja : TabelaTaryf()) {
        // Klasa is tested before TaryfaSymbol is called, so a table entry without a class is
        // passed over rather than asked for its symbol.
        if (edycja.Rodzaj == ARodzaj && edycja.Klasa && TCalcul::TaryfaSymbol(edycja.Klasa) == ASymbol)
            return edycja.Klasa;
    }
    // Reached when no entry of the kind has the symbol, including when the table is empty.
    return nullptr;
}

void PlikiStawekEdycjiKopiuj(const QString &AZrodlo, const QString &AProgram, TRodzajTaryfy ARodzaj)
{
    for (const TEdycjaTaryfy &edycja : TabelaTaryf()) {
        // One copy per edition of the kind, in table order, each into the folder named by that
        // edition's symbol; QFile::copy does not overwrite, so a symbol met twice keeps the files
        // of its first copy.
        if (edycja.Rodzaj == ARodzaj)
            PlikiStawekKopiuj(AZrodlo, AProgram, TCalcul::TaryfaSymbol(edycja.Klasa));
    }
}

const std::vector<OkresEdycji> &OkresyEdycji()
{
    // A function-local static, initialised once on first call, so the returned reference stays
    // valid for the whole run. Within each kind the periods follow each other: each starts the day
    // after the previous one of that kind ends.
    static const std::vector<OkresEdycji> okresy = {
        {rtCargo, "CGO_2006_01", "TCalculCargo", Dzien(2005, 7, 1), Dzien(2006, 1, 31)},
        {rtCargo, "CGO_2006_02", "TCalCargo200602", Dzien(2006, 2, 1), Dzien(2006, 12, 31)},
        {rtCargo, "CGO_2007_01", "TCalCargo200701", Dzien(2007, 1, 1), Dzien(2007, 6, 30)},
        {rtCargo, "CGO_2007_07", "TCalCargo200707", Dzien(2007, 7, 1), Dzien(2007, 12, 31)},
        {rtCargo, "CGO_2008_01", "TCalCargo200801", Dzien(2008, 1, 1), Dzien(2008, 8, 31)},
        {rtCargo, "CGO_2008_09", "TCalCargo200809", Dzien(2008, 9, 1), Dzien(2008, 12, 31)},
        {rtCargo, "CGO_2009_01", "TCalCargo200901", Dzien(2009, 1, 1), Dzien(2009, 12, 31)},
        {rtCargo, "CGO_2010_01", "TCalCargo201001", Dzien(2010, 1, 1), Dzien(2010, 12, 31)},
        {rtCargo, "CGO_2011_01", "TCalCargo201101", Dzien(2011, 1, 1), Dzien(2011, 12, 31)},
        {rtCargo, "CGO_2012_01", "TCalCargo201201", Dzien(2012, 1, 1), Dzien(2012, 12, 31)},
        {rtCargo, "CGO_2013_01", "TCalCargo201301", Dzien(2013, 1, 1), Dzien(2014, 12, 31)},
        {rtCargo, "CGO_2015_01", "TCalCargo201501", Dzien(2015, 1, 1), Dzien(2015, 12, 31)},
        {rtCargo, "CGO_2016_01", "TCalCargo201601", Dzien(2016, 1, 1), Dzien(2016, 12, 31)},
        {rtCargo, "CGO_2017_01", "TCalCargo201701", Dzien(2017, 1, 1), Dzien(2017, 12, 31)},
        {rtCargo, "CGO_2018_01", "TCalCargo201801", Dzien(2018, 1, 1), Dzien(2018, 12, 31)},
        {rtCargo, "CGO_2019_01", "TCalCargo201901", Dzien(2019, 1, 1), Dzien(2019, 12, 31)},
        {rtCargo, "CGO_2020_01", "TCalCargo202001", Dzien(2020, 1, 1), Dzien(2020, 12, 31)},
        {rtLHS, "LHS_2006_01", "TCalculLHS", Dzien(2005, 7, 1), Dzien(2006, 1, 31)},
        {rtLHS, "LHS_2006_02", "TCalLHS200602", Dzien(2006, 2, 1), Dzien(2007, 1, 31)},
        {rtLHS, "LHS_2007_02", "TCalLHS200702", Dzien(2007, 2, 1), Dzien(2008, 1, 31)},
        {rtLHS, "LHS_2008_02", "TCalLHS200802", Dzien(2008, 2, 1), Dzien(2009, 1, 31)},
        {rtLHS, "LHS_2009_02", "TCalLHS200902", Dzien(2009, 2, 1), Dzien(2009, 12, 31)},
        {rtLHS, "LHS_2010_01", "TCalLHS201001", Dzien(2010, 1, 1), Dzien(2010, 12, 31)},
        {rtLHS, "LHS_2011_01", "TCalLHS201101", Dzien(2011, 1, 1), Dzien(2011, 12, 31)},
        {rtLHS, "LHS_2012_01", "TCalLHS201201", Dzien(2012, 1, 1), Dzien(2012, 12, 31)},
        {rtLHS, "LHS_2013_01", "TCalLHS201301", Dzien(2013, 1, 1), Dzien(2013, 12, 31)},
        {rtLHS, "LHS_2014_01", "TCalcLHS201401", Dzien(2014, 1, 1), Dzien(2014, 12, 31)},
        {rtLHS, "LHS_2015_01", "TCalcLHS201501", Dzien(2015, 1, 1), Dzien(2015, 12, 31)},
        {rtLHS, "LHS_2016_01", "TCalcLHS201601", Dzien(2016, 1, 1), Dzien(2016, 12, 31)},
        {rtLHS, "LHS_2017_01", "TCalcLHS201701", Dzien(2017, 1, 1), Dzien(2017, 12, 31)},
        {rtLHS, "LHS_2018_01", "TCalcLHS201801", Dzien(2018, 1, 1), Dzien(2018, 12, 31)},
        {rtLHS, "LHS_2019_01", "TCalcLHS201901", Dzien(2019, 1, 1), Dzien(2019, 12, 31)},
        {rtLHS, "LHS_2020_01", "TCalcLHS202001", Dzien(2020, 1, 1), Dzien(2020, 12, 31)},
    };
    return okresy;
}

std::vector<OkresEdycji> OkresyEdycji(TRodzajTaryfy ARodzaj)
{
    std::vector<OkresEdycji> okresy;
    // Filters the shared list by value; the result is a fresh vector in table order, empty when no
    // edition has the kind.
    for (const OkresEdycji &okres : OkresyEdycji()) {
        if (okres.rodzaj == ARodzaj)
            okresy.push_back(okres);
    }
    return okresy;
}
