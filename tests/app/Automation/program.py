"""The real program as an automation server in a process of its own, on a
session bus of the test's own: registration writes the activation file, a
client's call starts the program, and the program ends once its clients
are gone, also a client that vanished without releasing its object.

program.py <FrachtomatTT> klienci|pozycje
Exit code 0 on success, 77 when the program has no calculation window to
enter positions into."""

import os
import subprocess
import sys
import tempfile
import time

BEZ_OKNA = 77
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


def na_magistrali(polecenie):
    """Runs inside dbus-run-session: the client's side of the test."""
    import dbus
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import klient

    magistrala = dbus.SessionBus()
    szyna = magistrala.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")

    def pid_serwera():
        return int(szyna.GetConnectionUnixProcessID(klient.USLUGA, dbus_interface="org.freedesktop.DBus"))

    if polecenie == "pozycje":
        glowny = klient.serwer(magistrala)
        odmowa = klient.blad(lambda: glowny["GrupyWagonow"])
        if odmowa == ["FrachtomatTT.Error.Failed", "Program nie może otworzyć okna obliczeń."]:
            print("Program nie ma jeszcze okna obliczeń: pozycji nie ma gdzie wprowadzić.", flush=True)
            return BEZ_OKNA
        wynik = klient.pozycje(magistrala)
        sprawdz(wynik["Ilosc"] == 2, "dwie pozycje: %r" % wynik)
        for pozycja in wynik["Pozycje"]:
            sprawdz(pozycja["NaleznoscTaryfowa"] > 0, "należność pozycji: %r" % pozycja)
        return 0

    # A client's call starts the program, which answers in Polish.
    fabryka = klient.Obiekt(magistrala, "/", "ClassFactory")
    sciezka = fabryka.wywolaj("CreateInstance")
    pid = pid_serwera()
    glowny = klient.Obiekt(magistrala, sciezka, "IFrachtomatTTIntf")
    odmowa = klient.blad(lambda: glowny.__setitem__("DrogaKm", "daleko"))
    sprawdz(odmowa == ["FrachtomatTT.Error.InvalidArgs",
                       "Nieprawidłowa wartość dla DrogaKm: oczekiwano liczby całkowitej."], repr(odmowa))
    odmowa = klient.blad(lambda: glowny.wywolaj("Drukuj"))
    sprawdz(odmowa == ["FrachtomatTT.Error.UnknownMember",
                       "Obiekt %s nie ma metody Drukuj." % sciezka], repr(odmowa))
    glowny.wywolaj("Schowaj")
    sprawdz(proces_zyje(pid), "the program ended after an error")

    # Releasing the last object ends the program: its window is hidden.
    fabryka.wywolaj("Release", sciezka)
    czekaj(lambda: not proces_zyje(pid), "the program went on after its last client released its object")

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
    czekaj(lambda: not proces_zyje(pid), "the program went on after its client vanished")
    return 0


def main():
    if sys.argv[1] == "--na-magistrali":
        sys.exit(na_magistrali(sys.argv[2]))
    program, polecenie = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        srodowisko = dict(os.environ, HOME=folder, QT_QPA_PLATFORM="offscreen",
                          XDG_CONFIG_HOME=os.path.join(folder, "config"),
                          XDG_DATA_HOME=os.path.join(folder, "data"),
                          XDG_RUNTIME_DIR=folder)
        plik = os.path.join(folder, "data", "dbus-1", "services", "FrachtomatTT.FrachtomatTTIntf.service")
        subprocess.run([program, "-regserver"], env=srodowisko, check=True, timeout=CZAS)
        with open(plik) as tekst:
            sprawdz("Exec='%s' -automation" % program in tekst.read(), "the activation file names the program")
        wynik = subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                                "--na-magistrali", polecenie], env=srodowisko, timeout=4 * CZAS).returncode
        subprocess.run([program, "-unregserver"], env=srodowisko, check=True, timeout=CZAS)
        sprawdz(not os.path.exists(plik), "unregistering removes the activation file")
    sys.exit(wynik)


if __name__ == "__main__":
    main()
