#include "platform/text/FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace text {
namespace {

// Widgets paint inside the handling of an Expose of their native window or an
// UpdateRequest of their top-level widget, and the backing store is flushed before
// that handling returns. So those events are delivered from here, and the process
// ends when one of them has painted a window that counts. A nested event loop (a
// progress step that processes events) paints the same way.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<bool(QWidget*)> counts)
        : QObject(qApp)
        , counts_(std::move(counts))
    {
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (!painted_ && receiver->isWidgetType() && counts_(static_cast<QWidget*>(receiver)->window()))
                painted_ = true;
            return false;
        case QEvent::Expose:
        case QEvent::UpdateRequest:
            return event == delivering_ ? false : deliver(receiver, event);
        default:
            return false;
        }
    }

private:
    bool deliver(QObject* receiver, QEvent* event)
    {
        QEvent* const outer = delivering_;
        delivering_ = event;
        QCoreApplication::sendEvent(receiver, event);
        delivering_ = outer;
        if (painted_) {
            // What the paint sent to the display server has arrived there.
            QGuiApplication::sync();
            std::fflush(nullptr);
            std::_Exit(0);
        }
        return true;
    }

    std::function<bool(QWidget*)> counts_;
    QEvent* delivering_ = nullptr;
    bool painted_ = false;
};

} // namespace

void exitAfterFirstPaint(std::function<bool(QWidget* window)> counts)
{
    qApp->installEventFilter(new FirstPaint(std::move(counts)));
}

} // namespace text
