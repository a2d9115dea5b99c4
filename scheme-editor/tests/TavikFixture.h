#pragma once

// What the window tests share: a fresh program with an empty registry in memory,
// empty shared state, scripted dialogs and a processor of its own.

#include "scheme-editor/tests/Printers.h"

#include "platform/forms/Form.h"
#include "platform/forms/tests/FormsFixture.h"

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace tavik {
class frmMain;
}

namespace tavik::testing {

class TavikTest : public forms::testing::FormsTest {
protected:
    TavikTest();
    ~TavikTest() override;

    // The start-up as the program runs it: the splash window shown, its activation
    // through to the main window.
    void startProgram();
    // The main window shown by itself, its first activation through.
    static frmMain& showMainWindow();

    // Runs the action once a form of that kind is loaded and shown, polled from the
    // event loop as a user would wait for the window; a window that must come and
    // does not fails the test.
    template <class F>
    void whenShown(std::function<void(F&)> action, bool mustCome = true)
    {
        poll<F>(alive_, std::move(action), mustCome, 200);
    }

    // The key as the keyboard gives it to the form's control with the focus, or to the
    // form when none has it.
    static void press(forms::Form& form, Qt::Key key);

    // Qt's own text of a Cancel button, as its dialogs show it; false when Qt's
    // translations are not installed on this machine.
    static QString qtCancelText();
    static bool qtTranslationsInstalled();

    // Settings as the program keeps them.
    static QString stored(const QString& key, const QString& value);
    static bool keyExists(const QString& key);
    static void store(const QString& key, const QString& value, const QString& text);

    // A file in the test's own folder.
    QString path(const QString& name) const;
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    static QByteArray bytesOf(const QString& path);

    QTemporaryDir folder;

private:
    template <class F>
    static void poll(std::weak_ptr<bool> alive, std::function<void(F&)> action, bool mustCome, int attempts)
    {
        // A millisecond apart, so that a program processing its events before it shows
        // the window (the splash painting itself) does not use the attempts up at once.
        QTimer::singleShot(1, qApp, [alive, action, mustCome, attempts] {
            forms::dispatch([alive, action, mustCome, attempts] {
                if (alive.expired())
                    return;
                if (forms::isLoaded<F>() && forms::form<F>().Visible())
                    action(forms::form<F>());
                else if (attempts > 0)
                    poll<F>(alive, action, mustCome, attempts - 1);
                else if (mustCome)
                    ADD_FAILURE() << "the window was not shown";
            });
        });
    }

    // Polls of a finished test do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tavik::testing
