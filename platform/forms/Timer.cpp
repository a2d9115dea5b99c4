/*
 * Drives the Timer event from a QTimer that update() stops and, if the conditions hold, starts
 * again after a change of interval or Enabled and on the form's load.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/Form.h"
#include "platform/forms/Program.h"

#include <QTimer>

namespace forms {

TimerControl::TimerControl(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, nullptr)
    , timer_(std::make_unique<QTimer>())
{
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { dispatch([this] { Timer(); }); });
}

TimerControl::~TimerControl() = default;

void TimerControl::setInterval(int milliseconds)
{
    // 0 is accepted and leaves the timer stopped, since update() starts it only for a positive
    // interval.
    if (milliseconds < 0 || milliseconds > 65535)
        raiseError(errInvalidPropertyValue);
    interval_ = milliseconds;
    update();
}

void TimerControl::setEnabled(bool enabled)
{
    // The base class goes first, because update() reads Enabled().
    Control::setEnabled(enabled);
    update();
}

void TimerControl::formLoaded()
{
    update();
}

void TimerControl::formUnloading()
{
    timer_->stop();
}

void TimerControl::update()
{
    // A new interval or a new start counts from now.
    timer_->stop();
    if (Enabled() && interval_ > 0 && Parent().loaded())
        timer_->start(interval_);
}

} // namespace forms
