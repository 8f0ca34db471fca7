"""Several clients of the program's automation server at once, in another
language than the program, each on a bus connection of its own as separate
programs would be (A and B), and the user, whom the calling test plays: a
line "krok" asks the test for the user's next step, and the empty line the
test answers tells that it was taken. Each command prints what the clients
got as one JSON object, with the clients' names on the bus under "A" and
"B", which the server's messages name them by.

strony.py <command> [<case>]"""

import json
import os
import sys
import time

import dbus
import dbus.service

import klient as k

# The groups a calculation starts with, by their net masses.
MASY = (30.0, 25.0, 40.0)


class Klient:
    """A client: a connection of its own to the session bus, its automation
    object and the positions."""

    def __init__(self):
        self.magistrala = dbus.SessionBus(private=True)
        # Its leaving is not the end of the others in this process.
        self.magistrala.set_exit_on_disconnect(False)
        self.nazwa = str(self.magistrala.get_unique_name())
        self.glowny = k.serwer(self.magistrala)
        self.grupy = k.Obiekt(self.magistrala, self.glowny["GrupyWagonow"], "IGrupyWagonowIntf")

    def grupa(self, sciezka):
        return k.Obiekt(self.magistrala, sciezka, "IGrupaWagonowIntf")

    def wywolaj(self, metoda, *argumenty):
        return self.grupy.wywolaj(metoda, *argumenty)

    def proba(self, metoda, *argumenty):
        """The error reply of the call as [name, message]; None when it succeeded."""
        return k.blad(lambda: self.wywolaj(metoda, *argumenty))

    def edycja(self, metoda, argumenty, wartosci):
        """Begins a group with the method and writes the values: its object."""
        grupa = self.grupa(self.wywolaj(metoda, *argumenty))
        for nazwa, wartosc in wartosci.items():
            grupa[nazwa] = wartosc
        return grupa

    def masy(self):
        """Every group's net mass, read with Pobierz."""
        return [self.grupa(self.wywolaj("Pobierz", numer))["MasaNetto"]
                for numer in range(1, self.grupy["Ilosc"] + 1)]

    def zwolnij(self, sciezka):
        k.Obiekt(self.magistrala, "/", "ClassFactory").wywolaj("Release", dbus.ObjectPath(sciezka))

    def odejdz(self, swiadek):
        """Leaves the bus; returns once the bus tells the witness (a client
        that stays) that it is gone, and so has told the server."""
        self.magistrala.close()
        szyna = swiadek.magistrala.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
        koniec = time.monotonic() + k.CZAS_WYWOLANIA
        while szyna.NameHasOwner(self.nazwa, dbus_interface="org.freedesktop.DBus"):
            if time.monotonic() > koniec:
                raise RuntimeError("the bus did not see the client leave")
            time.sleep(0.05)


def pozycje(klient):
    """A new calculation on 2009-06-15 over a route of 100 km fixed: a group
    of kind 0 for each of MASY."""
    klient.wywolaj("Wyczysc")
    klient.glowny["DataPrzewozu"] = k.dzien(2009, 6, 15)
    klient.glowny["DrogaUstalona"] = True
    klient.glowny["DrogaKm"] = 100
    for numer, masa in enumerate(MASY):
        metoda, argumenty = ("Zmien", (1,)) if numer == 0 else ("Dodaj", ())
        klient.edycja(metoda, argumenty, {"RodzajPrzewozu": 0, "MasaNetto": masa})
        klient.wywolaj("Zapisz", False)


def krok():
    """Lets the test take the user's next step."""
    print("krok", flush=True)
    sys.stdin.readline()


def krok_obslugujac():
    """Lets the test take the user's next step while the clients' connections
    serve the server's calls (their main loop is set)."""
    from gi.repository import GLib

    petla = GLib.MainLoop()

    def krok_zrobiony(*_):
        sys.stdin.readline()
        petla.quit()
        return False

    GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN, krok_zrobiony)
    print("krok", flush=True)
    petla.run()


# ---------------------------------------------------------------- two clients

