#pragma once

#include "Core/PmMacrosUtils.h"

#include <QString>

#include <memory>

class QIODevice;

// Folder macros of file names. Each stands for a folder without a trailing
// delimiter; a folder the system cannot name gives an empty value. The
// macros keep their Windows shell folder names, which stored settings use,
// and map to the nearest XDG folders:
// APPDATA the user's configuration folder, LOCAL_APPDATA the user's data
// folder, COMMON_APPDATA the first system-wide data folder, COMMON_DOCUMENTS
// (which Linux lacks) the user's documents folder, DESKTOP and
// PERSONAL_FOLDER the user's desktop and documents folders.
namespace PmFileMacros {
inline const QString AppDir = QStringLiteral("%APPDIR%");
inline const QString AppData = QStringLiteral("%APPDATA%");
inline const QString LocalAppData = QStringLiteral("%LOCAL_APPDATA%");
inline const QString CommonAppData = QStringLiteral("%COMMON_APPDATA%");
inline const QString CommonDocuments = QStringLiteral("%COMMON_DOCUMENTS%");
inline const QString Desktop = QStringLiteral("%DESKTOP%");
inline const QString PersonalFolder = QStringLiteral("%PERSONAL_FOLDER%");
// Empty unless a default folder is defined.
inline const QString DefaultFolder = QStringLiteral("%DEFAULT_FOLDER%");
} // namespace PmFileMacros

// Resolves the folder macros, and any defined besides them, in file names.
class TPmFileNameMacroResolver : public TObject
{
public:
    TPmFileNameMacroResolver();
    ~TPmFileNameMacroResolver();

    // The macros' values (string properties named by the macros) and the
    // resolver over them, built on first use.
    TPmProperties &MacrosValues();
    TPmMacrosResolver &Macros();

    QString ExpandFileNameValue(const QString &fileName);
    void DefineDefaultFolder(const QString &folder);
    // Sets a macro's value, adding the macro when it is missing.
    void DefineMacro(const QString &name, const QString &value);

    // The file name resolved by a resolver of its own; a non-empty default
    // folder is defined first.
    static QString ResolveFileName(const QString &fileName, const QString &defaultFolder);

private:
    std::unique_ptr<TPmProperties> m_macrosValues;
    std::unique_ptr<TPmMacrosResolver> m_macros;
};

// The folder of the running program file, without a trailing delimiter.
QString ExeFolder();
// The program file's full path without its extension.
QString ExePathWithoutExt();
// A path's file name without folder ("/" or "\") and without extension.
QString FileNameWithoutExt(const QString &path);
// The program's log file: <program name>.log in the given folder, or, when
// the folder is blank, in the user's data folder of the program (the
// program's own folder is not the user's to write).
QString LogFilePath(const QString &folder);

// Appends one line to the stream: [time stamp "yyyy-mm-dd hh:nn:ss:zzz"]
// + (a blank, or CR LF without blankSeparator) + text + CR LF, UTF-8 (the
// system's code page). Nothing for an empty text; EWriteError when the
// stream takes less.
void AppendToLogStream(QIODevice &stream, const QString &text, bool blankSeparator, bool timeStamp);
// The same line appended to LogFilePath (folder), whose folder is created
// when missing. Raises EInOutError when the folder cannot be created and
// EFOpenError when the file cannot be opened.
void AppendToLogFile(const QString &text, const QString &folder, bool blankSeparator, bool timeStamp);
