#pragma once

// Timers (the class is TimerControl, since its event is Timer): Timer is raised every
// Interval milliseconds while Enabled and the interval is not 0, from the form's Load
// on. A timer stops when its form is unloaded.

#include "platform/forms/Control.h"

class QTimer;

namespace forms {

class TimerControl : public Control {
public:
    TimerControl(Container& container, QString name, std::optional<int> index = std::nullopt);
    ~TimerControl() override;

    int Interval() const { return interval_; }
    void setInterval(int milliseconds);
    void setEnabled(bool enabled) override;

    void formLoaded() override;
    void formUnloading() override;

    Event<> Timer;

private:
    void update();

    std::unique_ptr<QTimer> timer_;
    int interval_ = 0;
};

} // namespace forms
