/*
 * Turns exceptions that leave a handler into error boxes, either at once or from a zero timer. The
 * immediate path drops a message already shown while a CommandScope is alive; the delayed path
 * does not consult that record. The depth and the record are plain globals without a lock, so this
 * belongs on the GUI thread.
 */
#include "platform/vcl/Application.h"

#include "platform/dialogs/DialogHost.h"
#include "platform/text/Failure.h"

#include <QEvent>
#include <QSet>
#include <QTimer>

namespace vcl {
namespace {

QString messageOf(const std::exception& error)
{
    if (const auto* failure = dynamic_cast<const text::Failure*>(&error))
        return failure->message();
    return QString::fromUtf8(error.what());
}

const QString unknownFailure = QStringLiteral("An unexpected error occurred.");

int commandDepth = 0;
// What the running command has shown.
QSet<QString> shownInCommand;

void showOncePerCommand(const QString& message)
{
    if (commandDepth > 0) {
        if (shownInCommand.contains(message))
            return;
        // Recorded before the box opens, so a repeat arriving while it is shown is dropped too.
        shownInCommand.insert(message);
    }
    dialogs::showError(message);
}

void showLater(const QString& message)
{
    // The text is captured by value because the exception is gone when the timer fires.
    QTimer::singleShot(0, qApp, [message] { dialogs::showError(message); });
}

} // namespace

void showExceptionLater(const std::exception& error)
{
    showLater(messageOf(error));
}

void showUnknownExceptionLater()
{
    showLater(unknownFailure);
}

CommandScope::CommandScope()
{
    ++commandDepth;
}

CommandScope::~CommandScope()
{
    // With depth 1, 2, 1, 0 the record survives the inner scope and is cleared at 0.
    if (--commandDepth == 0)
        shownInCommand.clear();
}

void showException(const std::exception& error)
{
    showOncePerCommand(messageOf(error));
}

void showUnknownException()
{
    showOncePerCommand(unknownFailure);
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // A modal box inside a paint would paint again underneath it, so those wait.
    const bool painting = event->type() == QEvent::Paint;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (painting)
            showLater(messageOf(error));
        else
            showException(error);
    } catch (...) {
        if (painting)
            showLater(unknownFailure);
        else
            showUnknownException();
    }
    return true;
}

} // namespace vcl
