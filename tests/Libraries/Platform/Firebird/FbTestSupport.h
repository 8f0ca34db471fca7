#pragma once

#include "Firebird/Connection.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace FbTest {

// The folders the test process prepared the engine with.
QString RootFolder();
QString LockFolder();

QString ReadFixture(const QString &name);

// Parameters of an embedded connection to `path`.
Fb::ConnectionParams LocalParams(const QString &path, const QString &charSet = QStringLiteral("UTF8"));

// A database built from the fixture schema in a temporary folder.
class TempDatabase
{
public:
    explicit TempDatabase(const QString &defaultCharSet = QStringLiteral("UTF8"));

    const QString &Path() const { return m_path; }
    // A new open connection to it, owned by the caller.
    std::unique_ptr<Fb::Connection> Connect(const QString &charSet = QStringLiteral("UTF8")) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
};

} // namespace FbTest

namespace FbTest {

// Runs the event loop until `done` holds or `msecs` pass; whether it held.
bool RunUntil(const std::function<bool()> &done, int msecs = 20000);

} // namespace FbTest