def wspolny_element(a, b, _):
    """A reads the first group and B the third, then each reads its object
    100 times in turn with the other's Pobierz between; B reads and writes
    through A's object; each reads the path of the calling client's group."""
    pozycje(a)
    grupa_a = a.grupa(a.wywolaj("Pobierz", 1))
    grupa_b = b.grupa(b.wywolaj("Pobierz", 3))
    wynik = {"A1": grupa_a["MasaNetto"], "B3": grupa_b["MasaNetto"], "SciezkaA": grupa_a.obiekt.object_path,
             "SciezkaB": grupa_b.obiekt.object_path}
    cudze = 0
    for _ in range(100):
        b.wywolaj("Pobierz", 3)
        cudze += grupa_a["MasaNetto"] != MASY[0]
        a.wywolaj("Pobierz", 1)
        cudze += grupa_b["MasaNetto"] != MASY[2]
    wynik["Cudze"] = cudze
    obca = b.grupa(grupa_a.obiekt.object_path)
    wynik["BCzytaA"] = k.blad(lambda: obca["MasaNetto"])
    wynik["BPiszeA"] = k.blad(k.ustawienie(obca, "MasaNetto", 99.0))
    wynik["ElementA"] = a.grupa("/GrupyWagonow/Element")["MasaNetto"]
    wynik["ElementB"] = b.grupa("/GrupyWagonow/Element")["MasaNetto"]
    return wynik


def zapis_przez_edycje(a, b, _):
    """A changes the second group to 20 t; B writes 99 t into its own group,
    through A's object and through its own path, releases A's object, and
    reads all of its own; then A saves."""
    pozycje(a)
    grupa_a = a.edycja("Zmien", (2,), {"MasaNetto": 20.0})
    grupa_b = b.grupa(b.wywolaj("Pobierz", 3))
    wynik = {"SciezkaA": grupa_a.obiekt.object_path,
             "BPiszeSwoja": k.blad(k.ustawienie(grupa_b, "MasaNetto", 99.0)),
             "BPiszeA": k.blad(k.ustawienie(b.grupa(grupa_a.obiekt.object_path), "MasaNetto", 99.0)),
             "BPiszeElement": k.blad(k.ustawienie(b.grupa("/GrupyWagonow/Element"), "MasaNetto", 98.0)),
             "BZwalniaA": k.blad(lambda: b.zwolnij(grupa_a.obiekt.object_path))}
    wszystkie = grupa_b.obiekt.GetAll(grupa_b.nazwa, dbus_interface=k.PROPERTIES, timeout=k.CZAS_WYWOLANIA)
    wynik["BGetAll"] = wszystkie["MasaNetto"]
    wynik["A"] = grupa_a["MasaNetto"]
    wynik["Zapisz"] = a.proba("Zapisz", False)
    return wynik


def druga_zmiana(a, b, _):
    """A changes the first group to 20 t; B begins a change of the second,
    before A saves and after."""
    pozycje(a)
    a.edycja("Zmien", (1,), {"MasaNetto": 20.0})
    wynik = {"ZmienB": b.proba("Zmien", 2)}
    wynik["Zapisz"] = a.proba("Zapisz", False)
    wynik["ZmienBPotem"] = b.proba("Zmien", 2)
    return wynik


def drugie_dodanie(a, b, _):
    """A adds a group of 20 t; B begins adding, before A saves and after."""
    pozycje(a)
    a.edycja("Dodaj", (), {"MasaNetto": 20.0})
    wynik = {"DodajB": b.proba("Dodaj")}
    wynik["Zapisz"] = a.proba("Zapisz", False)
    wynik["DodajBPotem"] = b.proba("Dodaj")
    return wynik


def zapis_bez_edycji(a, b, _):
    """A changes the second group to 20 t; B, with no edit, saves; A goes on
    to 22 t and saves; B saves again."""
    pozycje(a)
    grupa_a = a.edycja("Zmien", (2,), {"MasaNetto": 20.0})
    wynik = {"ZapiszB": b.proba("Zapisz", True)}
    grupa_a["MasaNetto"] = 22.0
    wynik["Zapisz"] = a.proba("Zapisz", True)
    wynik["ZapiszBPotem"] = b.proba("Zapisz", True)
    return wynik


