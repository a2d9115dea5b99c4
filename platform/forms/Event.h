#pragma once

// An event of a form or a control. The program gives it the event procedure:
//
//     cmdOK.Click = [this] { cmdOK_Click(); };
//
// and the runtime raises it with the event's arguments. Raising an event that has no
// procedure does nothing. Arguments the procedure may change (Cancel, bEnabled) are
// declared as references, and the raiser sees the change.

#include <functional>
#include <utility>

namespace forms {

template <typename... Args>
class Event {
public:
    using Procedure = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <typename F>
    Event& operator=(F&& procedure)
    {
        procedure_ = Procedure(std::forward<F>(procedure));
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(procedure_); }

    void operator()(Args... args) const
    {
        if (!procedure_)
            return;
        // A copy, so a procedure that gives the event another procedure runs to its end.
        const Procedure running = procedure_;
        running(std::forward<Args>(args)...);
    }

private:
    Procedure procedure_;
};

} // namespace forms
