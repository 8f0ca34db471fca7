"""A client of the program's automation server, in another language than the
program: each command drives the server over the session bus and prints what
it read as one JSON object, which the calling test compares."""

import datetime
import json
import os
import sys

import dbus

USLUGA = "FrachtomatTT.FrachtomatTTIntf"
PROPERTIES = "org.freedesktop.DBus.Properties"
INTROSPECTABLE = "org.freedesktop.DBus.Introspectable"
# Each call is answered within this many seconds, or the test fails.
CZAS_WYWOLANIA = 20


def interfejs(nazwa):
    return "FrachtomatTT." + nazwa


class Obiekt:
    """An object of the server with its interface's members and properties."""

    def __init__(self, magistrala, sciezka, nazwa):
        self.obiekt = magistrala.get_object(USLUGA, sciezka)
        self.nazwa = interfejs(nazwa)

    def __getitem__(self, wlasciwosc):
        return self.obiekt.Get(self.nazwa, wlasciwosc, dbus_interface=PROPERTIES, timeout=CZAS_WYWOLANIA)

    def __setitem__(self, wlasciwosc, wartosc):
        self.obiekt.Set(self.nazwa, wlasciwosc, wartosc, dbus_interface=PROPERTIES, timeout=CZAS_WYWOLANIA)

    def wywolaj(self, metoda, *argumenty):
        return getattr(self.obiekt, metoda)(*argumenty, dbus_interface=self.nazwa, timeout=CZAS_WYWOLANIA)


def serwer(magistrala):
    fabryka = Obiekt(magistrala, "/", "ClassFactory")
    return Obiekt(magistrala, fabryka.wywolaj("CreateInstance"), "IFrachtomatTTIntf")


def blad(dzialanie):
    """The error reply of the call as [name, message]; None when it succeeded."""
    try:
        dzialanie()
    except dbus.DBusException as e:
        return [e.get_dbus_name(), e.get_dbus_message()]
    return None


def surowe(magistrala, obiekt, nazwa_interfejsu, metoda, sygnatura, argumenty):
    """A call of the object with the interface and arguments as given, not as
    the object's introspection says."""
    return magistrala.call_blocking(USLUGA, obiekt.obiekt.object_path, nazwa_interfejsu, metoda, sygnatura,
                                    argumenty, timeout=CZAS_WYWOLANIA)


def wlasciwosci(magistrala, obiekt, metoda, sygnatura, argumenty):
    """A call of the properties interface with the arguments as given."""
    return surowe(magistrala, obiekt, PROPERTIES, metoda, sygnatura, argumenty)


def ustawienie(obiekt, nazwa, wartosc):
    """Writing the property, as a call for blad."""
    return lambda: obiekt.__setitem__(nazwa, wartosc)


KWOTY = ("StawkaTaryfowa", "PrzewozneTaryfowe", "NaleznoscTaryfowa", "NaleznoscSprzedazna")
# Every amount a group gives.
WYNIKI = ("StawkaTaryfowa", "StawkaAkwizycyjna", "StawkaSprzedazna", "PrzewozneTaryfowe", "PrzewozneAkwizycyjne",
          "PrzewozneSprzedazne", "NaleznoscTaryfowa", "NaleznoscAkwizycyjna", "NaleznoscSprzedazna")


def dzien(rok, miesiac, dzien_miesiaca):
    """The automation date of the day."""
    return float((datetime.date(rok, miesiac, dzien_miesiaca) - datetime.date(1899, 12, 30)).days)


def pobierz(magistrala, grupy, numer, nazwy):
    """The named members of the position, read with Pobierz."""
    grupa = Obiekt(magistrala, grupy.wywolaj("Pobierz", numer), "IGrupaWagonowIntf")
    return {nazwa: grupa[nazwa] for nazwa in nazwy}


def odczytaj(magistrala, grupy, nazwy):
    """The named members of every position, read with Pobierz."""
    return [pobierz(magistrala, grupy, numer, nazwy) for numer in range(1, grupy["Ilosc"] + 1)]


def wpisz(magistrala, grupy, metoda, argumenty, wartosci, zaznacz):
    """Begins a group with the method, writes the values and saves it."""
    grupa = Obiekt(magistrala, grupy.wywolaj(metoda, *argumenty), "IGrupaWagonowIntf")
    for nazwa, wartosc in wartosci.items():
        grupa[nazwa] = wartosc
    grupy.wywolaj("Zapisz", zaznacz)