def po_odmowie(a, b, _):
    """A changes the second group to -40 t, and its store is refused; B
    adds, reads, deletes and clears; A corrects to 20 t and saves."""
    pozycje(a)
    grupa_a = a.edycja("Zmien", (2,), {"MasaNetto": -40.0})
    wynik = {"Odmowa": a.proba("Zapisz", False), "DodajB": b.proba("Dodaj"), "PobierzB": b.proba("Pobierz", 2)}
    wynik["MasaB"] = b.grupa("/GrupyWagonow/Element")["MasaNetto"]
    wynik["UsunB"] = b.proba("Usun", 3)
    wynik["WyczyscB"] = b.proba("Wyczysc")
    grupa_a["MasaNetto"] = 20.0
    wynik["Poprawiona"] = a.proba("Zapisz", False)
    return wynik


def odejscie(a, b, jak):
    """A changes the second group to 20 t, then leaves the bus or releases
    its group (jak); B reads the group, saves, and changes it."""
    pozycje(a)
    grupa_a = a.edycja("Zmien", (2,), {"MasaNetto": 20.0})
    sciezka = grupa_a.obiekt.object_path
    wynik = {"SciezkaA": sciezka}
    if jak == "odchodzi":
        a.odejdz(b)
    else:
        a.zwolnij(sciezka)
        wynik["PoZwolnieniu"] = k.blad(lambda: grupa_a["MasaNetto"])
    wynik["PobierzB"] = b.proba("Pobierz", 2)
    wynik["MasaB"] = b.grupa("/GrupyWagonow/Element")["MasaNetto"]
    wynik["ZapiszB"] = b.proba("Zapisz", False)
    wynik["ZmienB"] = b.proba("Zmien", 2)
    return wynik


# What another client calls while a store waits on the change callback.
W_SPRAWDZANIU = {
    "DrogaKm": lambda b: b.glowny.__setitem__("DrogaKm", 120),
    "DataPrzewozu": lambda b: b.glowny.__setitem__("DataPrzewozu", k.dzien(2009, 6, 16)),
    "Obliczaj": lambda b: b.glowny.wywolaj("Obliczaj"),
    "Zmien": lambda b: (b.edycja("Zmien", (1,), {"IloscWagonow": 2}), b.wywolaj("Zapisz", False)),
    # The callback asked is removed: it answers still.
    "BezSprawdzania": lambda b: b.wywolaj("SetZmianaDanychCallbackIntf", dbus.ObjectPath("/")),
}


def sprawdzanie(przypadek):
    """Client C sets a change callback, in which client B makes the case's
    call; the store that calls C back is A's change of the second group to
    20 t, or the user's typing into it (przypadek "<call>,uzytkownik"),
    committed while the test's step runs. What B got, and A's answer."""
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    DBusGMainLoop(set_as_default=True)
    wywolanie, czyj = (przypadek.split(",") + ["klient"])[:2]
    a, b, c = Klient(), Klient(), Klient()
    pozycje(a)
    wynik = {"A": a.nazwa, "B": b.nazwa, "C": c.nazwa}

    class Zmiana(dbus.service.Object):
        @dbus.service.method(k.interfejs("IGrWagZmianaDanychCallBackIntf"), in_signature="o")
        def ZmianaDanych(self, _):
            wynik["B"] = k.blad(lambda: W_SPRAWDZANIU[wywolanie](b))

    zmiana = Zmiana(c.magistrala, "/Zmiana")
    c.wywolaj("SetZmianaDanychCallbackIntf", dbus.ObjectPath("/Zmiana"))
    if czyj == "klient":
        a.edycja("Zmien", (2,), {"MasaNetto": 20.0})
        a.grupy.obiekt.Zapisz(False, dbus_interface=a.grupy.nazwa, timeout=k.CZAS_WYWOLANIA,
                              reply_handler=lambda: wynik.update(Zapisz=None),
                              error_handler=lambda e: wynik.update(Zapisz=[e.get_dbus_name(), e.get_dbus_message()]))
        while "Zapisz" not in wynik:
            GLib.MainContext.default().iteration(True)
    else:
        krok_obslugujac()
    c.wywolaj("SetZmianaDanychCallbackIntf", dbus.ObjectPath("/"))
    zmiana.remove_from_connection()
    return wynik


