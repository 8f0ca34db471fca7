#pragma once

#include <QJsonObject>
#include <QStringList>

#include <functional>

// Runs the Python client of the automation server (klient.py) with the
// command as a process of its own, while the server of this process answers
// it; the JSON object it printed last. AGotowy runs once the client printed
// "gotowy" (its callbacks are set). Bounded by a timeout.
QJsonObject Klient(const QStringList &APolecenie, const std::function<void()> &AGotowy = {});
