"""The real program as an automation server in a process of its own, on a
session bus of the test's own: registration writes the activation file, a
client's call starts the program, and the program ends once its clients
are gone (also a client that vanished without releasing its object, also
after a client showed its main window) or its bus is.

program.py <FrachtomatTT> klienci|pozycje|magistrala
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


def czekaj(warunek, opis):
    koniec = time.monotonic() + CZAS
    while not warunek():
        sprawdz(time.monotonic() < koniec, opis)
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


def na_magistrali(polecenie):
    """Runs on the test's bus: the client's side of the test."""
    import dbus
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import klient

    magistrala = dbus.SessionBus()
    with Serwery() as serwery:
        if polecenie == "pozycje":
            pozycje(magistrala, klient)
        elif polecenie == "klienci":
            klienci(magistrala, klient, serwery)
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
        wynik = na_wlasnej_magistrali(polecenie, srodowisko)
        subprocess.run([program, "-unregserver"], env=srodowisko, check=True, timeout=CZAS)
        sprawdz(not os.path.exists(plik), "unregistering removes the activation file")
    sys.exit(wynik)


if __name__ == "__main__":
    main()
