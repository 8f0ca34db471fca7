#pragma once

#include "engine/uKorektyWykonawcy.h"

#include <QStringList>

#include <exception>

// What the libraries leave to the program: the player of the signals that
// corrections ask for, the display of exceptions raised away from any action
// of the user, the viewer of the help and the language of the widgets' own
// words. Installed at start, removed at the end.
void ProgramObslugiInstaluj();
void ProgramObslugiOdinstaluj();

// The command that plays a signal through the desktop's sound theme (or the
// wave file an alias names); empty when the desktop's beep must do.
// AZnajdzProgram finds a program on the path (empty when missing).
QStringList SygnalPolecenie(TWykonawcaSygnalRodzaj ARodzaj, const QString &AAlias,
                            const std::function<QString(const QString &)> &AZnajdzProgram);
void SygnalOdtwarzaj(TWykonawcaSygnalRodzaj ARodzaj, const QString &AAlias);
// The page of the program's HTML help for a help context: the topic's page
// beside the contents page, the contents when the topic has none.
QString PomocStrona(const QString &APlikPomocy, int AKontekst);
// Shows the topic's page in the program's help window, over a modal window
// when one is open.
void PomocPokaz(const QString &APlikPomocy, int AKontekst);
void WyjatekPokaz(std::exception_ptr ABlad);
