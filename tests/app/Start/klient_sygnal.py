"""A client of the automation server that holds an instance while the
program is ended by a signal: it prints GOTOWY once it reads a property
through its instance, then, after a line on its standard input, reads it
again and prints OK or the name of the error the bus answered with."""

import sys

import dbus

USLUGA = "FrachtomatTT.FrachtomatTTIntf"
WLASCIWOSCI = "org.freedesktop.DBus.Properties"
INTERFEJS = "FrachtomatTT.IFrachtomatTTIntf"


def czytaj(obiekt):
    return obiekt.Get(INTERFEJS, "DrogaUstalona", dbus_interface=WLASCIWOSCI, timeout=20)


def main():
    magistrala = dbus.SessionBus()
    fabryka = magistrala.get_object(USLUGA, "/")
    sciezka = fabryka.CreateInstance(dbus_interface="FrachtomatTT.ClassFactory", timeout=60)
    obiekt = magistrala.get_object(USLUGA, sciezka)
    czytaj(obiekt)
    print("GOTOWY", flush=True)
    sys.stdin.readline()
    try:
        czytaj(obiekt)
        print("OK", flush=True)
    except dbus.DBusException as e:
        print(e.get_dbus_name(), flush=True)


main()