def pozycje(magistrala):
    """Enters two positions, sets their relation, calculates and reads them back."""
    glowny = serwer(magistrala)
    wynik = {}
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    wpisy = [
        ("Zmien", (1,), {"RodzajPrzewozu": 0, "MasaNetto": 20.0, "IloscWagonow": 1}),
        ("Dodaj", (), {"RodzajPrzewozu": 0, "MasaNetto": 40.0, "IloscWagonow": 2,
                       "Wagony": "FRQ_WR_PRYWATNE"}),
    ]
    for metoda, argumenty, wartosci in wpisy:
        wpisz(magistrala, grupy, metoda, argumenty, wartosci, True)
    # The relation is the selected positions'.
    grupy.wywolaj("ZaznaczWszystkie", 0)
    glowny["DataPrzewozu"] = 38628.75  # 2005-10-03 18:00
    glowny["DrogaUstalona"] = 5
    glowny["DrogaKm"] = 250
    glowny["KursEuro"] = dbus.Int64(43210)
    glowny["StacjaNadaniaId"] = 7
    for nazwa in ("DataPrzewozu", "DrogaUstalona", "DrogaKm", "KursEuro", "StacjaNadaniaId"):
        wynik[nazwa] = glowny[nazwa]
    glowny.wywolaj("Obliczaj")
    wynik["Ilosc"] = grupy["Ilosc"]
    wynik["Pozycje"] = odczytaj(magistrala, grupy, ("MasaNetto", "IloscWagonow", "Wagony") + KWOTY)
    return wynik


def bledy(magistrala):
    """Calls the server cannot serve, each with its error reply, and whether
    the server still answers afterwards."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupa = Obiekt(magistrala, "/GrupyWagonow/Element", "IGrupaWagonowIntf")
    fabryka = Obiekt(magistrala, "/", "ClassFactory")
    wynik = {
        "ZmienBrak": blad(lambda: grupy.wywolaj("Zmien", 99)),
        "GrupaPrzedPobraniem": blad(lambda: grupa["Osie"]),
        "ZlyTyp": blad(ustawienie(glowny, "DrogaKm", "daleko")),
        "ZaDuzaLiczba": blad(ustawienie(glowny, "DrogaKm", dbus.Int64(2 ** 40))),
        "NieznanaWlasnosc": blad(lambda: glowny["Odleglosc"]),
        "NieznanaMetoda": blad(lambda: glowny.wywolaj("Drukuj")),
        "TylkoDoOdczytu": blad(ustawienie(glowny, "StacjaNadaniaNazwa", "Gdzieś")),
        "ObcyObiekt": blad(lambda: fabryka.wywolaj("Release", "/FrachtomatTTIntf/999")),
        "NieznanyObiekt": blad(lambda: Obiekt(magistrala, "/nie/ma", "IFrachtomatTTIntf").wywolaj("Obliczaj")),
        "NieznanyObiektWlasnosc": blad(lambda: Obiekt(magistrala, "/nie/ma", "IFrachtomatTTIntf")["DrogaKm"]),
        "NieznanyInterfejsWlasnosci": blad(lambda: Obiekt(magistrala, glowny.obiekt.object_path, "NieMa")["DrogaKm"]),
        "NieznanyInterfejsMetody": blad(
            lambda: Obiekt(magistrala, glowny.obiekt.object_path, "NieMa").wywolaj("Obliczaj")),
        # The bus's own interfaces: introspection with an argument, one the
        # object does not have; arguments to a method that takes none.
        "IntrospectZArgumentem": blad(lambda: surowe(magistrala, glowny, INTROSPECTABLE, "Introspect", "s", ("x",))),
        "NieznanyInterfejsMagistrali": blad(
            lambda: surowe(magistrala, glowny, "org.freedesktop.DBus.NieMa", "Obliczaj", "", ())),
        "CreateInstanceZArgumentem": blad(
            lambda: surowe(magistrala, fabryka, fabryka.nazwa, "CreateInstance", "s", ("x",))),
        "SetBezWartosci": blad(lambda: wlasciwosci(magistrala, glowny, "Set", "ss", (glowny.nazwa, "DrogaKm"))),
        "GetBezNazwy": blad(lambda: wlasciwosci(magistrala, glowny, "Get", "s", (glowny.nazwa,))),
        # Names of a megabyte.
        "DlugaWlasnosc": blad(lambda: glowny["x" * 2 ** 20]),
        "DlugiInterfejs": blad(lambda: Obiekt(magistrala, glowny.obiekt.object_path, "y" * 2 ** 20)["DrogaKm"]),
        "DlugaSciezka": blad(lambda: Obiekt(magistrala, "/" + "z" * 2 ** 20, "IFrachtomatTTIntf").wywolaj("Obliczaj")),
    }
    # Introspection without arguments is still answered.
    wynik["Introspekcja"] = glowny.nazwa in surowe(magistrala, glowny, INTROSPECTABLE, "Introspect", "", ())
    glowny["DataPrzewozu"] = 38628.0  # 2005-10-03: its editions carry whole trains of every kind
    grupy.wywolaj("Dodaj")
    wynik["WynikTylkoDoOdczytu"] = blad(ustawienie(grupa, "NaleznoscTaryfowa", dbus.Int64(1)))
    wynik["ZmienPodczasDodawania"] = blad(lambda: grupy.wywolaj("Zmien", 1))
    grupa["PrzesylkaCalopoc"] = 5
    wynik["PrzesylkaCalopoc"] = grupa["PrzesylkaCalopoc"]
    grupy.wywolaj("Zapisz", False)
    wynik["Ilosc"] = grupy["Ilosc"]
    return wynik


def edycja(magistrala):
    """Shows the main window, clears the fresh calculation, enters two
    positions, calculates them on a day of 2005 and moves the working date to
    2019-01-01, into the time of a contract whose condition reads the goods
    number the positions lack; what each step answered and the positions'
    charges before and after the move. No message box may stop a call, also
    not while the window shows."""
    glowny = serwer(magistrala)
    glowny.wywolaj("Wyswietl")
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    wynik = {"Wyczysc": blad(lambda: grupy.wywolaj("Wyczysc"))}
    for _ in range(2):
        wpisz(magistrala, grupy, "Dodaj", (), {"RodzajPrzewozu": 0, "MasaNetto": 20.0, "IloscWagonow": 1}, False)
    grupy.wywolaj("ZaznaczWszystkie", 0)
    glowny["DataPrzewozu"] = 38628.75
    glowny["DrogaUstalona"] = True
    glowny["DrogaKm"] = 250
    glowny["StacjaNadaniaId"] = 7
    wynik["Przed"] = odczytaj(magistrala, grupy, KWOTY)
    wynik["Zmiana"] = blad(ustawienie(glowny, "DataPrzewozu", 43466.0))
    wynik["DataPrzewozu"] = glowny["DataPrzewozu"]
    wynik["Po"] = odczytaj(magistrala, grupy, KWOTY)
    return wynik


def awaria(magistrala):
    """A position of the default carrier added and made the current one, then
    calls whose calculation fails: each answer, and whether anything was
    added."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupy.wywolaj("Dodaj")
    grupy.wywolaj("Zapisz", False)
    grupy.wywolaj("Zmien", 2)
    grupy.wywolaj("Zapisz", True)
    wynik = {"Data": blad(ustawienie(glowny, "DataPrzewozu", 43626.0))}  # 2019-06-10
    wynik["DataPrzewozu"] = glowny["DataPrzewozu"]
    wynik["Dodaj"] = blad(lambda: grupy.wywolaj("Dodaj"))
    wynik["Zapisz"] = blad(lambda: grupy.wywolaj("Zapisz", True))
    wynik["Ilosc"] = grupy["Ilosc"]
    return wynik


