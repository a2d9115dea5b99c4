// Window subclassing: the messages a host window and its handlers receive, in order,
// compared with tables named after the scenario, and the window properties that keep
// the handler lists.

#include "icon-menu/GSubclass.h"
#include "icon-menu/MSubclass.h"
#include "platform/forms/Errors.h"
#include "platform/win32/tests/TestHostWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace win32;
using win32::testing::MessageLog;
using win32::testing::TestHostWindow;
using win32::testing::messageName;

// Stands in for a handler class in these tests: each message it gets goes into the log under its
// name, and its answer is a fixed number, so a test can tell from the result of a send who
// answered last. It keeps a reference to the log, which has to outlive it.
class Handler : public ISubclass {
public:
    Handler(std::string name, MessageLog& log, EMsgResponse response = ResponseConsume, LRESULT answer = 7)
        : name_(std::move(name))
        , log_(log)
        , response_(response)
        , answer_(answer)
    {
    }

    EMsgResponse MsgResponse() const override { return response_; }
    void setMsgResponse(EMsgResponse response) override { response_ = response; }

    LRESULT WindowProc(HWND, UINT iMsg, WPARAM, LPARAM) override
    {
        // Written before the hook runs, so a message sent from inside the hook is logged after the
        // one that led to it.
        log_.push_back(name_ + " " + messageName(iMsg));
        // Calling an empty std::function throws, and most tests leave the hook unset.
        if (inside)
            inside();
        return answer_;
    }

    // Lets a test act in the middle of the handling of a message, for example to send a second one
    // or to query the module.
    std::function<void()> inside;

private:
    std::string name_;
    MessageLog& log_;
    EMsgResponse response_;
    LRESULT answer_;
};

// The host window and the handlers write to the same log, so one list shows the order between
// them. Handlers are locals of the test bodies and therefore end before the host window does.
class Subclassing : public ::testing::Test {
protected:
    HWND hwnd() const { return host.hwnd(); }

    // A window property by the name the module gives it, after the window's handle.
    HANDLE property(const std::string& suffix) const { return GetPropA(hwnd(), (std::to_string(hwnd()) + suffix).c_str()); }
    // Counts the attachments of the whole window. Its "C" stands before the handle, while the
    // count of one message's list ends in "C". GetPropA gives 0 for a property that is not there,
    // so 0 also means not subclassed.
    HANDLE attachCount() const { return GetPropA(hwnd(), ("C" + std::to_string(hwnd())).c_str()); }

    LRESULT send(UINT message) { return SendMessageA(hwnd(), message, 0, 0); }

    // Swapping with an empty log clears the shared one, so each comparison sees just the messages
    // since the previous call.
    MessageLog take()
    {
        MessageLog taken;
        taken.swap(log);
        return taken;
    }

    // Declared before the host, which is given its address: members are built in this order and
    // destroyed in reverse.
    MessageLog log;
    TestHostWindow host{&log};
};

TEST_F(Subclassing, theFirstAttachmentSubclassesTheWindowAndEachAddsToItsMessage)
{
    Handler a("A", log);
    MSubclass::AttachMessage(a, hwnd(), WM_COMMAND);
    EXPECT_EQ(attachCount(), 1u);
    const HANDLE previous = property("");
    EXPECT_NE(previous, 0u) << "the window's own procedure";
    // If the module had stored its own procedure as the previous one, passing a message on would
    // lead back into itself.
    EXPECT_NE(previous, static_cast<HANDLE>(procAddress(&MSubclass::WindowProc)));
    MSubclass::AttachMessage(a, hwnd(), WM_SYSCOMMAND);
    // Attachments are counted, not handlers: one handler on two messages makes 2.
    EXPECT_EQ(attachCount(), 2u);
    EXPECT_EQ(property(""), previous) << "installed once";
    // The names carry the message number in decimal: WM_COMMAND is 0x0111, or 273, and
    // WM_SYSCOMMAND is 274. "#273C" holds the length of that message's list and "#273#1" the
    // address of its first handler.
    EXPECT_EQ(property("#273C"), 1u);
    EXPECT_EQ(property("#274C"), 1u);
    EXPECT_EQ(property("#273#1"), a.address());
    EXPECT_EQ(property("#274#1"), a.address());
    send(WM_COMMAND);
    send(WM_SYSCOMMAND);
    EXPECT_EQ(take(), (MessageLog{"A WM_COMMAND", "A WM_SYSCOMMAND"}));
}

