#include "theme-editor/LongCommand.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace lumarq {
namespace {

LongCommand* current = nullptr;
constexpr int Steps = 1000;

// Without a Cancel button nothing may end it but the command: not Escape, not its
// close box.
class ProgressDialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The held close, once the command is over with its message: while a modal window
// (the message box) is open, it waits on.
void closeWhenIdle(const QPointer<QMainWindow>& window)
{
    if (!window)
        return;
    QTimer::singleShot(QApplication::activeModalWidget() ? 100 : 0, window.data(), [window] {
        if (QApplication::activeModalWidget())
            closeWhenIdle(window);
        else if (window)
            window->close();
    });
}

void collectActions(const QList<QAction*>& actions, std::vector<std::pair<QPointer<QAction>, bool>>& into)
{
    for (QAction* action : actions) {
        into.emplace_back(action, action->isEnabled());
        if (QMenu* menu = action->menu())
            collectActions(menu->actions(), into);
    }
}

} // namespace

std::chrono::milliseconds LongCommand::showAfter{500};

// Keeps the user's input from everything but the progress dialog, and holds a close
// of the window, for the application while the command runs. Qt's modality would not
// do: it drops the desktop's close request to a window that a modal dialog blocks.
class LongCommand::InputHolder : public QObject {
public:
    explicit InputHolder(LongCommand& command)
        : command_(command)
    {
    }

    bool closeAsked = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched == command_.window_.data()) {
            event->ignore();
            closeAsked = true;
            return true;
        }
        return isUserInput(event->type()) && !inDialog(watched);
    }

private:
    bool inDialog(QObject* watched) const
    {
        const QProgressDialog* dialog = command_.dialog_.data();
        if (!dialog)
            return false;
        if (auto* widget = qobject_cast<QWidget*>(watched))
            return widget->window() == dialog;
        return watched == dialog->windowHandle();
    }

    LongCommand& command_;
};

LongCommand::LongCommand(QMainWindow& window, const QString& title)
    : outer_(current)
    , window_(&window)
    , title_(title)
{
    if (outer_)
        return;
    current = this;
    clock_.start();
    collectActions(window.menuBar()->actions(), actions_);
    for (const auto& [action, enabled] : actions_)
        action->setEnabled(false);
    inputHolder_ = std::make_unique<InputHolder>(*this);
    qApp->installEventFilter(inputHolder_.get());
}

LongCommand::~LongCommand()
{
    if (outer_)
        return;
    current = nullptr;
    qApp->removeEventFilter(inputHolder_.get());
    delete dialog_.data();
    for (const auto& [action, enabled] : actions_)
        if (action)
            action->setEnabled(enabled);
    // Once the command's frames are gone, so that the close runs as any other would.
    if (inputHolder_->closeAsked)
        closeWhenIdle(window_);
}

LongCommand* LongCommand::running()
{
    return current;
}

QProgressDialog* LongCommand::dialog() const
{
    return outer_ ? outer_->dialog() : dialog_.data();
}

// Made only when it is due and shown at once, by this guard's clock: the dialog's own
// timer would show it whenever events are next processed, inside a message box too.
void LongCommand::showDialog()
{
    auto* dialog = new ProgressDialog(window_);
    dialog->setWindowTitle(title_);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setCancelButton(nullptr);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setRange(0, Steps);
    dialog->setMinimumWidth(360);
    dialog->show();
    dialog_ = dialog;
}

void LongCommand::progress(const QString& step, double done)
{
    if (outer_)
        return outer_->progress(step, done);
    if (!dialog_ && window_ && clock_.elapsed() >= showAfter.count())
        showDialog();
    if (dialog_) {
        if (dialog_->labelText() != step)
            dialog_->setLabelText(step);
        dialog_->setValue(static_cast<int>(std::clamp(done, 0.0, 1.0) * Steps));
    }
    QApplication::processEvents();
}

} // namespace lumarq
