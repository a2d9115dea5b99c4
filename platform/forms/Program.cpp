/*
 * Runs the program's life around one shared ProgramState. runProgram() dispatches the start
 * procedure, then runs an event loop until the last form goes or the program ends, and finally
 * destroys the forms. dispatch() counts the running procedures in depth and stops their
 * exceptions, so that none of the kinds it catches reaches Qt. End() relies on that count: it
 * throws EndProgram only when a dispatch() is there to catch it.
 */
#include "platform/forms/Program.h"

#include "platform/forms/Errors.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/win32/Metrics.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>

#include <optional>

namespace forms {
namespace {

struct ProgramState {
    bool ended = false;
    int depth = 0; // event procedures running, nested
    // Points to a local of runProgram() and becomes null by itself when that loop is destroyed.
    QPointer<QEventLoop> loop;
    std::optional<QString> commandLine;
    QString title;
    int major = 0;
    int minor = 0;
    int revision = 0;
};

ProgramState& state()
{
    static ProgramState program;
    return program;
}

class DepthScope {
public:
    DepthScope() { ++state().depth; }
    ~DepthScope() { --state().depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

// Ends the program without leaving the running procedures.
void endProgram()
{
    if (state().ended)
        return;
    // Set before the forms are hidden, so events caused by hiding them are already dropped by
    // dispatch().
    state().ended = true;
    detail::hideAllForms();
    if (state().loop)
        state().loop->quit();
}

void fatalError(const Error& error)
{
    const QString text = error.Number() == 0
        ? error.Description()
        : QStringLiteral("Run-time error '%1':\n\n%2").arg(error.Number()).arg(error.Description());
    // The box must not stop the program from ending, whatever happens in it.
    resumeNext([&] { MsgBox(text, vbCritical, App::Title()); });
    endProgram();
}

} // namespace

int runProgram(const std::function<void()>& start)
{
    resetProgram();
    dispatch(start);
    // With no form left there would be nothing to quit the loop: formsChanged() had no loop to
    // stop while the start procedure ran.
    if (!state().ended && detail::loadedFormCount() > 0) {
        QEventLoop loop;
        state().loop = &loop;
        loop.exec();
    }
    detail::destroyAllForms();
    return 0;
}

void End()
{
    endProgram();
    if (state().depth > 0)
        throw detail::EndProgram{};
}

bool programEnded()
{
    return state().ended;
}

int DoEvents()
{
    {
        // The inner block ends before the check below, so depth again counts the callers. If a
        // procedure at depth 2 calls DoEvents() and an event in it calls End(), the event's own
        // dispatch() catches the first throw, and the second one leaves the caller.
        detail::NestedLoop nested;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    if (state().ended && state().depth > 0)
        throw detail::EndProgram{};
    return detail::loadedFormCount();
}

void dispatch(const std::function<void()>& procedure)
{
    if (state().ended)
        return;
    DepthScope scope;
    try {
        procedure();
    } catch (const detail::EndProgram&) {
    } catch (const text::Failure& failure) {
        fatalError(trappedError(failure));
    } catch (const std::exception& failure) {
        // Number 0 marks a failure without a run-time error number; fatalError() then shows the
        // description alone.
        fatalError(Error(0, {}, QString::fromUtf8(failure.what())));
    }
}

void dispatchMessage(const std::function<void()>& handler)
{
    if (state().depth > 0)
        handler();
    else
        dispatch(handler);
}

void resetProgram()
{
    // The title, version and command line are not reset.
    detail::destroyAllForms();
    state().ended = false;
    state().loop = nullptr;
}

namespace detail {

void formsChanged(int loadedForms)
{
    if (loadedForms == 0 && state().loop)
        state().loop->quit();
}

bool insideEventProcedure()
{
    return state().depth > 0;
}

NestedLoop::NestedLoop()
    : outerDepth_(state().depth)
{
    // Events in the nested loop start again from 0, so End() outside any procedure there does not
    // throw through the loop.
    state().depth = 0;
}

NestedLoop::~NestedLoop()
{
    state().depth = outerDepth_;
}

} // namespace detail

namespace App {

QString Path()
{
    return QCoreApplication::applicationDirPath();
}

QString EXEName()
{
    // Only the last suffix is dropped: "tool.v2.exe" gives "tool.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString Title()
{
    return state().title.isEmpty() ? EXEName() : state().title;
}

void setTitle(const QString& title)
{
    state().title = title;
}

int Major()
{
    return state().major;
}

int Minor()
{
    return state().minor;
}

int Revision()
{
    return state().revision;
}

void setVersion(int major, int minor, int revision)
{
    state().major = major;
    state().minor = minor;
    state().revision = revision;
}

win32::HINSTANCE hInstance()
{
    return 0x00400000;
}

} // namespace App

namespace Screen {

double TwipsPerPixelX()
{
    return win32::screenTwipsPerPixelX();
}

double TwipsPerPixelY()
{
    return win32::screenTwipsPerPixelY();
}

double Width()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * TwipsPerPixelX() : 0;
}

double Height()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() * TwipsPerPixelY() : 0;
}

} // namespace Screen

QString Command()
{
    // A command line set to an empty list is still set, so it gives empty text and not the real
    // arguments.
    if (state().commandLine)
        return *state().commandLine;
    return QCoreApplication::arguments().mid(1).join(u' ');
}

void setCommandLine(const QStringList& arguments)
{
    state().commandLine = arguments.join(u' ');
}

} // namespace forms
