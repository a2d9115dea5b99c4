#include "platform/win32/Shell.h"

#include "platform/text/CodePage.h"
#include "platform/text/Failure.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace win32 {
namespace {

// What Windows returns on success: any value above 32 will do for the callers.
constexpr HINSTANCE launched = 42;

bool openOnDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

UrlOpener& opener()
{
    // Made on first use and shared by the whole process, so a replacement affects every later
    // call.
    static UrlOpener current = openOnDesktop;
    return current;
}

// The program's file, by its path or from PATH; empty when it is no program.
QString programFile(const QString& program)
{
    const QString file = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    const QFileInfo info(file);
    return file.isEmpty() || !info.isFile() || !info.isExecutable() ? QString() : file;
}

std::optional<qint64> startDetached(const QString& program, const QStringList& arguments)
{
    const QString file = programFile(program);
    if (file.isEmpty())
        return std::nullopt;
    qint64 pid = 0;
    if (!QProcess::startDetached(file, arguments, QString(), &pid))
        return std::nullopt;
    return pid;
}

ProgramStarter& starter()
{
    static ProgramStarter current = startDetached;
    return current;
}

std::optional<ProgramRun> runToEnd(const QString& program, const QStringList& arguments)
{
    const QString file = programFile(program);
    if (file.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(file, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return std::nullopt;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return ProgramRun{process.exitCode(), process.readAllStandardOutput()};
}

ProgramRunner& runner()
{
    static ProgramRunner current = runToEnd;
    return current;
}

// "scheme:" as addresses begin; one letter would be a drive, not a scheme.
bool hasScheme(const QString& target)
{
    const qsizetype colon = target.indexOf(u':');
    // Covers no colon (-1), a leading one and a drive such as "C:" (1). In "mailto:x" the colon is
    // at 6.
    if (colon < 2 || !target.at(0).isLetter() || target.at(0).unicode() > 0x7F)
        return false;
    return std::all_of(target.begin(), target.begin() + colon, [](QChar c) {
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.');
    });
}

} // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR directory, INT)
{
    if (operation && *operation && qstricmp(operation, "open") != 0)
        return SE_ERR_NOASSOC;
    if (!file || !*file)
        return SE_ERR_FNF;
    // The conversion from ANSI text can throw text::Failure, which callers would not expect from a
    // function that reports by number.
    try {
        const QString target = text::fromAnsi(QByteArray(file));
        QUrl url;
        if (hasScheme(target)) {
            url = QUrl(target, QUrl::TolerantMode);
            if (!url.isValid())
                return SE_ERR_FNF;
        } else {
            const QDir folder(directory && *directory ? text::fromAnsi(QByteArray(directory)) : QDir::currentPath());
            const QFileInfo document(folder.filePath(target));
            // The code tells a missing file in an existing folder from a missing folder.
            if (!document.exists())
                return document.dir().exists() ? SE_ERR_FNF : SE_ERR_PNF;
            url = QUrl::fromLocalFile(document.absoluteFilePath());
        }
        return opener()(url) ? launched : SE_ERR_NOASSOC;
    } catch (const text::Failure& failure) {
        qWarning("ShellExecuteA: %s", qPrintable(failure.message()));
        return SE_ERR_FNF;
    }
}

void SHChangeNotify(LONG, UINT, const void*, const void*)
{
}

UrlOpener setUrlOpener(UrlOpener replacement)
{
    // Moving leaves the stored function unspecified, so it must be assigned before anyone calls
    // it.
    UrlOpener previous = std::move(opener());
    opener() = replacement ? std::move(replacement) : UrlOpener(openOnDesktop);
    return previous;
}

std::optional<qint64> startProgram(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return std::nullopt;
    return starter()(program, arguments);
}

ProgramStarter setProgramStarter(ProgramStarter replacement)
{
    ProgramStarter previous = std::move(starter());
    starter() = replacement ? std::move(replacement) : ProgramStarter(startDetached);
    return previous;
}

std::optional<ProgramRun> runProgram(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return std::nullopt;
    return runner()(program, arguments);
}

ProgramRunner setProgramRunner(ProgramRunner replacement)
{
    ProgramRunner previous = std::move(runner());
    runner() = replacement ? std::move(replacement) : ProgramRunner(runToEnd);
    return previous;
}

} // namespace win32