def odmowa(magistrala):
    """Values the server refuses, each with its answer and what stays: a
    refused position stays in edit to be corrected and saved again, or given
    up by reading it anew; a refused value of the calculation window keeps the
    old one."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupa = Obiekt(magistrala, "/GrupyWagonow/Element", "IGrupaWagonowIntf")

    def masa(numer):
        return Obiekt(magistrala, grupy.wywolaj("Pobierz", numer), "IGrupaWagonowIntf")["MasaNetto"]

    def zapisz(zaznacz):
        return blad(lambda: grupy.wywolaj("Zapisz", zaznacz))

    wynik = {}
    grupy.wywolaj("Zmien", 1)
    grupa["MasaNetto"] = 20.0
    grupy.wywolaj("Zapisz", True)
    # Corrected and saved again.
    grupy.wywolaj("Zmien", 1)
    grupa["MasaNetto"] = -5.0
    wynik["Ujemna"] = zapisz(True)
    wynik["MasaWEdycji"] = grupa["MasaNetto"]
    grupa["MasaNetto"] = 30.0
    wynik["Poprawiona"] = zapisz(True)
    wynik["MasaPoprawiona"] = masa(1)
    # Given up: the position read anew is saved as it was.
    grupy.wywolaj("Zmien", 1)
    grupa["MasaNetto"] = -5.0
    wynik["ZnowuUjemna"] = zapisz(True)
    grupy.wywolaj("Zmien", 1)
    wynik["MasaOdczytanaPonownie"] = grupa["MasaNetto"]
    wynik["Porzucona"] = zapisz(False)
    wynik["MasaPorzucona"] = masa(1)
    # An added position: refused, corrected, added once.
    grupy.wywolaj("Dodaj")
    grupa["MasaNetto"] = -1.0
    wynik["DodanaUjemna"] = zapisz(False)
    wynik["IloscPoOdmowie"] = grupy["Ilosc"]
    grupa["MasaNetto"] = 10.0
    wynik["DodanaPoprawiona"] = zapisz(False)
    wynik["IloscPoDodaniu"] = grupy["Ilosc"]
    wynik["ZapiszBezEdycji"] = zapisz(False)
    wynik["IloscNaKoniec"] = grupy["Ilosc"]
    # The calculation window's values.
    glowny["KursEuro"] = dbus.Int64(45000)
    glowny["DrogaUstalona"] = True
    glowny["DrogaKm"] = 120
    dzien = glowny["DataPrzewozu"]
    okno = {
        "KursEuroUjemny": ("KursEuro", dbus.Int64(-45000)),
        "KursEuroNajwiekszy": ("KursEuro", dbus.Int64(2 ** 63 - 1)),
        "KursEuroZaDuzy": ("KursEuro", dbus.Int64(10000000)),
        "DrogaKmUjemna": ("DrogaKm", -1),
        "DrogaKmZaDuza": ("DrogaKm", 10000),
        "DataNieLiczba": ("DataPrzewozu", float("nan")),
        "DataZaPozna": ("DataPrzewozu", 1e300),
        "DataZaWczesna": ("DataPrzewozu", -1e6),
    }
    for przypadek, (nazwa, wartosc) in okno.items():
        wynik[przypadek] = blad(ustawienie(glowny, nazwa, wartosc))
    wynik["KursEuro"] = glowny["KursEuro"]
    wynik["DrogaKm"] = glowny["DrogaKm"]
    wynik["DataBezZmian"] = glowny["DataPrzewozu"] == dzien
    # The position's members.
    grupy.wywolaj("Zmien", 1)
    pozycja = {
        "MasaNieLiczba": ("MasaNetto", float("nan")),
        "RazemMasaNieskonczona": ("RazemMasa", float("inf")),
        "RodzajZmianyMasy": ("RodzajZmianyMasy", 3),
        "Waluta": ("Waluta", 2),
        "RodzajGrupyPrzewozu": ("RodzajGrupyPrzewozu", -1),
        # What the calculation cannot use.
        "RodzajPrzewozuNieznany": ("RodzajPrzewozu", 999),
        "WagonyNieznane": ("Wagony", "NO_SUCH_KIND"),
        "FormulaBledna": ("ZnAkwizycyjna", "abc%("),
        "FormulaDodatkowaBledna": ("OpDodatkowe", "+5x"),
        "FormulaBezWyniku": ("ZnPodstawowa", "1/0"),
        # What it can.
        "WagonyPrywatne": ("Wagony", "FRQ_WR_PRYWATNE"),
        "FormulaPoprawna": ("ZnSprzedazna", "-10%+5"),
    }
    for przypadek, (nazwa, wartosc) in pozycja.items():
        wynik[przypadek] = blad(ustawienie(grupa, nazwa, wartosc))
    for nazwa in ("MasaNetto", "RodzajPrzewozu", "Wagony", "ZnAkwizycyjna", "OpDodatkowe", "ZnPodstawowa"):
        wynik[nazwa + "Pozycji"] = grupa[nazwa]
    wynik["ZapisPozycji"] = zapisz(False)
    wynik["KolumnaZaznacz"] = blad(lambda: grupy.wywolaj("Zaznacz", 1, 1, 999))
    wynik["KolumnaZaznaczWszystkie"] = blad(lambda: grupy.wywolaj("ZaznaczWszystkie", -7))
    wynik["DomyslnaFormula"] = blad(lambda: grupy.wywolaj("SetDomZnAkwizycyjna", "abc%("))
    return wynik


# The formulas the calculation evaluates; the whole-train discount's it
# writes itself.
FORMULY_OBLICZANE = ("ZnPodstawowa", "ZnAkwizycyjna", "ZnSprzedazna", "OpDodatkowe")
FORMULY = FORMULY_OBLICZANE + ("ZnCalopociagowa",)
WYNIK_POZA_ZAKRESEM = "+999999999*999999999"


def zakres(magistrala):
    """Formulas whose numbers no amount of the calculation holds, written to
    each formula member: each answer and what the group keeps; formulas
    whose result no amount holds, written and stored; then stores refused,
    after each of which the session reads, a second instance reads, and the
    calculation is cleared."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupa = Obiekt(magistrala, "/GrupyWagonow/Element", "IGrupaWagonowIntf")

    def zapisz(zaznacz):
        return blad(lambda: grupy.wywolaj("Zapisz", zaznacz))

    def zapisana(czlon, formula):
        """The answers to the formula written into the first position, to its
        store, and to the store of the member corrected to no formula."""
        grupy.wywolaj("Zmien", 1)
        odpowiedzi = [blad(ustawienie(grupa, czlon, formula)), zapisz(True)]
        grupa[czlon] = ""
        return odpowiedzi + [zapisz(True)]

    def odmowa(metoda, *argumenty):
        """Begins a group with a mass the position refuses: the refused store
        (or the refused beginning)."""
        poczatek = blad(lambda: grupy.wywolaj(metoda, *argumenty))
        if poczatek:
            return poczatek
        grupa["MasaNetto"] = -5.0
        return zapisz(True)

    wynik = {}
    grupy.wywolaj("Zmien", 1)
    for czlon in FORMULY:
        wynik[czlon] = [blad(ustawienie(grupa, czlon, wartosc))
                        for wartosc in ("1e999", "99999999999999999", "+1e30", "-10%*1e12", "+999999999,995")]
        wynik[czlon + "Pozycji"] = grupa[czlon]
    # A formula longer than the position holds, also as the default of new
    # groups: 10 000 characters.
    dluga = "+1" * 5000
    wynik["Dluga"] = blad(ustawienie(grupa, "ZnPodstawowa", dluga))
    wynik["DlugaPozycji"] = len(grupa["ZnPodstawowa"])
    wynik["DlugaDomyslna"] = blad(lambda: grupy.wywolaj("SetDomZnPodstawowa", dluga))
    wynik["Najwieksza"] = blad(ustawienie(grupa, "ZnSprzedazna", "-10%+999999999,99"))
    wynik["ZapiszNajwieksza"] = zapisz(False)
    wynik["ZnSprzedaznaZapisana"] = pobierz(magistrala, grupy, 1, ("ZnSprzedazna",))["ZnSprzedazna"]
    # Numbers in range whose result no amount holds: written, refused when
    # stored; a long formula quoted in short.
    for czlon in FORMULY_OBLICZANE:
        wynik[czlon + "Wynik"] = zapisana(czlon, WYNIK_POZA_ZAKRESEM)
    wynik["DlugaWynik"] = zapisana("ZnAkwizycyjna", WYNIK_POZA_ZAKRESEM + "+1" * 50)
    # A refused store holds its client up in nothing: given up by reading,
    # its second instance's reading, clearing.
    wynik["ZmienOdmowa"] = odmowa("Zmien", 1)
    wynik["ZmienOdmowaBezZaznaczenia"] = zapisz(False)
    wynik["Pobierz"] = blad(lambda: grupy.wywolaj("Pobierz", 1))
    wynik["MasaPobrana"] = grupa["MasaNetto"]
    wynik["ZapiszPoPobraniu"] = zapisz(False)
    wynik["DodajOdmowa"] = odmowa("Dodaj")
    drugie = Obiekt(magistrala, serwer(magistrala)["GrupyWagonow"], "IGrupyWagonowIntf")
    wynik["PobierzDrugiej"] = blad(lambda: drugie.wywolaj("Pobierz", 1))
    wynik["DodajOdmowaPonownie"] = odmowa("Dodaj")
    wynik["Wyczysc"] = blad(lambda: grupy.wywolaj("Wyczysc"))
    wynik["Ilosc"] = grupy["Ilosc"]
    return wynik


