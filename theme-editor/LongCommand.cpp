#include "theme-editor/LongCommand.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>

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

// Holds a close of the window until the command has ended.
class LongCommand::CloseHolder : public QObject {
public:
    bool asked = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        event->ignore();
        asked = true;
        return true;
    }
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
    closeHolder_ = std::make_unique<CloseHolder>();
    window.installEventFilter(closeHolder_.get());
}

LongCommand::~LongCommand()
{
    if (outer_)
        return;
    current = nullptr;
    delete dialog_.data();
    for (const auto& [action, enabled] : actions_)
        if (action)
            action->setEnabled(enabled);
    if (!window_)
        return;
    window_->removeEventFilter(closeHolder_.get());
    // Once the command's frames are gone, so that the close runs as any other would.
    if (closeHolder_->asked)
        QMetaObject::invokeMethod(
            window_.data(), [window = window_] { if (window) window->close(); }, Qt::QueuedConnection);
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
    dialog->setWindowFlag(Qt::WindowCloseButtonHint, false);
    dialog->setWindowModality(Qt::ApplicationModal);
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
    QCoreApplication::processEvents(dialog_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

} // namespace lumarq
