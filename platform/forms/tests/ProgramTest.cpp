/*
 * Tests that forms programs end, fail, tick and report as expected. The program tests put a
 * procedure into a form's activation hook, run it through runProgram and compare the shared event
 * log with the steps that should have been reached; a step that must not run records a line too,
 * so its absence is the proof. Message boxes go to the fixture's dialogs object, which is given an
 * answer beforehand and keeps each box for inspection. The remaining tests call the library
 * directly, several of them from tables of cases.
 */
#include "platform/forms/tests/FormsFixture.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/Timer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace forms {
namespace {

using testing::EventLog;
using testing::events;
using testing::later;
using testing::record;
using testing::settle;

// Each test supplies its own activation procedure through onActivate. Form_Unload is recorded so
// that a log without it shows that the event was not raised.
class frmEnding : public Form {
public:
    frmEnding()
    {
        tmrTick.setInterval(1);
        tmrTick.Timer = [] { record("tmrTick_Timer"); };
    }
    TimerControl tmrTick{*this, "tmrTick"};
    std::function<void()> onActivate;

protected:
    void Form_Activate() override
    {
        // The timer and DoEvents tests leave the hook empty, and calling an empty std::function
        // would throw.
        if (onActivate)
            onActivate();
    }
    void Form_Unload(int&) override { record("Form_Unload"); }
};

using Program = testing::FormsTest;

TEST_F(Program, endLeavesTheRunningProceduresAndRunsNoFurtherEvents)
{
    runProgram([] {
        frmEnding& ending = form<frmEnding>();
        ending.onActivate = [] {
            record("before End");
            later([] {
                record("nested procedure");
                End();
                record("after End");
            });
            // Runs the queued procedure inside this one, so End has two procedures to leave, not
            // just the one that calls it.
            DoEvents();
            record("after DoEvents");
        };
        ending.Show();
    });
    // Form_Unload is missing from the log although no form stays loaded: End drops the forms
    // without that event. The extra parentheses keep the macro from splitting its arguments at the
    // comma in the braces.
    EXPECT_EQ(events(), (EventLog{"before End", "nested procedure"}));
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(detail::loadedFormCount(), 0);
}

TEST_F(Program, endInsideAModalFormEndsTheCallerToo)
{
    runProgram([] {
        frmEnding& ending = form<frmEnding>();
        ending.onActivate = [] {
            record("activated");
            later([] { End(); });
        };
        ending.Show(vbModal);
        // Would be recorded if End merely closed the modal form and let Show return to its caller.
        record("after the modal show");
    });
    EXPECT_EQ(events(), EventLog{"activated"});
}

TEST_F(Program, untrappedFailureIsAFatalRunTimeError)
{
    // Has to come before runProgram, since the box is shown while the program runs.
    dialogs.answer(dialogs::Answer::Ok);
    runProgram([] {
        frmEnding& ending = form<frmEnding>();
        ending.onActivate = [] {
            record("before the failure");
            raiseError(errSubscriptOutOfRange);
        };
        ending.Show();
    });
    EXPECT_EQ(events(), (EventLog{"before the failure"}));
    // An assertion, not an expectation, because the next line reads the first element.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const dialogs::MessageBox box = dialogs.messages()[0];
    EXPECT_EQ(box.text, "Run-time error '9':\n\nSubscript out of range");
    EXPECT_EQ(box.icon, dialogs::Icon::Error);
    EXPECT_EQ(box.title, App::Title());
    EXPECT_TRUE(programEnded());
}

TEST_F(Program, timersTickWhileTheFormIsLoaded)
{
    frmEnding& ending = form<frmEnding>();
    ending.tmrTick.setEnabled(true);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // A wait may return for some unrelated event before the 1 ms timer has fired, so up to 50 more
    // rounds follow, ending at the first recorded tick.
    for (int round = 0; round < 50 && events().empty(); ++round)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(events().empty());
    ending.tmrTick.setEnabled(false);
    // The timer is off before the log is cleared, so an entry found after settling could only come
    // from a tick that outlived the switch.
    events().clear();
    settle();
    EXPECT_EQ(events(), EventLog{});
}

TEST_F(Program, doEventsCountsTheLoadedForms)
{
    EXPECT_EQ(DoEvents(), 0);
    // Loading without showing is enough to be counted.
    form<frmEnding>();
    EXPECT_EQ(DoEvents(), 1);
}

TEST_F(Program, programInformation)
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    EXPECT_EQ(App::Path(), program.absolutePath());
    EXPECT_FALSE(App::Path().endsWith(u'/'));
    EXPECT_EQ(App::EXEName(), "forms_tests");
    EXPECT_EQ(App::Title(), "forms_tests");
    App::setVersion(1, 0, 0);
    EXPECT_EQ(App::Major(), 1);
    EXPECT_EQ(App::Minor(), 0);
    EXPECT_EQ(App::Revision(), 0);
    EXPECT_EQ(errorSource(".cIconMenu"), "forms_tests.cIconMenu");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Sizes are in twips, 1440 to the logical inch: at 96 dots per inch a pixel is 15 twips, so
    // 1080 pixels give 16200.
    EXPECT_DOUBLE_EQ(Screen::Height(), screen.height() * Screen::TwipsPerPixelY());
    EXPECT_DOUBLE_EQ(Screen::Width(), screen.width() * Screen::TwipsPerPixelX());
    EXPECT_DOUBLE_EQ(Screen::TwipsPerPixelX(), 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

// Arguments are joined with one space, so a path the shell split at a space comes back whole.
// Quotes and double spaces inside an argument stay as they are.
TEST(CommandLine, textIsTheArgumentsAsReceived)
{
    struct Case {
        const char* name;
        QStringList arguments;
        QString text;
    };
    const Case cases[] = {
        {"none", {}, ""},
        {"a path with spaces as one argument", {"/home/ann/My schemes/blue.col"}, "/home/ann/My schemes/blue.col"},
        {"a path split by an unquoted shell line", {"/home/ann/My", "schemes/blue.col"}, "/home/ann/My schemes/blue.col"},
        {"a quoted path", {"\"/tmp/a b.col\""}, "\"/tmp/a b.col\""},
        {"two spaces inside an argument", {"a  b.col"}, "a  b.col"},
    };
    for (const Case& c : cases) {
        setCommandLine(c.arguments);
        EXPECT_EQ(Command(), c.text) << c.name;
    }
}

TEST_F(Program, messageBoxesThroughTheDialogSeam)
{
    struct Case {
        const char* name;
        int style;
        dialogs::Answer answer;
        dialogs::Icon icon;
        dialogs::Buttons buttons;
        int result;
    };
    // A style is the sum of an icon and a button set. Without a button part the box has just OK,
    // and without an icon part it has no icon.
    const Case cases[] = {
        {"error with OK", vbCritical, dialogs::Answer::Ok, dialogs::Icon::Error, dialogs::Buttons::Ok, vbOK},
        {"warning question answered No", vbExclamation + vbYesNoCancel, dialogs::Answer::No, dialogs::Icon::Warning,
         dialogs::Buttons::YesNoCancel, vbNo},
        {"information", vbInformation, dialogs::Answer::Ok, dialogs::Icon::Information, dialogs::Buttons::Ok, vbOK},
        {"no icon", vbOKOnly, dialogs::Answer::Ok, dialogs::Icon::None, dialogs::Buttons::Ok, vbOK},
        {"question cancelled", vbQuestion + vbOKCancel, dialogs::Answer::Cancel, dialogs::Icon::Question,
         dialogs::Buttons::OkCancel, vbCancel},
        {"yes or no", vbYesNo, dialogs::Answer::Yes, dialogs::Icon::None, dialogs::Buttons::YesNo, vbYes},
    };
    for (const Case& c : cases) {
        // Drops the previous row's box, so that the count is 1 and index 0 is this row's.
        dialogs.clear();
        dialogs.answer(c.answer);
        EXPECT_EQ(MsgBox("Text\rwith a bare return", c.style, "Title"), c.result) << c.name;
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages()[0].icon, c.icon) << c.name;
        EXPECT_EQ(dialogs.messages()[0].buttons, c.buttons) << c.name;
        EXPECT_EQ(dialogs.messages()[0].title, "Title") << c.name;
        EXPECT_EQ(dialogs.messages()[0].text, "Text\rwith a bare return") << c.name;
    }
    dialogs.clear();
    dialogs.answer(dialogs::Answer::Ok);
    MsgBox("No title");
    EXPECT_EQ(dialogs.messages()[0].title, App::Title());
    // A button set that is not supported raises an Error instead of showing some other box.
    EXPECT_THROW(MsgBox("Abort, Retry, Ignore", 2), Error);
}

} // namespace
} // namespace forms