// The first handler's response decides about a call before the list, the last one's about a call
// after it. The sender gets the answer of whatever ran last: with A, B and C answering 7, 8 and 9,
// the result is 9 when the host already ran first, and the host's own answer when it runs at the
// end.
TEST_F(Subclassing, theResponseDecidesWhenThePreviousProcedureRuns)
{
    struct Case {
        const char* name;
        std::vector<EMsgResponse> handlers; // A, B, C in list order
        MessageLog expected;
        LRESULT answer;
    };
    const Case cases[] = {
        {"consume", {ResponseConsume}, {"A WM_COMMAND"}, 7},
        {"call before", {ResponseCallBefore}, {"host WM_COMMAND", "A WM_COMMAND"}, 7},
        {"call after", {ResponseCallAfter}, {"A WM_COMMAND", "host WM_COMMAND"}, TestHostWindow::ownAnswer},
        {"the first calls before, the last after: once",
         {ResponseCallBefore, ResponseConsume, ResponseCallAfter},
         {"host WM_COMMAND", "A WM_COMMAND", "B WM_COMMAND", "C WM_COMMAND"},
         9},
        {"only the last one's after counts",
         {ResponseCallAfter, ResponseConsume, ResponseCallAfter},
         {"A WM_COMMAND", "B WM_COMMAND", "C WM_COMMAND", "host WM_COMMAND"},
         TestHostWindow::ownAnswer},
        {"only the first one's before counts",
         {ResponseConsume, ResponseCallBefore},
         {"A WM_COMMAND", "B WM_COMMAND"},
         8},
    };
    for (const Case& c : cases) {
        // Held by pointer because the module keeps handler addresses, which would change if the
        // vector moved the objects while growing.
        std::vector<std::unique_ptr<Handler>> handlers;
        for (size_t i = 0; i < c.handlers.size(); ++i) {
            handlers.push_back(std::make_unique<Handler>(std::string(1, static_cast<char>('A' + i)), log, c.handlers[i],
                                                         static_cast<LRESULT>(7 + i)));
            MSubclass::AttachMessage(*handlers.back(), hwnd(), WM_COMMAND);
        }
        EXPECT_EQ(send(WM_COMMAND), c.answer) << c.name;
        EXPECT_EQ(take(), c.expected) << c.name;
        // Empties the list before the handlers are destroyed, so the next case starts on a window
        // without attachments.
        for (const auto& handler : handlers)
            MSubclass::DetachMessage(*handler, hwnd(), WM_COMMAND);
    }
}

TEST_F(Subclassing, aMessageWithoutHandlersGoesToThePreviousProcedure)
{
    Handler a("A", log);
    MSubclass::AttachMessage(a, hwnd(), WM_COMMAND);
    // The window is subclassed by now, but WM_MENUSELECT has no list, so both the call and the
    // answer are the host's.
    EXPECT_EQ(send(WM_MENUSELECT), TestHostWindow::ownAnswer);
    EXPECT_EQ(take(), (MessageLog{"host WM_MENUSELECT"}));
}

TEST_F(Subclassing, aHandlerIsAttachedToAMessageOnce)
{
    Handler a("A", log);
    MSubclass::AttachMessage(a, hwnd(), WM_COMMAND);
    try {
        MSubclass::AttachMessage(a, hwnd(), WM_COMMAND);
        FAIL() << "attached twice";
    } catch (const forms::Error& error) {
        EXPECT_EQ(error.Number(), static_cast<std::int32_t>(0x8004331A));
        EXPECT_EQ(error.Description(), "Message already handled by another class");
        EXPECT_EQ(error.Source(), forms::errorSource(".WindowProc"));
    }
    EXPECT_EQ(property("#273C"), 1u) << "the list is unchanged";
    EXPECT_EQ(attachCount(), 1u) << "and so is the window's count";
    send(WM_COMMAND);
    EXPECT_EQ(take(), (MessageLog{"A WM_COMMAND"})) << "the first attachment works on";

    // Its one detachment is the window's last: the window has its own procedure back.
    const HANDLE own = property("");
    MSubclass::DetachMessage(a, hwnd(), WM_COMMAND);
    EXPECT_EQ(attachCount(), 0u);
    EXPECT_EQ(property(""), 0u);
    MSubclass::AttachMessage(a, hwnd(), WM_COMMAND);
    EXPECT_EQ(property(""), own) << "subclassed anew over the window's own procedure";
    EXPECT_EQ(attachCount(), 1u);
}