# What a client reads of the first group after its store was refused.
CZLONY_ODRZUCONEJ = ("ZnPodstawowa", "NaleznoscTaryfowa", "StawkaUzytNaToneNalezSprzed")


def odrzucona(magistrala):
    """On 2020-06-15 over a route of 100 km fixed, a first group of 40 t of
    kind 0, sold at a rate per tonne below the acquisition's, and a second
    of 20 t, the current one; the first then given a base formula whose
    result no amount holds and stored: the first group as read before, the
    answer to the store, and the first group as read then."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupa = Obiekt(magistrala, "/GrupyWagonow/Element", "IGrupaWagonowIntf")
    glowny["DataPrzewozu"] = dzien(2020, 6, 15)
    glowny["DrogaUstalona"] = True
    glowny["DrogaKm"] = 100
    wpisz(magistrala, grupy, "Zmien", (1,),
          {"RodzajPrzewozu": 0, "MasaNetto": 40.0, "StawkaUzytNaToneNalezSprzed": dbus.Int64(100)}, True)
    wpisz(magistrala, grupy, "Dodaj", (), {"RodzajPrzewozu": 0, "MasaNetto": 20.0}, True)
    wynik = {"Przed": pobierz(magistrala, grupy, 1, CZLONY_ODRZUCONEJ)}
    grupy.wywolaj("Zmien", 1)
    grupa["ZnPodstawowa"] = WYNIK_POZA_ZAKRESEM
    wynik["Zapisz"] = blad(lambda: grupy.wywolaj("Zapisz", True))
    wynik["Pobierz"] = pobierz(magistrala, grupy, 1, CZLONY_ODRZUCONEJ)
    return wynik


def po_odrzuceniu(magistrala):
    """A second client after the first group's store was refused: the group
    as Pobierz and Zmien read it, the answers to storing that edit
    unchanged, to Obliczaj and to the date moved to 2019-06-15, and every
    group afterwards."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupa = Obiekt(magistrala, "/GrupyWagonow/Element", "IGrupaWagonowIntf")
    wynik = {"Pobierz": pobierz(magistrala, grupy, 1, CZLONY_ODRZUCONEJ)}
    grupy.wywolaj("Zmien", 1)
    wynik["Zmien"] = {nazwa: grupa[nazwa] for nazwa in CZLONY_ODRZUCONEJ}
    wynik["ZapiszBezZmian"] = blad(lambda: grupy.wywolaj("Zapisz", False))
    wynik["Obliczaj"] = blad(lambda: glowny.wywolaj("Obliczaj"))
    wynik["Data"] = blad(ustawienie(glowny, "DataPrzewozu", dzien(2019, 6, 15)))
    wynik["DataPrzewozu"] = glowny["DataPrzewozu"]
    wynik["Po"] = odczytaj(magistrala, grupy, CZLONY_ODRZUCONEJ)
    return wynik