DWAJ = {
    "wspolny_element": wspolny_element,
    "zapis_przez_edycje": zapis_przez_edycje,
    "druga_zmiana": druga_zmiana,
    "drugie_dodanie": drugie_dodanie,
    "zapis_bez_edycji": zapis_bez_edycji,
    "po_odmowie": po_odmowie,
    "odejscie": odejscie,
}


def dwaj(przypadek, argument):
    """Two clients play the case; then a third, which edits nothing, reads
    every group's mass."""
    a, b = Klient(), Klient()
    wynik = {"A": a.nazwa, "B": b.nazwa}
    wynik.update(DWAJ[przypadek](a, b, argument))
    wynik["Masy"] = Klient().masy()
    return wynik


class Zamykanie(dbus.service.Object):
    """A client's close handler at "/Klient", which answers as odpowiedz
    says ("blad": an error reply to Zamknij); notes what the server called.
    Served while the client's bus connection has a main loop."""

    def __init__(self, magistrala, odpowiedz):
        super().__init__(magistrala, "/Klient")
        self.odpowiedz = odpowiedz
        self.wywolania = []

    @dbus.service.method(k.interfejs("IFrachtomatZamknijCallbackIntf"))
    def Zamknij(self):
        self.wywolania.append("Zamknij")
        if self.odpowiedz == "blad":
            raise dbus.DBusException("Klient odmawia.", name="Klient.Error.Odmowa")

    @dbus.service.method(k.interfejs("IFrachtomatZamknijCallbackIntf"))
    def ZamknijIZapisz(self):
        self.wywolania.append("ZamknijIZapisz")


def zamykanie(odpowiedzi):
    """Clients A and B, each with a close handler of its own that answers as
    the case says ("ok", "blad" for an error reply to Zamknij, "odchodzi" for
    a client that leaves the bus after it set its handler, "usuwa" for one
    that removes it again); A enters the groups. While the test's step runs (the user closes the main window),
    the clients serve the server's calls. What each handler was called with,
    and the number of groups A reads afterwards."""
    from dbus.mainloop.glib import DBusGMainLoop

    DBusGMainLoop(set_as_default=True)
    klienci = {nazwa: Klient() for nazwa in ("A", "B")}
    pozycje(klienci["A"])
    obsluga = {}
    for nazwa, klient in klienci.items():
        obsluga[nazwa] = Zamykanie(klient.magistrala, odpowiedzi[nazwa])
        klient.glowny.wywolaj("SetZamknijCallbackIntf", dbus.ObjectPath("/Klient"))
    for nazwa, klient in klienci.items():
        if odpowiedzi[nazwa] == "usuwa":
            klient.glowny.wywolaj("SetZamknijCallbackIntf", dbus.ObjectPath("/"))
        if odpowiedzi[nazwa] == "odchodzi":
            klient.odejdz(klienci["A"])

    krok_obslugujac()
    wynik = {nazwa: klient.nazwa for nazwa, klient in klienci.items()}
    wynik["Wywolania"] = {nazwa: o.wywolania for nazwa, o in obsluga.items()}
    wynik["Ilosc"] = klienci["A"].grupy["Ilosc"]
    return wynik


# ---------------------------------------------------------------- a client and the user

def pozycja_edycji(a):
    """The client changes the second group to 20 t; the user deletes
    meanwhile; the client saves, and begins another change."""
    pozycje(a)
    a.edycja("Zmien", (2,), {"MasaNetto": 20.0})
    krok()
    wynik = {"Zapisz": a.proba("Zapisz", False), "Masy": a.masy()}
    wynik["ZmienPotem"] = a.proba("Zmien", 1)
    return wynik


