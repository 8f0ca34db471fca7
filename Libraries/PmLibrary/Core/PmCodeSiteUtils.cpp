/*
 * Implements the category logger, the manager that caches one logger per category, and the
 * IPmLogger adapter over a logger. Each write resolves the path from the folder and the cleaned
 * category, then creates the folder and opens the file for appending. The QFile closes when it
 * goes out of scope, so no handle is kept between calls. Indentation follows the order of
 * EnterMethod and ExitMethod calls.
 */
#include "Core/PmCodeSiteUtils.h"

#include "Core/PmExcept.h"
#include "Core/PmFileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// TPmCategoryLogger

QString TPmCategoryLogger::Folder() const
{
    // With no folder set, the folder of LogFilePath for an empty name is used.
    return m_folder.isEmpty() ? QFileInfo(LogFilePath(QString())).absolutePath() : m_folder;
}

QString TPmCategoryLogger::FileName() const
{
    // Matches any character other than word characters, space, dot or hyphen, and also a name made
    // only of dots. So "a/b" becomes "a_b" and ".." becomes "_".
    static const QRegularExpression unsafe(QStringLiteral("[^\\w .-]|^\\.+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QString name = m_category.trimmed();
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("Log");
    return QDir(Folder()).filePath(name + QStringLiteral(".log"));
}

void TPmCategoryLogger::EnterMethod(const QString &methodName)
{
    if (!m_enabled)
        return;
    Write({Indent() + QStringLiteral("> ") + methodName});
    ++m_depth;
}

void TPmCategoryLogger::ExitMethod(const QString &methodName)
{
    if (!m_enabled)
        return;
    // Depth is clamped at zero, so an unmatched exit never indents negatively. Enter writes before
    // incrementing and exit decrements before writing, so the exit line is indented like its enter
    // line.
    m_depth = qMax(0, m_depth - 1);
    Write({Indent() + QStringLiteral("< ") + methodName});
}

void TPmCategoryLogger::Send(const QString &message)
{
    Send(message, {});
}

void TPmCategoryLogger::Send(const QString &message, const QStringList &lines)
{
    if (!m_enabled)
        return;
    QStringList texts{Indent() + message};
    for (const QString &line : lines)
        texts.append(Indent() + QStringLiteral("  ") + line);
    Write(texts);
}

void TPmCategoryLogger::SendWarning(const QString &message)
{
    Send(QStringLiteral("Ostrzeżenie: ") + message);
}

void TPmCategoryLogger::SendError(const QString &message)
{
    Send(QStringLiteral("Błąd: ") + message);
}

// A log that cannot be written must not stop the work it records: the
// failure is only reported to the console.
void TPmCategoryLogger::Write(const QStringList &texts)
{
    const QString path = FileName();
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qWarning("Cannot write the log file %s", qUtf8Printable(path));
        return;
    }
    for (const QString &text : texts)
        AppendToLogStream(file, text, true, true);
}

// TPmCodeSiteManager

TPmCategoryLogger *TPmCodeSiteManager::PrepareLogger(const QString &category)
{
    // operator[] inserts an empty pointer for a new name, which is then filled. Later calls with
    // the same name get the same logger.
    std::unique_ptr<TPmCategoryLogger> &logger = m_loggers[category];
    if (!logger)
        logger = std::make_unique<TPmCategoryLogger>(category);
    return logger.get();
}

// TPmLoggerCodeSite

void TPmLoggerCodeSite::SendFmtMsg(const QString &format, const QStringList &arguments)
{
    m_logger.Send(FormatArguments(format, arguments));
}
