"""The real program as an automation server in a process of its own, on a
session bus of the test's own: registration writes the activation file, a
client's call starts the program, and the program ends once its clients
are gone (also a client that vanished without releasing its object, also
after a client showed its main window) or its bus is, or when the user ends
it (its main window on an X server of the test's own, the user's keys from
xdotool).

program.py <FrachtomatTT> klienci|pozycje|magistrala|zamkniecie
Exit code 0 on success, 1 with the reason on the error output."""

import os
import signal
import subprocess
import sys
import tempfile
import time

CZAS = 30  # seconds for each wait


def sprawdz(warunek, opis):
    if not warunek:
        print("BŁĄD: " + opis, file=sys.stderr, flush=True)
        sys.exit(1)


def czekaj(warunek, opis, czas=CZAS):
    """Waits for the condition; meanwhile the clients serve the program's
    calls."""
    from gi.repository import GLib

    kontekst = GLib.MainContext.default()
    koniec = time.monotonic() + czas
    while not warunek():
        sprawdz(time.monotonic() < koniec, opis)
        while kontekst.pending():
            kontekst.iteration(False)
        time.sleep(0.1)


def proces_zyje(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().split(")")[-1].split()[0] != "Z"
    except FileNotFoundError:
        return False


class Serwery:
    """The program's processes the test started; those still running at the
    end are killed, so that a failed check leaves nothing behind."""

    def __init__(self):
        self.pidy = []

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for pid in self.pidy:
            if proces_zyje(pid):
                os.kill(pid, signal.SIGKILL)


def pozycje(magistrala, klient):
    """Positions entered and calculated, then the working date moved over
    them into the time of a contract whose condition reads the goods number
    they lack."""
    wynik = klient.pozycje(magistrala)
    sprawdz(wynik["Ilosc"] == 2, "dwie pozycje: %r" % wynik)
    for pozycja in wynik["Pozycje"]:
        sprawdz(pozycja["NaleznoscTaryfowa"] > 0, "należność pozycji: %r" % pozycja)
    wynik = klient.edycja(magistrala)
    sprawdz(wynik["Wyczysc"] is None, "Wyczysc: %r" % wynik["Wyczysc"])
    sprawdz(wynik["Zmiana"] is None, "zmiana daty: %r" % wynik["Zmiana"])
    sprawdz(wynik["DataPrzewozu"] == 43466.0, "data po zmianie: %r" % wynik["DataPrzewozu"])
    for przed, po in zip(wynik["Przed"], wynik["Po"]):
        sprawdz(po["NaleznoscTaryfowa"] > 0 and po != przed, "należności nowej taryfy: %r, %r" % (przed, po))


def klienci(magistrala, klient, serwery):
    fabryka = None
    szyna = magistrala.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")

    def nowy_serwer():
        """A client's call starts the program: its object and the program's
        pid. The factory is the new program's (a proxy stays with the
        process it first reached)."""
        nonlocal fabryka
        fabryka = klient.Obiekt(magistrala, "/", "ClassFactory")
        sciezka = fabryka.wywolaj("CreateInstance")
        pid = int(szyna.GetConnectionUnixProcessID(klient.USLUGA, dbus_interface="org.freedesktop.DBus"))
        serwery.pidy.append(pid)
        return sciezka, pid

    # The program answers in Polish.
    sciezka, pid = nowy_serwer()
    glowny = klient.Obiekt(magistrala, sciezka, "IFrachtomatTTIntf")
    odmowa = klient.blad(lambda: glowny.__setitem__("DrogaKm", "daleko"))
    sprawdz(odmowa == ["FrachtomatTT.Error.InvalidArgs",
                       "Nieprawidłowa wartość dla DrogaKm: oczekiwano liczby całkowitej."], repr(odmowa))
    odmowa = klient.blad(lambda: glowny.wywolaj("Drukuj"))
    sprawdz(odmowa == ["FrachtomatTT.Error.UnknownMember",
                       "Obiekt %s nie ma metody Drukuj." % sciezka], repr(odmowa))
    odmowa = klient.blad(lambda: klient.Obiekt(magistrala, "/nie/ma", "IFrachtomatTTIntf").wywolaj("Obliczaj"))
    sprawdz(odmowa == ["FrachtomatTT.Error.UnknownObject", "Obiekt /nie/ma nie istnieje."], repr(odmowa))
    glowny.wywolaj("Schowaj")
    sprawdz(proces_zyje(pid), "the program ended after an error")

    # Releasing the last object ends the program.
    fabryka.wywolaj("Release", sciezka)
    czekaj(lambda: not proces_zyje(pid), "the program went on after its last client released its object")

    # The client decides when the program ends, also after it showed the main window.
    sciezka, pid = nowy_serwer()
    klient.Obiekt(magistrala, sciezka, "IFrachtomatTTIntf").wywolaj("Wyswietl")
    fabryka.wywolaj("Release", sciezka)
    czekaj(lambda: not proces_zyje(pid), "the program went on after its client showed it and left")

    # A client that vanishes without releasing leaves nothing behind either.
    znikajacy = subprocess.run(
        [sys.executable, "-c",
         "import dbus, os\n"
         "b = dbus.SessionBus()\n"
         "b.get_object('FrachtomatTT.FrachtomatTTIntf', '/').CreateInstance("
         "dbus_interface='FrachtomatTT.ClassFactory')\n"
         "s = b.get_object('org.freedesktop.DBus', '/org/freedesktop/DBus')\n"
         "print(s.GetConnectionUnixProcessID('FrachtomatTT.FrachtomatTTIntf', "
         "dbus_interface='org.freedesktop.DBus'), flush=True)\n"
         "os._exit(0)\n"],
        capture_output=True, text=True, timeout=CZAS)
    sprawdz(znikajacy.returncode == 0, "the vanishing client failed: " + znikajacy.stderr)
    pid = int(znikajacy.stdout.strip())
    serwery.pidy.append(pid)
    czekaj(lambda: not proces_zyje(pid), "the program went on after its client vanished")


def bez_magistrali(magistrala, klient, serwery):
    """The program whose client showed its main window loses its bus: it
    ends, while the client still holds its object."""
    sciezka = klient.Obiekt(magistrala, "/", "ClassFactory").wywolaj("CreateInstance")
    szyna = magistrala.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    pid = int(szyna.GetConnectionUnixProcessID(klient.USLUGA, dbus_interface="org.freedesktop.DBus"))
    serwery.pidy.append(pid)
    klient.Obiekt(magistrala, sciezka, "IFrachtomatTTIntf").wywolaj("Wyswietl")
    os.kill(int(szyna.GetConnectionUnixProcessID("org.freedesktop.DBus", dbus_interface="org.freedesktop.DBus")),
            signal.SIGTERM)
    czekaj(lambda: not proces_zyje(pid), "the program went on after its bus ended")


def xdotool(*argumenty):
    """The user's step on the test's X server; the windows it names."""
    return subprocess.run(["xdotool"] + list(argumenty), capture_output=True, text=True, timeout=CZAS).stdout.split()


def okna(tytul):
    """The visible windows whose title matches."""
    return xdotool("search", "--onlyvisible", "--name", tytul)


def klawisz(tytul, nazwa):
    """The user presses the key in the window of the title, once it shows."""
    czekaj(lambda: okna(tytul), "no window " + tytul)
    xdotool("windowfocus", "--sync", okna(tytul)[0])
    xdotool("key", nazwa)


def zamkniecie(magistrala, klient, serwery):
    """Clients A and B, the first of which started the program, each set a
    close handler, and B leaves the bus; the user closes the main window A
    showed (Alt+F4). A takes the close over: the program goes on with A's
    groups. Then A's handler fails: the user is asked and ends the program
    ("Tak"). A's calls then get errors, also from the copy one of them
    starts anew, which ends by itself."""
    import dbus
    import strony

    a, b = strony.Klient(), strony.Klient()
    szyna = magistrala.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")

    def pid_programu():
        pid = int(szyna.GetConnectionUnixProcessID(klient.USLUGA, dbus_interface="org.freedesktop.DBus"))
        serwery.pidy.append(pid)
        return pid

    pid = pid_programu()
    strony.pozycje(a)
    zamykanie = {"A": strony.Zamykanie(a.magistrala, "ok"), "B": strony.Zamykanie(b.magistrala, "ok")}
    for strona in (a, b):
        strona.glowny.wywolaj("SetZamknijCallbackIntf", dbus.ObjectPath("/Klient"))
    b.odejdz(a)
    a.glowny.wywolaj("Wyswietl")

    glowne = "^Frachtomat taryfowy"
    klawisz(glowne, "alt+F4")
    czekaj(lambda: zamykanie["A"].wywolania == ["Zamknij"], "A's handler was not called")
    sprawdz(okna(glowne), "the window closed though A took the close over")
    sprawdz(a.grupy["Ilosc"] == 3, "A's groups after A took the close over")

    zamykanie["A"].odpowiedz = "blad"
    klawisz(glowne, "alt+F4")
    klawisz("^Potwierdzenie$", "Return")
    czekaj(lambda: not proces_zyje(pid), "the program went on after the user ended it")
    sprawdz(zamykanie["A"].wywolania == ["Zamknij", "Zamknij"], "A's handler: %r" % zamykanie["A"].wywolania)

    # A's objects were the ended program's.
    odmowa = klient.blad(lambda: a.grupy["Ilosc"])
    sprawdz(odmowa and odmowa[0] == "org.freedesktop.DBus.Error.ServiceUnknown", repr(odmowa))
    # Reached by the service's name, they start a new copy, which has none of A's.
    grupy = a.grupy.obiekt.object_path
    odmowa = klient.blad(lambda: klient.Obiekt(a.magistrala, grupy, "IGrupyWagonowIntf")["Ilosc"])
    sprawdz(odmowa == ["FrachtomatTT.Error.Failed",
                       "Program-klient nie ma obiektu FrachtomatTTIntf w tym programie (program, w którym go "
                       "utworzył, mógł zostać zakończony): najpierw wywołaj CreateInstance."],
            "the new copy's answer to A: %r" % odmowa)
    nowy = pid_programu()
    glowny = a.glowny.obiekt.object_path
    odmowa = klient.blad(lambda: klient.Obiekt(a.magistrala, glowny, "IFrachtomatTTIntf")["DataPrzewozu"])
    sprawdz(odmowa == ["FrachtomatTT.Error.UnknownObject", "Obiekt %s nie istnieje." % glowny], repr(odmowa))
    # Nobody holds an object of the new copy: it waits a while for a client, then ends.
    czekaj(lambda: not proces_zyje(nowy), "the new copy went on without clients", 2 * CZAS)


def na_magistrali(polecenie):
    """Runs on the test's bus: the client's side of the test."""
    import dbus
    from dbus.mainloop.glib import DBusGMainLoop
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import klient

    if polecenie == "zamkniecie":
        # The clients' close handlers serve the program's calls.
        DBusGMainLoop(set_as_default=True)
    magistrala = dbus.SessionBus()
    with Serwery() as serwery:
        if polecenie == "pozycje":
            pozycje(magistrala, klient)
        elif polecenie == "klienci":
            klienci(magistrala, klient, serwery)
        elif polecenie == "zamkniecie":
            zamkniecie(magistrala, klient, serwery)
        else:
            bez_magistrali(magistrala, klient, serwery)
    return 0


def na_wlasnej_magistrali(polecenie, srodowisko):
    """Runs the client's side on a bus the test starts and ends itself, with
    the session bus's configuration (so the activation file is found)."""
    szyna = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                           env=srodowisko, capture_output=True, text=True, timeout=CZAS, check=True)
    adres, pid = szyna.stdout.split()[:2]
    try:
        return subprocess.run([sys.executable, os.path.abspath(__file__), "--na-magistrali", polecenie],
                              env=dict(srodowisko, DBUS_SESSION_BUS_ADDRESS=adres), timeout=4 * CZAS).returncode
    finally:
        if proces_zyje(int(pid)):
            os.kill(int(pid), signal.SIGTERM)