def usun(magistrala):
    """Deletes a selected position, then one of all selected: each answer
    and whether positions can be added and deleted afterwards."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")

    def dodaj():
        grupy.wywolaj("Dodaj")
        grupy.wywolaj("Zapisz", True)

    for _ in range(3):
        dodaj()
    grupy.wywolaj("Zaznacz", 1, 2, 0)
    wynik = {"UsunZaznaczona": blad(lambda: grupy.wywolaj("Usun", 1))}
    wynik["IloscPoUsunieciu"] = grupy["Ilosc"]
    wynik["DodajPoUsunieciu"] = blad(dodaj)
    wynik["UsunPoUsunieciu"] = blad(lambda: grupy.wywolaj("Usun", 1))
    grupy.wywolaj("ZaznaczWszystkie", 0)
    wynik["UsunZeWszystkich"] = blad(lambda: grupy.wywolaj("Usun", 2))
    wynik["DodajNaKoniec"] = blad(dodaj)
    wynik["IloscNaKoniec"] = grupy["Ilosc"]
    return wynik


def korekty(magistrala):
    """A group of private wagons on 2009-06-15 over a route of 100 km fixed
    with the carrier: its amounts as saved, and after Obliczaj."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    glowny["DataPrzewozu"] = dzien(2009, 6, 15)
    glowny["DrogaUstalona"] = True
    glowny["DrogaKm"] = 100
    wpisz(magistrala, grupy, "Zmien", (1,), {"RodzajPrzewozu": 7, "Wagony": "FRQ_WR_PRYWATNE"}, True)
    wynik = {"Zapisane": pobierz(magistrala, grupy, 1, WYNIKI)}
    glowny.wywolaj("Obliczaj")
    wynik["Obliczone"] = pobierz(magistrala, grupy, 1, WYNIKI)
    return wynik


