/*
 * Resolves folder macros in file names and builds the program's folder, file and log paths.
 * TPmFileNameMacroResolver fills a property list with one string property per macro on first use,
 * then builds a macros resolver over that list. DefineMacro and DefineDefaultFolder change values
 * in the same list. The log helpers name the log file after the program file and append lines to
 * it, optionally time-stamped.
 */
#include "Core/PmFileUtils.h"

#include "Core/PmProperties.h"
#include "Core/PmStrUtils.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/RtlTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withoutTrailingDelimiter(QString folder)
{
    // A lone "/" is kept so the root stays the root; "/a//" becomes "/a".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    return withoutTrailingDelimiter(QStandardPaths::writableLocation(location));
}

// The first system-wide folder of that kind (after the user's own).
QString sharedFolder(QStandardPaths::StandardLocation location)
{
    const QStringList folders = QStandardPaths::standardLocations(location);
    // Entry 0 is the user's writable location, so entry 1 is the first shared one. The result is
    // empty when the system lists only one folder.
    return folders.size() > 1 ? withoutTrailingDelimiter(folders[1]) : QString();
}

} // namespace

// ---------------------------------------------------------------- file-name macros

TPmFileNameMacroResolver::TPmFileNameMacroResolver() = default;
TPmFileNameMacroResolver::~TPmFileNameMacroResolver() = default;

TPmProperties &TPmFileNameMacroResolver::MacrosValues()
{
    if (!m_macrosValues) {
        m_macrosValues = std::make_unique<TPmProperties>();
        const std::pair<const QString &, QString> folders[] = {
            {PmFileMacros::AppDir, ExeFolder()},
            {PmFileMacros::AppData, userFolder(QStandardPaths::GenericConfigLocation)},
            {PmFileMacros::LocalAppData, userFolder(QStandardPaths::GenericDataLocation)},
            {PmFileMacros::CommonAppData, sharedFolder(QStandardPaths::GenericDataLocation)},
            {PmFileMacros::CommonDocuments, userFolder(QStandardPaths::DocumentsLocation)},
            {PmFileMacros::Desktop, userFolder(QStandardPaths::DesktopLocation)},
            {PmFileMacros::PersonalFolder, userFolder(QStandardPaths::DocumentsLocation)},
            {PmFileMacros::DefaultFolder, QString()},
        };
        // DefineMacro calls MacrosValues again. That call returns at once because m_macrosValues
        // is already set, so there is no recursion into this block.
        for (const auto &[name, value] : folders)
            DefineMacro(name, value);
    }
    return *m_macrosValues;
}

TPmMacrosResolver &TPmFileNameMacroResolver::Macros()
{
    if (!m_macros)
        m_macros = std::make_unique<TPmMacrosResolver>(PropertiesToMacroDataSource(&MacrosValues(), false));
    return *m_macros;
}

QString TPmFileNameMacroResolver::ExpandFileNameValue(const QString &fileName)
{
    return Macros().ResolveFromText(fileName);
}

void TPmFileNameMacroResolver::DefineDefaultFolder(const QString &folder)
{
    DefineMacro(PmFileMacros::DefaultFolder, folder);
}

void TPmFileNameMacroResolver::DefineMacro(const QString &name, const QString &value)
{
    TPmProperties &values = MacrosValues();
    int index = values.IndexOf(name);
    // A missing macro is added as a string property, so later calls only overwrite its value.
    if (index < 0)
        index = values.Add(name, name, false, pkString);
    values.Items(index).SetAsString(value);
}

QString TPmFileNameMacroResolver::ResolveFileName(const QString &fileName, const QString &defaultFolder)
{
    // A fresh resolver on each call keeps the default folder from carrying over to other
    // resolutions.
    TPmFileNameMacroResolver resolver;
    if (!defaultFolder.isEmpty())
        resolver.DefineDefaultFolder(defaultFolder);
    return resolver.ExpandFileNameValue(fileName);
}

// ---------------------------------------------------------------- program folder

QString ExeFolder()
{
    return withoutTrailingDelimiter(QCoreApplication::applicationDirPath());
}

QString ExePathWithoutExt()
{
    const QString path = QCoreApplication::applicationFilePath();
    return QFileInfo(path).absolutePath() + QLatin1Char('/') + FileNameWithoutExt(path);
}

QString FileNameWithoutExt(const QString &path)
{
    // Both separators are accepted, so "C:\dir\app.exe" and "/usr/bin/app" give "app" and "app".
    const qsizetype folderEnd = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(folderEnd + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Requiring dot > 0 keeps a leading-dot name like ".bashrc" whole. Only the last extension
    // goes, so "a.b.c" gives "a.b".
    return dot > 0 ? name.left(dot) : name;
}

QString LogFilePath(const QString &folder)
{
    const QString logFolder = IsBlankText(folder) ? userFolder(QStandardPaths::AppLocalDataLocation) : folder;
    return QDir(logFolder).filePath(FileNameWithoutExt(QCoreApplication::applicationFilePath()) + QStringLiteral(".log"));
}

// ---------------------------------------------------------------- log file

void AppendToLogStream(QIODevice &stream, const QString &text, bool blankSeparator, bool timeStamp)
{
    if (text.isEmpty())
        return;
    QString line;
    if (timeStamp)
        line = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss:zzz"), TDateTime::FromDateTime(QDateTime::currentDateTime()));
    // For the text "x", the line is "<stamp> x\r\n" with a blank separator and "<stamp>\r\nx\r\n"
    // without. With no stamp and no blank separator, the line starts with CR LF.
    line += blankSeparator ? QStringLiteral(" ") : QStringLiteral("\r\n");
    line += text + QStringLiteral("\r\n");
    // Seeking to the end makes a random-access device append even if it was not opened for
    // appending. Sequential devices cannot seek and are written as they stand.
    if (!stream.isSequential())
        stream.seek(stream.size());
    WriteStringToStream(&stream, line);
}

void AppendToLogFile(const QString &text, const QString &folder, bool blankSeparator, bool timeStamp)
{
    const QString path = LogFilePath(folder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw EInOutError(RtlTexts::SCannotCreateDir);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EFOpenError(RtlTexts::SFOpenError.arg(path));
    AppendToLogStream(file, text, blankSeparator, timeStamp);
}