def caly_wiersz(a, wartosci):
    """The client begins a change of the second group and writes the values;
    the user enters a mass into that group meanwhile; the client saves: the
    answer and the group's members."""
    pozycje(a)
    a.edycja("Zmien", (2,), wartosci)
    krok()
    wynik = {"Zapisz": a.proba("Zapisz", False)}
    grupa = a.grupa(a.wywolaj("Pobierz", 2))
    wynik["Grupa"] = {nazwa: grupa[nazwa] for nazwa in ("MasaNetto", "RazemMasa", "IloscWagonow", "OpDodatkowe")}
    return wynik


def zapis_grupy(a, metoda, argumenty, wartosci, zaznacz):
    a.edycja(metoda, argumenty, wartosci)
    a.wywolaj("Zapisz", zaznacz)


# The calls of a client that lost the user's typing: what the client
# prepares before the user types, and the call itself.
ZMIANY = {
    "ZapiszAnotherGroup": (lambda a: a.edycja("Zmien", (2,), {"MasaNetto": 20.0}),
                           lambda a: a.wywolaj("Zapisz", True)),
    "ZapiszTheUsersGroup": (lambda a: a.edycja("Zmien", (1,), {"IloscWagonow": 2}),
                            lambda a: a.wywolaj("Zapisz", False)),
    "Dodaj": (None, lambda a: a.wywolaj("Dodaj")),
    "DodajZapisz": (None, lambda a: zapis_grupy(a, "Dodaj", (), {"MasaNetto": 10.0}, False)),
    "Usun": (None, lambda a: a.wywolaj("Usun", 3)),
    "Zaznacz": (None, lambda a: a.wywolaj("Zaznacz", 2, 3, 0)),
    "ZaznaczWszystkie": (None, lambda a: a.wywolaj("ZaznaczWszystkie", 0)),
    "Obliczaj": (None, lambda a: a.glowny.wywolaj("Obliczaj")),
    "DataPrzewozu": (None, lambda a: a.glowny.__setitem__("DataPrzewozu", k.dzien(2009, 6, 16))),
}


def wpis_uzytkownika(a, przypadek):
    """The client prepares the case's call; the user types a mass into the
    first group and stays in the field; the client calls; the user leaves
    the field."""
    przygotuj, wywolaj = ZMIANY[przypadek]
    pozycje(a)
    if przygotuj:
        przygotuj(a)
    krok()
    wynik = {"Odpowiedz": k.blad(lambda: wywolaj(a))}
    krok()
    return wynik


def wpis_odrzucony(a):
    """The client changes the second group to 20 t; the user types what the
    positions refuse and stays in the field; the client saves; the user
    corrects the typing and leaves the field; the client saves again."""
    pozycje(a)
    a.edycja("Zmien", (2,), {"MasaNetto": 20.0})
    krok()
    wynik = {"Odmowa": a.proba("Zapisz", False)}
    krok()
    wynik["Zapisz"] = a.proba("Zapisz", False)
    return wynik


def wyczysc(a):
    """The client enters the groups and clears them."""
    pozycje(a)
    a.wywolaj("Wyczysc")
    return {}


def z_uzytkownikiem(polecenie, argument):
    a = Klient()
    if polecenie == "pozycja_edycji":
        return pozycja_edycji(a)
    if polecenie == "caly_wiersz":
        return caly_wiersz(a, json.loads(argument))
    if polecenie == "wpis_uzytkownika":
        return wpis_uzytkownika(a, argument)
    if polecenie == "wpis_odrzucony":
        return wpis_odrzucony(a)
    if polecenie == "wyczysc":
        return wyczysc(a)
    pozycje(a)  # "pozycje": the groups alone
    return {}


def main():
    polecenie = sys.argv[1]
    argument = sys.argv[2] if len(sys.argv) > 2 else None
    if polecenie in DWAJ:
        wynik = dwaj(polecenie, argument)
    elif polecenie == "sprawdzanie":
        wynik = sprawdzanie(argument)
    elif polecenie == "zamykanie":
        wynik = zamykanie(json.loads(argument))
    else:
        wynik = z_uzytkownikiem(polecenie, argument)
    print(json.dumps(k.zwykle(wynik), ensure_ascii=False), flush=True)
    os._exit(0)


if __name__ == "__main__":
    main()