TEST_F(Subclassing, noWindowNoSubclass)
{
    Handler a("A", log);
    try {
        MSubclass::AttachMessage(a, 0x01FFFFFF, WM_COMMAND);
        FAIL() << "attached to no window";
    } catch (const forms::Error& error) {
        // 0x80040000 plus 13083, the neighbour of the number for a handler attached twice.
        EXPECT_EQ(error.Number(), static_cast<std::int32_t>(0x8004331B));
        EXPECT_EQ(error.Description(), "Invalid window");
        EXPECT_EQ(error.Source(), forms::errorSource(".WindowProc"));
    }
}

// Every window of this platform belongs to this process and takes any procedure, so
// errors 13081 and 13084 cannot arise; the test that decides 13084 is still checked.
TEST_F(Subclassing, theProcessOwnsItsWindows)
{
    EXPECT_TRUE(MSubclass::IsWindowLocal(hwnd()));
    EXPECT_FALSE(MSubclass::IsWindowLocal(0x01FFFFFF)) << "no window, no owner";
}

TEST_F(Subclassing, detachingTheLastAttachmentGivesTheWindowItsProcedureBack)
{
    Handler a("A", log);
    MSubclass::AttachMessage(a, hwnd(), WM_COMMAND);
    MSubclass::AttachMessage(a, hwnd(), WM_SYSCOMMAND);
    const HANDLE previous = property("");
    // One of two attachments goes: the count falls from 2 to 1 and the list for WM_SYSCOMMAND
    // disappears, but the procedure stays installed for WM_COMMAND.
    MSubclass::DetachMessage(a, hwnd(), WM_SYSCOMMAND);
    EXPECT_EQ(attachCount(), 1u) << "still subclassed";
    EXPECT_EQ(property("#274C"), 0u);
    send(WM_COMMAND);
    send(WM_SYSCOMMAND);
    EXPECT_EQ(take(), (MessageLog{"A WM_COMMAND", "host WM_SYSCOMMAND"}));
    // With the count at 0 the stored procedure and the list entries are removed too, and the host
    // alone answers.
    MSubclass::DetachMessage(a, hwnd(), WM_COMMAND);
    EXPECT_EQ(attachCount(), 0u);
    EXPECT_EQ(property(""), 0u);
    EXPECT_EQ(property("#273#1"), 0u);
    send(WM_COMMAND);
    EXPECT_EQ(take(), (MessageLog{"host WM_COMMAND"}));
    // The procedure put back was the window's own: subclassing again finds it.
    MSubclass::AttachMessage(a, hwnd(), WM_COMMAND);
    EXPECT_EQ(property(""), previous);
}

TEST_F(Subclassing, detachingFromTheMiddleMovesTheOthersUp)
{
    Handler a("A", log);
    Handler b("B", log);
    Handler c("C", log);
    for (Handler* handler : {&a, &b, &c})
        MSubclass::AttachMessage(*handler, hwnd(), WM_COMMAND);
    // C moves from place 3 to place 2 and the third property is removed, so the places stay
    // numbered from 1 without a gap and the order of the remaining handlers is kept.
    MSubclass::DetachMessage(b, hwnd(), WM_COMMAND);
    EXPECT_EQ(property("#273C"), 2u);
    EXPECT_EQ(property("#273#1"), a.address());
    EXPECT_EQ(property("#273#2"), c.address());
    EXPECT_EQ(property("#273#3"), 0u);
    EXPECT_EQ(attachCount(), 2u);
    send(WM_COMMAND);
    EXPECT_EQ(take(), (MessageLog{"A WM_COMMAND", "C WM_COMMAND"}));
}

TEST_F(Subclassing, detachingWhatIsNotAttachedChangesNothing)
{
    Handler a("A", log);
    Handler b("B", log);
    MSubclass::AttachMessage(a, hwnd(), WM_COMMAND);
    // Neither an unknown handler nor a message without a list is an error. The count has to stay
    // at 1, because reaching 0 would give the window its procedure back while A is still attached.
    MSubclass::DetachMessage(b, hwnd(), WM_COMMAND);
    MSubclass::DetachMessage(a, hwnd(), WM_SYSCOMMAND);
    EXPECT_EQ(attachCount(), 1u);
    EXPECT_EQ(property("#273C"), 1u);
    send(WM_COMMAND);
    EXPECT_EQ(take(), (MessageLog{"A WM_COMMAND"}));
}