class Ekran:
    """An X server of the test's own (Xvfb) for the program's windows: the
    environment with its display, for the test's bus to start the program in."""

    def __init__(self, srodowisko):
        odczyt, zapis = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(zapis), "-nolisten", "tcp"], pass_fds=(zapis,),
                                     env=srodowisko, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(zapis)
        with os.fdopen(odczyt) as numer:
            ekran = numer.readline().strip()
        sprawdz(ekran, "Xvfb did not start")
        self.srodowisko = dict(srodowisko, DISPLAY=":" + ekran, QT_QPA_PLATFORM="xcb")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.xvfb.terminate()
        self.xvfb.wait(timeout=CZAS)


def main():
    if sys.argv[1] == "--na-magistrali":
        sys.exit(na_magistrali(sys.argv[2]))
    program, polecenie = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        # Every folder of the user's and the machine's the program could reach
        # lies in the test's own.
        srodowisko = dict(os.environ, HOME=folder, QT_QPA_PLATFORM="offscreen",
                          XDG_CONFIG_HOME=os.path.join(folder, "config"),
                          XDG_DATA_HOME=os.path.join(folder, "data"),
                          XDG_CACHE_HOME=os.path.join(folder, "cache"),
                          XDG_STATE_HOME=os.path.join(folder, "state"),
                          XDG_DATA_DIRS=os.path.join(folder, "machine", "share"),
                          XDG_CONFIG_DIRS=os.path.join(folder, "machine", "etc"),
                          XDG_RUNTIME_DIR=folder, TMPDIR=folder)
        for zmienna in ("FIREBIRD", "FIREBIRD_LOCK"):
            srodowisko.pop(zmienna, None)
        plik = os.path.join(folder, "data", "dbus-1", "services", "FrachtomatTT.FrachtomatTTIntf.service")
        subprocess.run([program, "-regserver"], env=srodowisko, check=True, timeout=CZAS)
        with open(plik) as tekst:
            sprawdz("Exec='%s' -automation" % program in tekst.read(), "the activation file names the program")
        if polecenie == "zamkniecie":
            with Ekran(srodowisko) as ekran:
                wynik = na_wlasnej_magistrali(polecenie, ekran.srodowisko)
        else:
            wynik = na_wlasnej_magistrali(polecenie, srodowisko)
        subprocess.run([program, "-unregserver"], env=srodowisko, check=True, timeout=CZAS)
        sprawdz(not os.path.exists(plik), "unregistering removes the activation file")
    sys.exit(wynik)


if __name__ == "__main__":
    main()
