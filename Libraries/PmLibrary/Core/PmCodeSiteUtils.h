#pragma once

#include "Rtl/Interfaces.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

// A named logger. While enabled it appends its messages, time-stamped and
// indented by the methods entered, to the log file of its category; while
// disabled it accepts every call and records nothing. Disabled at first.
class TPmCategoryLogger : public TObject
{
public:
    explicit TPmCategoryLogger(const QString &category = QString()) : m_category(category) {}

    const QString &Category() const { return m_category; }
    void SetCategory(const QString &category) { m_category = category; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // The folder of the log files; the program's user data folder unless set.
    QString Folder() const;
    void SetFolder(const QString &folder) { m_folder = folder; }
    // "<category>.log" in the folder ("Log.log" without category);
    // characters that a file name cannot hold become "_".
    QString FileName() const;

    void EnterMethod(const QString &methodName);
    void ExitMethod(const QString &methodName);
    void Send(const QString &message);
    // The message followed by the lines, one per line.
    void Send(const QString &message, const QStringList &lines);
    void SendWarning(const QString &message);
    void SendError(const QString &message);

private:
    void Write(const QStringList &texts);
    QString Indent() const { return QString(m_depth * 2, QLatin1Char(' ')); }

    QString m_category;
    bool m_enabled = false;
    QString m_folder;
    int m_depth = 0;
};

// Hands out one logger per category.
class ICodeSiteLoggerManager : public virtual IInterface
{
public:
    // The category's logger, made on the first request; it lives as long
    // as the manager.
    virtual TPmCategoryLogger *PrepareLogger(const QString &category) = 0;
};
Q_DECLARE_INTERFACE(ICodeSiteLoggerManager, "{FFC1AFF6-AFF8-4B8A-943A-DB217BA76520}")

class TPmCodeSiteManager : public TInterfacedObject, public ICodeSiteLoggerManager
{
    Q_OBJECT
    Q_INTERFACES(ICodeSiteLoggerManager)

public:
    // Takes no owner: it lives by its references.
    Q_INVOKABLE explicit TPmCodeSiteManager(QObject * = nullptr) {}

    // Categories are told apart by their exact names.
    TPmCategoryLogger *PrepareLogger(const QString &category) override;

private:
    std::map<QString, std::unique_ptr<TPmCategoryLogger>> m_loggers;
};

// A general logger.
class IPmLogger : public virtual IInterface
{
public:
    virtual QString GetCategory() = 0;
    virtual void SetCategory(const QString &category) = 0;
    virtual void MethodEnter(const QString &methodName) = 0;
    virtual void MethodExit(const QString &methodName) = 0;
    virtual void SendMsg(const QString &message) = 0;
    // The format with %1, %2 ... replaced by the arguments.
    virtual void SendFmtMsg(const QString &format, const QStringList &arguments) = 0;
};
Q_DECLARE_INTERFACE(IPmLogger, "{CFD3B841-9F6C-49B2-8687-A4911D9C3FDA}")

// IPmLogger over a logger of its own.
class TPmLoggerCodeSite : public TInterfacedObject, public IPmLogger
{
    Q_OBJECT
    Q_INTERFACES(IPmLogger)

public:
    // Takes no owner: it lives by its references.
    Q_INVOKABLE explicit TPmLoggerCodeSite(QObject * = nullptr) {}

    TPmCategoryLogger &Logger() { return m_logger; }

    QString GetCategory() override { return m_logger.Category(); }
    void SetCategory(const QString &category) override { m_logger.SetCategory(category); }
    void MethodEnter(const QString &methodName) override { m_logger.EnterMethod(methodName); }
    void MethodExit(const QString &methodName) override { m_logger.ExitMethod(methodName); }
    void SendMsg(const QString &message) override { m_logger.Send(message); }
    void SendFmtMsg(const QString &format, const QStringList &arguments) override;

private:
    TPmCategoryLogger m_logger;
};
