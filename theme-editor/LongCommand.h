#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QMainWindow;
class QProgressDialog;

namespace lumarq {

// A guard for a command of the main window that may run long (a build, an export, an
// import) while it runs: the window's menu commands are disabled, the user's input
// reaches nothing but the progress dialog, a close of the window is held and carried
// out once the command and its message have ended, and each progress() lets the
// window's thread process its events, so the window stays painted. A command that is
// still running after showAfter shows its progress in a dialog without a Cancel button
// above the window, which progress() names the step in. The commands come back on
// every way out. Messages belong after the guard has gone. One runs at a time: a
// guard made while another runs does nothing of its own and passes its reports on.
class LongCommand {
public:
    LongCommand(QMainWindow& window, const QString& title);
    ~LongCommand();
    LongCommand(const LongCommand&) = delete;
    LongCommand& operator=(const LongCommand&) = delete;

    // The guard of the command that is running, or null.
    static LongCommand* running();

    // Reports the step ("Writing "sound.wav"...") and the part of the work done (0 to
    // 1), then processes the events that are waiting.
    void progress(const QString& step, double done);

    // How long a command runs before its progress shows (tests set 0).
    static std::chrono::milliseconds showAfter;
    // The progress dialog while it shows, else null.
    QProgressDialog* dialog() const;

private:
    class InputHolder;
    void showDialog();

    LongCommand* outer_ = nullptr;
    QPointer<QMainWindow> window_;
    QString title_;
    QElapsedTimer clock_;
    QPointer<QProgressDialog> dialog_;
    std::unique_ptr<InputHolder> inputHolder_;
    std::vector<std::pair<QPointer<QAction>, bool>> actions_; // each with its state before
};

} // namespace lumarq
