#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <functional>

// Runs the Python client of the automation server (klient.py) with the
// command as a process of its own, while the server of this process answers
// it; the JSON object it printed last. AGotowy runs once the client printed
// "gotowy" (its callbacks are set). Bounded by a timeout.
QJsonObject Klient(const QStringList &APolecenie, const std::function<void()> &AGotowy = {});

// Runs the Python clients of the automation server (strony.py: several
// clients in one process, each on a bus connection of its own) with the
// command, while the server of this process answers them: each time the
// script prints "krok" the next step runs (what the user does meanwhile),
// after which the script goes on; the JSON object it printed last. Bounded
// by a timeout.
QJsonObject Strony(const QStringList &APolecenie, const QList<std::function<void()>> &AKroki = {});
