"""A client of the program's automation server, in another language than the
program: each command drives the server over the session bus and prints what
it read as one JSON object, which the calling test compares."""

import json
import os
import sys

import dbus

USLUGA = "FrachtomatTT.FrachtomatTTIntf"
PROPERTIES = "org.freedesktop.DBus.Properties"


def interfejs(nazwa):
    return "FrachtomatTT." + nazwa


class Obiekt:
    """An object of the server with its interface's members and properties."""

    def __init__(self, magistrala, sciezka, nazwa):
        self.obiekt = magistrala.get_object(USLUGA, sciezka)
        self.nazwa = interfejs(nazwa)

    def __getitem__(self, wlasciwosc):
        return self.obiekt.Get(self.nazwa, wlasciwosc, dbus_interface=PROPERTIES)

    def __setitem__(self, wlasciwosc, wartosc):
        self.obiekt.Set(self.nazwa, wlasciwosc, wartosc, dbus_interface=PROPERTIES)

    def wywolaj(self, metoda, *argumenty):
        return getattr(self.obiekt, metoda)(*argumenty, dbus_interface=self.nazwa)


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
        grupa = Obiekt(magistrala, grupy.wywolaj(metoda, *argumenty), "IGrupaWagonowIntf")
        for nazwa, wartosc in wartosci.items():
            grupa[nazwa] = wartosc
        grupy.wywolaj("Zapisz", True)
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
    wynik["Pozycje"] = []
    for numer in range(1, grupy["Ilosc"] + 1):
        grupa = Obiekt(magistrala, grupy.wywolaj("Pobierz", numer), "IGrupaWagonowIntf")
        wynik["Pozycje"].append({nazwa: grupa[nazwa] for nazwa in (
            "MasaNetto", "IloscWagonow", "Wagony", "StawkaTaryfowa",
            "PrzewozneTaryfowe", "NaleznoscTaryfowa", "NaleznoscSprzedazna")})
    return wynik


def bledy(magistrala):
    """Calls the server cannot serve, each with its error reply, and whether
    the server still answers afterwards."""
    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    grupa = Obiekt(magistrala, "/GrupyWagonow/Element", "IGrupaWagonowIntf")
    fabryka = Obiekt(magistrala, "/", "ClassFactory")

    def ustaw(obiekt, nazwa, wartosc):
        return lambda: obiekt.__setitem__(nazwa, wartosc)

    wynik = {
        "ZmienBrak": blad(lambda: grupy.wywolaj("Zmien", 99)),
        "GrupaPrzedPobraniem": blad(lambda: grupa["Osie"]),
        "ZlyTyp": blad(ustaw(glowny, "DrogaKm", "daleko")),
        "ZaDuzaLiczba": blad(ustaw(glowny, "DrogaKm", dbus.Int64(2 ** 40))),
        "NieznanaWlasnosc": blad(lambda: glowny["Odleglosc"]),
        "NieznanaMetoda": blad(lambda: glowny.wywolaj("Drukuj")),
        "TylkoDoOdczytu": blad(ustaw(glowny, "StacjaNadaniaNazwa", "Gdzieś")),
        "ObcyObiekt": blad(lambda: fabryka.wywolaj("Release", "/FrachtomatTTIntf/999")),
    }
    grupy.wywolaj("Dodaj")
    wynik["WynikTylkoDoOdczytu"] = blad(ustaw(grupa, "NaleznoscTaryfowa", dbus.Int64(1)))
    wynik["ZmienPodczasDodawania"] = blad(lambda: grupy.wywolaj("Zmien", 1))
    grupa["PrzesylkaCalopoc"] = 5
    wynik["PrzesylkaCalopoc"] = grupa["PrzesylkaCalopoc"]
    grupy.wywolaj("Zapisz", False)
    wynik["Ilosc"] = grupy["Ilosc"]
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
            pozycja["ZnSprzedazna"] = "S-5"
            time.sleep(zwloka)
            self.wywolano()

    glowny = serwer(magistrala)
    grupy = Obiekt(magistrala, glowny["GrupyWagonow"], "IGrupyWagonowIntf")
    obsluguj(magistrala, Zmiana, lambda sciezka: grupy.wywolaj("SetZmianaDanychCallbackIntf", sciezka))
    return {"Odczyty": odczyty}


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
    if polecenie in ("zamknij", "zmiana"):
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
    else:
        wynik = zamknij(magistrala, sys.argv[2])
    print(json.dumps(zwykle(wynik), ensure_ascii=False), flush=True)
    # The answer to the server's last callback goes out before the client does.
    magistrala.flush()
    os._exit(0)


if __name__ == "__main__":
    main()