def droga(magistrala):
    """The consignment's route written once, then the same group entered on
    the first position and added twice: each position's tariff charge and
    the route read afterwards."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    glowny["DataPrzewozu"] = dzien(2009, 6, 15)
    glowny["DrogaUstalona"] = True
    glowny["DrogaKm"] = 100
    wartosci = {"RodzajPrzewozu": 0, "MasaNetto": 20.0}
    wpisz(magistrala, grupy, "Zmien", (1,), wartosci, False)
    wpisz(magistrala, grupy, "Dodaj", (), wartosci, False)
    wpisz(magistrala, grupy, "Dodaj", (), wartosci, True)
    return {"Pozycje": odczytaj(magistrala, grupy, ("NaleznoscTaryfowa",)),
            "DrogaUstalona": glowny["DrogaUstalona"], "DrogaKm": glowny["DrogaKm"]}


def rodzaje(magistrala, przypadki):
    """A group of 40 t for each case (kind of carriage, kind of wagons) added
    after the route the calculation has: each group's amounts as saved, then
    every position's after Obliczaj."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    zapisane = []
    for rodzaj, wagony in przypadki:
        wpisz(magistrala, grupy, "Dodaj", (), {"RodzajPrzewozu": rodzaj, "Wagony": wagony, "MasaNetto": 40.0}, True)
        zapisane.append(pobierz(magistrala, grupy, grupy["Ilosc"], WYNIKI))
    glowny.wywolaj("Obliczaj")
    return {"Zapisane": zapisane, "Obliczone": odczytaj(magistrala, grupy, WYNIKI)}


def grupy_na_trasie(magistrala, glowny, grupy, przypadek, km):
    """A new calculation on the case's date over a route of km fixed: groups
    of 40 t of the case's kinds of carriage, the first one written into the
    current position."""
    grupy.wywolaj("Wyczysc")
    glowny["DataPrzewozu"] = dzien(*przypadek["data"])
    glowny["DrogaUstalona"] = True
    glowny["DrogaKm"] = km
    for numer, rodzaj in enumerate(przypadek["rodzaje"]):
        metoda, argumenty = ("Zmien", (1,)) if numer == 0 else ("Dodaj", ())
        wpisz(magistrala, grupy, metoda, argumenty, {"RodzajPrzewozu": rodzaj, "MasaNetto": 40.0}, False)


