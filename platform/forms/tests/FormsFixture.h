#pragma once

// What the forms tests share: a fresh program per test, scripted dialogs, and a log
// of the event procedures that ran, compared with tables named after the scenario.

#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace forms::testing {

using EventLog = std::vector<std::string>;

inline EventLog& events()
{
    static EventLog log;
    return log;
}

inline void record(const std::string& entry)
{
    events().push_back(entry);
}

// Runs the action from the event loop, after the statement that posts it, as the
// runtime runs an event procedure.
inline void later(std::function<void()> action)
{
    QMetaObject::invokeMethod(qApp, [action = std::move(action)] { dispatch(action); }, Qt::QueuedConnection);
}

// Lets posted events, zero timers and deferred deletions run.
inline void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class FormsTest : public ::testing::Test {
protected:
    FormsTest() { events().clear(); }
    ~FormsTest() override
    {
        resetProgram();
        settle();
    }

    dialogs::ScriptedDialogHost dialogs;
};

} // namespace forms::testing
