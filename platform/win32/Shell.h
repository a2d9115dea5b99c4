#pragma once

// Handing addresses and documents to the desktop.

#include "platform/win32/Types.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace win32 {

constexpr INT SW_SHOWNORMAL = 1;

// ShellExecuteA's failures; anything above 32 is success.
constexpr HINSTANCE SE_ERR_FNF = 2;
constexpr HINSTANCE SE_ERR_PNF = 3;
constexpr HINSTANCE SE_ERR_NOASSOC = 31;

// Opens an address ("https://...", "mailto:...") or a document (a path, relative to
// `directory` or else the current folder) with the desktop's default program. The
// operation is "open" or none; parameters and the show command have nothing to
// act on here. The target goes to the opener as data and never through a shell.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCommand);

constexpr LONG SHCNE_ASSOCCHANGED = 0x08000000;
constexpr UINT SHCNF_IDLIST = 0x0000;

// Accepted and nothing more: the desktop learns of file types from its own MIME
// database, not from this registry, so there is nobody to tell.
void SHChangeNotify(LONG eventId, UINT flags, const void* item1, const void* item2);

// What ShellExecuteA hands an address to; false when nothing could open it. By
// default QDesktopServices::openUrl. Returns the opener it replaces; an empty one
// brings back the default. Tests install a recorder.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener setUrlOpener(UrlOpener opener);

// Starts a program, named by its path or found on PATH, with its arguments handed
// over one by one as data and never through a shell, without waiting for it. Its
// process id, or nothing when there is no such program or it could not be started.
std::optional<qint64> startProgram(const QString& program, const QStringList& arguments);

// What startProgram hands the start to; like setUrlOpener, an empty one brings back
// the default, and tests install a recorder.
using ProgramStarter = std::function<std::optional<qint64>(const QString& program, const QStringList& arguments)>;
ProgramStarter setProgramStarter(ProgramStarter starter);

// What a program run to its end gave: its exit code and what it wrote to its standard
// output (its errors are dropped).
struct ProgramRun {
    int exitCode = 0;
    QByteArray output;
};

// Runs a program as startProgram starts one, with no input, and waits for it to end.
// Nothing when it could not be started, crashed, or had not ended after ten seconds
// (it is then killed).
std::optional<ProgramRun> runProgram(const QString& program, const QStringList& arguments);

// What runProgram hands the run to; an empty one brings back the default.
using ProgramRunner = std::function<std::optional<ProgramRun>(const QString& program, const QStringList& arguments)>;
ProgramRunner setProgramRunner(ProgramRunner runner);

} // namespace win32
