#pragma once

// The running program: its start and end, event delivery, pending events, and what it
// knows about itself (App, Command).
//
// Every event procedure the runtime runs for a Qt event (a click, a paint, a timer, a
// menu command) goes through dispatch(). A failure that no procedure trapped is a
// fatal run-time error there: a message box "Run-time error 'n':" with the
// description, and the program ends. Events that a program's own statement raises
// (setting ListIndex raises Click) run inside that statement instead, and their
// failures go on to it.
//
// The program ends when its last form is unloaded, or at once by End(): after End no
// form gets another event, no Unload runs and the windows disappear. End() inside an
// event procedure also leaves that procedure and every one that called it.

#include "platform/win32/Types.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace forms {

// Runs the start (normally showing the start-up form: forms::run<frmSplash>() in
// Form.h) and then the events until the program ends. Returns 0.
int runProgram(const std::function<void()>& start);

void End();
bool programEnded();

// Runs the events that are waiting (paints, posted messages, timers) once and returns
// the number of loaded forms.
int DoEvents();

void dispatch(const std::function<void()>& procedure);
// For what a control does on its own for a window message that Qt's event loop may
// deliver without the runtime (a procedure put in front of a form's): through
// dispatch() when no event procedure is running, otherwise as part of the running
// one, so that its failure goes on to the statement that sent the message.
void dispatchMessage(const std::function<void()>& handler);

// For tests: forgets every form without events, so the next test starts as a new
// program would.
void resetProgram();

// What the program knows about itself.
namespace App {
QString Path();    // the program's folder, without a trailing "/"
QString EXEName(); // the program file's name without its extension
QString Title();   // EXEName unless the program set one
void setTitle(const QString& title);
int Major();
int Minor();
int Revision();
void setVersion(int major, int minor, int revision);
// The program is one module; LoadImageA finds its bitmaps without reading this.
win32::HINSTANCE hInstance();
} // namespace App

// The primary screen: its size in twips and the twips per pixel across and down.
namespace Screen {
double TwipsPerPixelX();
double TwipsPerPixelY();
double Width();
double Height();
} // namespace Screen

// The text after the program's name: its arguments joined by single spaces, each as
// the program received it, so a path with spaces passed as one argument comes back
// whole and a path split by an unquoted shell line comes back as typed.
QString Command();
// For tests and hosts that start the program differently.
void setCommandLine(const QStringList& arguments);

namespace detail {

// Thrown by End() to leave the running event procedures; dispatch() catches it.
struct EndProgram {};

// The form layer's side of the program's life.
void formsChanged(int loadedForms);
bool insideEventProcedure();

// While a nested event loop runs (a modal form, DoEvents), the procedures below it
// cannot be left by an exception: End() there only ends, and the statement that ran
// the loop leaves them once the loop has returned.
class NestedLoop {
public:
    NestedLoop();
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

private:
    int outerDepth_;
};

} // namespace detail

} // namespace forms