def zaznaczenie(magistrala, przypadek):
    """Groups of 40 t of the case's kinds of carriage on its date over a route
    of 100 km fixed, the date then moved to the case's new one: once with no
    selection and once for each selection of the case ("wszystkie" or the
    range [od, do]); each time every position's kind, currency and amounts
    after the move."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    wynik = {}
    for zaznacz in [None] + przypadek["zaznacz"]:
        grupy_na_trasie(magistrala, glowny, grupy, przypadek, 100)
        if zaznacz == "wszystkie":
            grupy.wywolaj("ZaznaczWszystkie", 0)
        elif zaznacz is not None:
            grupy.wywolaj("Zaznacz", zaznacz[0], zaznacz[1], 0)
        glowny["DataPrzewozu"] = dzien(*przypadek["nowa"])
        wynik[json.dumps(zaznacz)] = odczytaj(magistrala, grupy, ("RodzajPrzewozu", "Waluta") + WYNIKI)
    return wynik


def wycofane(magistrala, daty):
    """On each date, over a route of 100 km fixed, the first group given each
    kind of carriage of 0 to 20 and 999 and saved: for each the answer to the
    kind, the kind the group holds then, and the saved position's kind and
    tariff due charge."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupa = Obiekt(magistrala, "/GrupyWagonow/Element", "IGrupaWagonowIntf")
    glowny["DrogaUstalona"] = True
    glowny["DrogaKm"] = 100
    wynik = {}
    for data in daty:
        glowny["DataPrzewozu"] = dzien(*data)
        rodzaje = {}
        for rodzaj in list(range(21)) + [999]:
            grupy.wywolaj("Zmien", 1)
            odpowiedz = blad(ustawienie(grupa, "RodzajPrzewozu", rodzaj))
            grupa["MasaNetto"] = 40.0
            rodzaje[rodzaj] = {"Odpowiedz": odpowiedz, "Grupa": grupa["RodzajPrzewozu"]}
            grupy.wywolaj("Zapisz", False)
            rodzaje[rodzaj].update(pobierz(magistrala, grupy, 1, ("RodzajPrzewozu", "NaleznoscTaryfowa")))
        wynik["-".join(map(str, data))] = rodzaje
    return wynik


def brakujacy(magistrala, przypadek):
    """Groups of 40 t of the case's kinds of carriage on its date over a route
    of 300 km fixed, the date then moved to the case's new one: every
    position's kind, currency and amounts before the move, after it, after
    Obliczaj and after a route of 500 km."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupy_na_trasie(magistrala, glowny, grupy, przypadek, 300)
    nazwy = ("RodzajPrzewozu", "Waluta") + WYNIKI
    wynik = {"Przed": odczytaj(magistrala, grupy, nazwy)}
    glowny["DataPrzewozu"] = dzien(*przypadek["nowa"])
    wynik["Po"] = odczytaj(magistrala, grupy, nazwy)
    glowny.wywolaj("Obliczaj")
    wynik["Obliczaj"] = odczytaj(magistrala, grupy, nazwy)
    glowny["DrogaKm"] = 500
    wynik["DrogaKm"] = odczytaj(magistrala, grupy, nazwy)
    return wynik


def na_trasie(magistrala, przypadek):
    """Groups of 40 t of the case's kinds of carriage on its date over a route
    of 300 km fixed: every position's kind, currency and amounts."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupy_na_trasie(magistrala, glowny, grupy, przypadek, 300)
    return {"Pozycje": odczytaj(magistrala, grupy, ("RodzajPrzewozu", "Waluta") + WYNIKI)}


