#pragma once

#include "Databases/ProgramDatabases.h"
#include "Data/PmWotCrypt.h"
#include "Firebird/Connection.h"
#include "Firebird/Statement.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

namespace DbTest {

// The key of the texts the shipped databases hold encrypted.
inline const WotCrypt ShippedKey;

// A folder of the test process's own, removed when the process ends.
QString TempFolder();

// The database built with its sample content, once per test process;
// tests that change it take a copy.
QString SamplePath(ProgramDatabase database);
QString CopyOfSample(ProgramDatabase database);

// An open embedded connection as the given user, with the role when one is given.
std::unique_ptr<Fb::Connection> Connect(const QString &path, const QString &user, const QString &characterSet,
                                        const QString &role = QString());
// As the program connects to each database.
std::unique_ptr<Fb::Connection> ConnectAsProgram(ProgramDatabase database, const QString &path);

QList<Fb::Row> Select(Fb::Connection &connection, const QString &sql);
// Runs the statement in a transaction of its own and commits it.
void Execute(Fb::Connection &connection, const QString &sql);
Variant SelectValue(Fb::Connection &connection, const QString &sql);
TDateTime Day(int year, int month, int day);

// Damages the contracts database at path, which nothing has open, as a
// failing disk or two engines writing it unsynchronised would: a template
// is added, and its data is then taken off its page, so that the engine no
// longer finds it. False when that could not be done.
bool AddLostTemplate(const QString &path);
// Damages it so that the engine stops its work with it when it reads a
// contract: one is added, and its record is then changed so that it unpacks
// to more than a record holds (the engine's consistency check).
bool AddUnreadableContract(const QString &path);

// Pumps events until done() or 20 s; false on time out.
bool RunUntil(const std::function<bool()> &done);

} // namespace DbTest