TEST_F(Subclassing, aHandlerThatGoesLeavesAnEmptyPlace)
{
    auto gone = std::make_unique<Handler>("gone", log);
    Handler stays("stays", log, ResponseConsume);
    MSubclass::AttachMessage(*gone, hwnd(), WM_COMMAND);
    MSubclass::AttachMessage(stays, hwnd(), WM_COMMAND);
    // Destroyed without being detached: its place in the list remains, ahead of the other handler.
    gone.reset();
    EXPECT_EQ(send(WM_COMMAND), 7);
    EXPECT_EQ(take(), (MessageLog{"host WM_COMMAND", "stays WM_COMMAND"})) << "its place runs the previous procedure";
}

// There is one current message for the module, and it is not put back when a nested message
// returns. A handler that needs it has to read it before sending anything.
TEST_F(Subclassing, theCurrentMessageIsTheOneBeingHandledAndNestedMessagesOverwriteIt)
{
    Handler outer("outer", log);
    Handler inner("inner", log);
    GSubclass wrapper;
    std::vector<LONG> seen;
    inner.inside = [&] { seen.push_back(wrapper.CurrentMessage()); };
    outer.inside = [&] {
        seen.push_back(wrapper.CurrentMessage());
        send(WM_SYSCOMMAND);
        // Still WM_SYSCOMMAND here, although the outer handler is working on WM_COMMAND.
        seen.push_back(wrapper.CurrentMessage());
    };
    wrapper.AttachMessage(outer, hwnd(), WM_COMMAND);
    wrapper.AttachMessage(inner, hwnd(), WM_SYSCOMMAND);
    send(WM_COMMAND);
    EXPECT_EQ(take(), (MessageLog{"outer WM_COMMAND", "inner WM_SYSCOMMAND"}));
    EXPECT_EQ(seen, (std::vector<LONG>{WM_COMMAND, WM_SYSCOMMAND, WM_SYSCOMMAND}));
    wrapper.DetachMessage(inner, hwnd(), WM_SYSCOMMAND);
    send(WM_SYSCOMMAND);
    EXPECT_EQ(take(), (MessageLog{"host WM_SYSCOMMAND"}));
}

// The window passed to CallOldWindowProc does not choose the procedure; the window whose message
// was handled last does.
TEST_F(Subclassing, callOldWindowProcRunsThePreviousProcedureOfTheLastWindowHandled)
{
    MessageLog otherLog;
    TestHostWindow other(&otherLog);
    Handler a("A", log);
    Handler b("B", otherLog);
    GSubclass wrapper;
    // While A runs, its own window is the last one handled, so the call reaches the host's
    // procedure.
    a.inside = [&] { EXPECT_EQ(wrapper.CallOldWindowProc(hwnd(), WM_MENUSELECT, 0, 0), TestHostWindow::ownAnswer); };
    wrapper.AttachMessage(a, hwnd(), WM_COMMAND);
    wrapper.AttachMessage(b, other.hwnd(), WM_COMMAND);
    send(WM_COMMAND);
    EXPECT_EQ(take(), (MessageLog{"A WM_COMMAND", "host WM_MENUSELECT"})) << "inside a handler";
    SendMessageA(other.hwnd(), WM_COMMAND, 0, 0);
    // Drops B's own entry, so what follows in this log comes from the direct call alone.
    otherLog.clear();
    wrapper.CallOldWindowProc(hwnd(), WM_MENUSELECT, 0, 0);
    EXPECT_EQ(take(), MessageLog{});
    EXPECT_EQ(otherLog, (MessageLog{"host WM_MENUSELECT"})) << "outside: the other window's, handled last";
}

// The base class can be created by itself: it ignores a response set on it and answers 0 to
// messages.
TEST(ISubclass, theInterfaceItselfAnswersNothing)
{
    ISubclass plain;
    EXPECT_EQ(plain.MsgResponse(), ResponseConsume);
    plain.setMsgResponse(ResponseCallAfter);
    EXPECT_EQ(plain.MsgResponse(), ResponseConsume);
    EXPECT_EQ(plain.WindowProc(1, WM_COMMAND, 2, 3), 0);
    // An address has to lead back to the same object, since the window properties store handlers
    // as plain handles.
    EXPECT_EQ(ISubclass::fromAddress(plain.address()), &plain);
    const HANDLE address = plain.address();
    {
        // Both objects are alive here, so equal addresses would make one handler pass for the
        // other.
        ISubclass other;
        EXPECT_NE(other.address(), address);
    }
    EXPECT_EQ(ISubclass::fromAddress(0), nullptr);
}

} // namespace
