#pragma once

#include <QList>
#include <QString>

#include <functional>

// One module's start-up registration and the shut-down that undoes it.
struct TPmModule
{
    QString Name;
    std::function<void()> Initialize;
    std::function<void()> Finalize;
};

// The modules of one library, in their dependency order.
struct TPmModuleGroup
{
    QString Name;
    QList<TPmModule> Modules;
};

// The program's start-up registrations: an explicit ordered list run once
// at start and undone in reverse order at exit (or when this object goes).
class TPmStartUp
{
public:
    TPmStartUp() = default;
    ~TPmStartUp() { Finalize(); }
    TPmStartUp(const TPmStartUp &) = delete;
    TPmStartUp &operator=(const TPmStartUp &) = delete;

    void AddGroup(const TPmModuleGroup &group) { m_groups.append(group); }

    // Runs every module's start-up once, in order, building the program's
    // container after each group. When one raises, the modules started so
    // far are undone in reverse order and the exception passes on.
    void Initialize();
    // Empties the container, then undoes the started modules, the last
    // first. Nothing when nothing is started.
    void Finalize();
    bool Initialized() const { return m_initialized; }

private:
    QList<TPmModuleGroup> m_groups;
    QList<TPmModule> m_started;
    bool m_initialized = false;
};