def odczyt(magistrala):
    """Every position's kind, currency and amounts as they are, and after
    Obliczaj."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    nazwy = ("RodzajPrzewozu", "Waluta") + WYNIKI
    wynik = {"Pozycje": odczytaj(magistrala, grupy, nazwy)}
    glowny.wywolaj("Obliczaj")
    wynik["Obliczaj"] = odczytaj(magistrala, grupy, nazwy)
    return wynik


def obsluguj(magistrala, klasa, ustaw):
    """Exports the client's callback object of the class, hands its path to
    the server (ustaw), says it is ready and serves the server's calls until
    half a second after one (a minute at most)."""
    from gi.repository import GLib

    petla = GLib.MainLoop()
    obiekt = klasa(magistrala, "/Klient")
    obiekt.wywolano = lambda: GLib.timeout_add(500, petla.quit)
    ustaw(dbus.ObjectPath("/Klient"))
    print("gotowy", flush=True)
    GLib.timeout_add_seconds(60, petla.quit)
    petla.run()


def zamknij(magistrala, odpowiedz):
    """A close handler that answers as asked; prints what the server called."""
    import dbus.service

    wywolania = []

    class Zamykanie(dbus.service.Object):
        @dbus.service.method(interfejs("IFrachtomatZamknijCallbackIntf"))
        def Zamknij(self):
            wywolania.append("Zamknij")
            self.wywolano()
            if odpowiedz == "blad":
                raise dbus.DBusException("Klient odmawia.", name="Klient.Error.Odmowa")

        @dbus.service.method(interfejs("IFrachtomatZamknijCallbackIntf"))
        def ZamknijIZapisz(self):
            wywolania.append("ZamknijIZapisz")
            self.wywolano()

    glowny = serwer(magistrala)
    obsluguj(magistrala, Zamykanie, lambda sciezka: glowny.wywolaj("SetZamknijCallbackIntf", sciezka))
    return {"Wywolania": wywolania}


def zmiana(magistrala, zwloka):
    """A change callback that reads the position it is given, sets its sales
    discount and answers after the delay (seconds); prints what it read."""
    import time

    import dbus.service

    odczyty = []

    class Zmiana(dbus.service.Object):
        @dbus.service.method(interfejs("IGrWagZmianaDanychCallBackIntf"), in_signature="o")
        def ZmianaDanych(self, sciezka):
            pozycja = Obiekt(magistrala, sciezka, "IGrupaWagonowIntf")
            odczyty.append({"Sciezka": str(sciezka), "IloscWagonow": pozycja["IloscWagonow"]})
            pozycja["ZnSprzedazna"] = "-5%"
            time.sleep(zwloka)
            self.wywolano()

    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    obsluguj(magistrala, Zmiana, lambda sciezka: grupy.wywolaj("SetZmianaDanychCallbackIntf", sciezka))
    return {"Odczyty": odczyty}


def brak_obiektu(magistrala):
    """Hands the server a change callback at a path where the client has no
    object; serves the bus until the server called there (the bus library
    answers that call) and half a second more."""
    from gi.repository import GLib

    petla = GLib.MainLoop()

    def wywolanie(_polaczenie, wiadomosc):
        if wiadomosc.get_path() == "/nie/ma":
            GLib.timeout_add(500, petla.quit)
        return NotImplemented  # not handled here: the library answers

    magistrala.add_message_filter(wywolanie)
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupy.wywolaj("SetZmianaDanychCallbackIntf", dbus.ObjectPath("/nie/ma"))
    print("gotowy", flush=True)
    GLib.timeout_add_seconds(60, petla.quit)
    petla.run()
    return {}


def okno(magistrala):
    """Shows the program's main window and hides it again."""
    glowny = serwer(magistrala)
    glowny.wywolaj("Wyswietl")
    glowny.wywolaj("Schowaj")
    return {}


def zwykle(wartosc):
    """The value with D-Bus's Booleans as JSON's (they are integers in Python)."""
    if isinstance(wartosc, dbus.Boolean):
        return bool(wartosc)
    if isinstance(wartosc, dict):
        return {klucz: zwykle(w) for klucz, w in wartosc.items()}
    if isinstance(wartosc, list):
        return [zwykle(w) for w in wartosc]
    return wartosc


def main():
    polecenie = sys.argv[1]
    if polecenie in ("zamknij", "zmiana", "brakobiektu"):
        from dbus.mainloop.glib import DBusGMainLoop
        DBusGMainLoop(set_as_default=True)
    magistrala = dbus.SessionBus()
    if polecenie == "pozycje":
        wynik = pozycje(magistrala)
    elif polecenie == "bledy":
        wynik = bledy(magistrala)
    elif polecenie == "zmiana":
        wynik = zmiana(magistrala, float(sys.argv[2]))
    elif polecenie == "okno":
        wynik = okno(magistrala)
    elif polecenie == "brakobiektu":
        wynik = brak_obiektu(magistrala)
    elif polecenie == "rodzaje":
        wynik = rodzaje(magistrala, json.loads(sys.argv[2]))
    elif polecenie == "wycofane":
        wynik = wycofane(magistrala, json.loads(sys.argv[2]))
    elif polecenie == "zaznaczenie":
        wynik = zaznaczenie(magistrala, json.loads(sys.argv[2]))
    elif polecenie == "brakujacy":
        wynik = brakujacy(magistrala, json.loads(sys.argv[2]))
    elif polecenie == "na_trasie":
        wynik = na_trasie(magistrala, json.loads(sys.argv[2]))
    elif polecenie in ("edycja", "awaria", "odmowa", "zakres", "odrzucona", "po_odrzuceniu", "usun", "korekty",
                       "droga", "odczyt"):
        wynik = globals()[polecenie](magistrala)
    else:
        wynik = zamknij(magistrala, sys.argv[2])
    print(json.dumps(zwykle(wynik), ensure_ascii=False), flush=True)
    # The answer to the server's last callback goes out before the client does.
    magistrala.flush()
    os._exit(0)


if __name__ == "__main__":
    main()
