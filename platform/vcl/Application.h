#pragma once

#include <QApplication>

#include <exception>
#include <utility>

namespace vcl {

// Shows a failure in the default error box: the message of a text::Failure or any
// other std::exception, in an error box with an OK button. Within one command a
// message is shown once: a command whose list changes reload the same broken picture
// each time tells it once, not once a change.
void showException(const std::exception& error);
void showUnknownException();

// Marks a command while it runs: the outermost scope is the command (a menu handler,
// a click), the ones inside it are handlers it sets off (a list's change event). The
// messages shown are forgotten when the command ends.
class CommandScope {
public:
    CommandScope();
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
};

// Runs one command; a failure inside it ends the command and goes to the default
// error box, and the program goes on with the state the command had reached.
template <typename F>
void handleExceptions(F&& command)
{
    const CommandScope scope;
    try {
        std::forward<F>(command)();
    } catch (const std::exception& error) {
        showException(error);
    } catch (...) {
        showUnknownException();
    }
}

// The same for a paint handler: the box is shown once the paint has finished, since a
// modal box inside a paint would paint again underneath it.
void showExceptionLater(const std::exception& error);
void showUnknownExceptionLater();

template <typename F>
void handlePaintExceptions(F&& paint)
{
    try {
        std::forward<F>(paint)();
    } catch (const std::exception& error) {
        showExceptionLater(error);
    } catch (...) {
        showUnknownExceptionLater();
    }
}

// Wraps a slot so that no exception leaves it into Qt's event loop:
// connect(action, &QAction::triggered, this, vcl::guard([this] { mmOpenThemeClick(); }));
template <typename F>
auto guard(F command)
{
    return [command = std::move(command)](auto&&...) { handleExceptions(command); };
}

// The application object: a last guard around every event handler. Handlers catch
// their own failures (Qt's frames are not unwound cleanly), so this only keeps an
// overlooked one from ending the program.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vcl
