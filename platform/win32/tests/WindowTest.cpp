/*
 * Tests windows, their procedures, messages and properties through a TestHostWindow, whose own
 * procedure logs what it gets and answers 100. Test procedures are put in front of it with
 * SetWindowLongA and write to the same log, so the order of the log lines shows the path a message
 * took. Messages enter by SendMessageA, PostMessageA, a menu action or Qt itself. The remaining
 * tests cover handle checks, child lookup, coordinates, button state, default handling and
 * structures lent for one message.
 */
#include "platform/win32/Gdi.h"
#include "platform/win32/Window.h"
#include "platform/win32/tests/TestHostWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace win32 {
namespace {

using testing::MessageLog;
using testing::TestHostWindow;

constexpr WORD fileCommand = 1;

// Plain procedures put in front of a window, as a subclassing module does: each keeps
// the procedure it replaced in a window property named after it.
MessageLog* procedureLog = nullptr;

// Gives one static key per letter, "prevA" for 'A'. The array lives as long as the program, so a
// Subclass can keep the bare pointer.
template <char Name>
const char* previousKey()
{
    static const char key[] = {'p', 'r', 'e', 'v', Name, '\0'};
    return key;
}

// Writes lines such as "A WM_COMMAND". It needs procedureLog to be set, so it may run only between
// SetUp and TearDown.
template <char Name>
void record(UINT message)
{
    procedureLog->push_back(std::string(1, Name) + " " + testing::messageName(message));
}

// Logs first and then passes the message on, so its line stands ahead of those from the procedures
// behind it, and their answer is returned unchanged. A plain function cannot capture the replaced
// procedure, which is why it is looked up in the window property on each message.
template <char Name>
LRESULT callsPreviousFirst(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    record<Name>(message);
    return CallWindowProcA(static_cast<LONG>(GetPropA(hwnd, previousKey<Name>())), hwnd, message, wParam, lParam);
}

// Logs after the procedures behind it have run and adds 1 to their answer, so the host's 100 comes
// back as 101.
template <char Name>
LRESULT callsPreviousLast(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT previous = CallWindowProcA(static_cast<LONG>(GetPropA(hwnd, previousKey<Name>())), hwnd, message, wParam, lParam);
    record<Name>(message);
    return previous + 1;
}

// Ends the chain here: nothing behind it sees the message, and 7 is the answer the sender gets.
template <char Name>
LRESULT consumes(HWND, UINT message, WPARAM, LPARAM)
{
    record<Name>(message);
    return 7;
}

// Before handling a command it sends the window a system command.
template <char Name>
LRESULT sendsNested(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    record<Name>(message);
    // The nested message starts again at the front of the chain and comes back through this
    // procedure. The test for WM_COMMAND keeps it from sending another one without end.
    if (message == WM_COMMAND)
        SendMessageA(hwnd, WM_SYSCOMMAND, 0, 0);
    return CallWindowProcA(static_cast<LONG>(GetPropA(hwnd, previousKey<Name>())), hwnd, message, wParam, lParam);
}

// The key must be the one the procedure itself looks up, so both are made from the same letter.
struct Subclass {
    WNDPROC procedure;
    const char* key;
};

template <char Name>
Subclass before()
{
    return {&callsPreviousFirst<Name>, previousKey<Name>()};
}

class WindowTest : public ::testing::Test {
protected:
    // The chain test calls this again for each of its cases. The new host replaces the old one, so
    // procedures and properties from the case before are gone.
    void SetUp() override
    {
        procedureLog = &log;
        host = std::make_unique<TestHostWindow>(&log);
        host->addCommand(QStringLiteral("mnuFile"), fileCommand);
    }

    // After this no recording procedure may run, although the host itself is destroyed only later,
    // with the fixture's members.
    void TearDown() override { procedureLog = nullptr; }

    // The replaced procedure is known only after the swap, so the property is written second. A
    // message arriving in between would find no previous procedure for a letter not used before.
    LONG install(const Subclass& subclass)
    {
        const LONG previous = SetWindowLongA(host->hwnd(), GWL_WNDPROC, procAddress(subclass.procedure));
        SetPropA(host->hwnd(), subclass.key, static_cast<HANDLE>(previous));
        return previous;
    }

    // Puts back what the property holds and returns the procedure taken off. Subclasses must be
    // restored last in, first out: with A and then B in front, restoring A first would take B out
    // of the chain too.
    LONG restore(const Subclass& subclass)
    {
        return SetWindowLongA(host->hwnd(), GWL_WNDPROC, static_cast<LONG>(GetPropA(host->hwnd(), subclass.key)));
    }

    LRESULT sendFileCommand() { return SendMessageA(host->hwnd(), WM_COMMAND, fileCommand, 0); }

    // Declared before host so that it outlives the window, which keeps a pointer to it.
    MessageLog log;
    std::unique_ptr<TestHostWindow> host;
};

struct ChainCase {
    const char* name;
    std::vector<Subclass> installed; // in the order they are put in front
    size_t restored;                 // how many of the last ones are taken off again
    MessageLog expected;
    LRESULT answer;
};

TEST_F(WindowTest, ProcedureChainsRunInOrder)
{
    const LRESULT own = TestHostWindow::ownAnswer;
    // Expected lines follow the path of one WM_COMMAND. With A and then B installed, B runs first,
    // then A, then the host, which logs the message and the menu's event procedure. In the nested
    // case the complete WM_SYSCOMMAND pass stands between N's own line and the host's WM_COMMAND.
    const std::vector<ChainCase> cases = {
        {"own procedure only", {}, 0, {"host WM_COMMAND", "mnuFile_Click"}, own},
        {"one in front", {before<'A'>()}, 0, {"A WM_COMMAND", "host WM_COMMAND", "mnuFile_Click"}, own},
        {"latest in front runs first", {before<'A'>(), before<'B'>()}, 0,
         {"B WM_COMMAND", "A WM_COMMAND", "host WM_COMMAND", "mnuFile_Click"}, own},
        {"consumed before the previous", {before<'A'>(), {&consumes<'C'>, previousKey<'C'>()}}, 0, {"C WM_COMMAND"}, 7},
        {"previous first, answer changed", {{&callsPreviousLast<'D'>, previousKey<'D'>()}}, 0,
         {"host WM_COMMAND", "mnuFile_Click", "D WM_COMMAND"}, own + 1},
        {"all restored", {before<'A'>(), before<'B'>()}, 2, {"host WM_COMMAND", "mnuFile_Click"}, own},
        {"last one restored", {before<'A'>(), before<'B'>()}, 1, {"A WM_COMMAND", "host WM_COMMAND", "mnuFile_Click"}, own},
        {"nested message runs the whole chain inside", {{&sendsNested<'N'>, previousKey<'N'>()}}, 0,
         {"N WM_COMMAND", "N WM_SYSCOMMAND", "host WM_SYSCOMMAND", "host WM_COMMAND", "mnuFile_Click"}, own},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SetUp();
        std::vector<LONG> chain;
        for (const Subclass& subclass : c.installed)
            chain.push_back(install(subclass));
        for (size_t i = 0; i < c.restored; ++i) {
            // Counts back from the end: with two installed, i = 0 takes off the second and i = 1
            // the first.
            const Subclass& last = c.installed[c.installed.size() - 1 - i];
            EXPECT_EQ(restore(last), procAddress(last.procedure)) << "restoring returns the one taken off";
        }
        EXPECT_EQ(sendFileCommand(), c.answer);
        EXPECT_EQ(log, c.expected);
        // Starts at 1 because the first install returns the host's own procedure, for which the
        // test has no function to compare with.
        for (size_t i = 1; i < chain.size(); ++i)
            EXPECT_EQ(chain[i], procAddress(c.installed[i - 1].procedure)) << "each install returns the one before";
    }
}

TEST_F(WindowTest, MenuChoiceFromQtGoesThroughTheChain)
{
    install(before<'A'>());
    // Triggering the action makes the host send WM_COMMAND to itself, so a choice made in Qt meets
    // the installed procedures just like a sent message.
    host->actions().first()->trigger();
    EXPECT_EQ(log, (MessageLog{"A WM_COMMAND", "host WM_COMMAND", "mnuFile_Click"}));
}

TEST_F(WindowTest, ReplacingTheProcedureRefusesWhatIsNoProcedure)
{
    const HWND hwnd = host->hwnd();
    const LONG own = SetWindowLongA(hwnd, GWL_WNDPROC, procAddress(&consumes<'C'>));
    ASSERT_NE(own, 0);
    // Zero, a number that is no procedure and an index other than GWL_WNDPROC are all answered
    // with 0. The replacement further down then returns the procedure set above, which proves that
    // none of them took effect.
    EXPECT_EQ(SetWindowLongA(hwnd, GWL_WNDPROC, 0), 0);
    EXPECT_EQ(SetWindowLongA(hwnd, GWL_WNDPROC, 12345), 0);
    EXPECT_EQ(SetWindowLongA(hwnd, -21, own), 0) << "only the procedure is kept";
    EXPECT_EQ(SetWindowLongA(hwnd, GWL_WNDPROC, own), procAddress(&consumes<'C'>)) << "unchanged by the refusals";
    EXPECT_EQ(procAddress(&consumes<'C'>), procAddress(&consumes<'C'>));
    EXPECT_EQ(procAddress(nullptr), 0);
    EXPECT_EQ(CallWindowProcA(0, hwnd, WM_COMMAND, fileCommand, 0), 0);
    // The number returned for the host's own procedure can be called like that of a plain
    // function, although the host supplied a lambda.
    EXPECT_EQ(CallWindowProcA(own, hwnd, WM_COMMAND, fileCommand, 0), TestHostWindow::ownAnswer);
}

TEST_F(WindowTest, PostedMessagesWaitForTheEventLoop)
{
    install(before<'A'>());
    EXPECT_TRUE(PostMessageA(host->hwnd(), WM_COMMAND, fileCommand, 0));
    EXPECT_TRUE(PostMessageA(host->hwnd(), WM_MENUSELECT, 0, 0));
    // Posting alone runs no procedure. Both messages are delivered by processEvents, in the order
    // they were posted.
    EXPECT_TRUE(log.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (MessageLog{"A WM_COMMAND", "host WM_COMMAND", "mnuFile_Click", "A WM_MENUSELECT", "host WM_MENUSELECT"}));
}

TEST_F(WindowTest, PostedMessageToAWindowThatWentIsDropped)
{
    EXPECT_TRUE(PostMessageA(host->hwnd(), WM_COMMAND, fileCommand, 0));
    // The handle is copied because the host is destroyed next, while the accepted message is still
    // waiting.
    const HWND hwnd = host->hwnd();
    host.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(PostMessageA(hwnd, WM_COMMAND, fileCommand, 0));
}

struct PropertyStep {
    const char* name;
    enum { Set, Remove } action;
    const char* property;
    // For a remove step 0 means that nothing was stored under the name.
    HANDLE value;          // set: the value; remove: the value it returns
    HANDLE readBack;       // GetPropA of the property afterwards
};

TEST_F(WindowTest, Properties)
{
    // The steps share one window and build on each other. Names are compared without regard to
    // case, so "C16777217" overwrites the 5 stored under "c16777217" with 6, and removing "OTHER"
    // returns the 1 set as "other".
    const std::vector<PropertyStep> steps = {
        {"set and read back", PropertyStep::Set, "other", 1, 1},
        {"handler count", PropertyStep::Set, "16777217#273C", 2, 2},
        {"name without regard to case", PropertyStep::Set, "c16777217", 5, 5},
        {"same property in capitals", PropertyStep::Set, "C16777217", 6, 6},
        {"zero is kept as a value", PropertyStep::Set, "zero", 0, 0},
        {"all 32 bits", PropertyStep::Set, "big", 0xFFFFFFFF, 0xFFFFFFFF},
        {"remove returns the value", PropertyStep::Remove, "16777217#273C", 2, 0},
        {"remove again returns 0", PropertyStep::Remove, "16777217#273C", 0, 0},
        {"others stay", PropertyStep::Remove, "OTHER", 1, 0},
    };
    const HWND hwnd = host->hwnd();
    // An absent property reads as 0, the same as a stored zero, so GetPropA alone cannot tell the
    // two apart.
    EXPECT_EQ(GetPropA(hwnd, "never set"), 0u);
    for (const PropertyStep& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.action == PropertyStep::Set)
            EXPECT_TRUE(SetPropA(hwnd, step.property, step.value));
        else
            EXPECT_EQ(RemovePropA(hwnd, step.property), step.value);
        EXPECT_EQ(GetPropA(hwnd, step.property), step.readBack);
    }
    EXPECT_EQ(GetPropA(hwnd, "C16777217"), 6u);
    EXPECT_FALSE(SetPropA(hwnd, nullptr, 1));
    EXPECT_EQ(GetPropA(hwnd, nullptr), 0u);
}

TEST_F(WindowTest, PropertiesArePerWindow)
{
    TestHostWindow other(nullptr);
    SetPropA(host->hwnd(), "x", 1);
    SetPropA(other.hwnd(), "x", 2);
    EXPECT_EQ(GetPropA(host->hwnd(), "x"), 1u);
    EXPECT_EQ(GetPropA(other.hwnd(), "x"), 2u);
}

TEST_F(WindowTest, StaleAndForeignHandlesAreRefused)
{
    // The window gets a procedure and a property while it lives, so the calls below would show it
    // if either could still be reached through the old handle.
    install(before<'A'>());
    SetPropA(host->hwnd(), "kept", 3);
    const HWND stale = host->hwnd();
    host.reset();
    // A live handle of another kind, to show that being in use is not enough to pass as a window.
    const HDC notAWindow = CreateCompatibleDC(0);
    for (const HWND hwnd : {stale, static_cast<HWND>(notAWindow), HWND{0}}) {
        SCOPED_TRACE(hwnd);
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(SendMessageA(hwnd, WM_COMMAND, fileCommand, 0), 0);
        EXPECT_FALSE(PostMessageA(hwnd, WM_COMMAND, fileCommand, 0));
        EXPECT_EQ(SetWindowLongA(hwnd, GWL_WNDPROC, procAddress(&consumes<'C'>)), 0);
        EXPECT_FALSE(SetPropA(hwnd, "kept", 4));
        EXPECT_EQ(GetPropA(hwnd, "kept"), 0u);
        EXPECT_EQ(RemovePropA(hwnd, "kept"), 0u);
        // Starts at a value other than 0 so that the check below proves the call cleared it.
        DWORD process = 99;
        EXPECT_EQ(GetWindowThreadProcessId(hwnd, &process), 0u);
        EXPECT_EQ(process, 0u);
        EXPECT_EQ(GetWindow(hwnd, GW_CHILD), 0u);
        POINT point{1, 2};
        EXPECT_FALSE(ClientToScreen(hwnd, &point));
        EXPECT_EQ(windowDC(hwnd), 0u);
        EXPECT_EQ(windowWidget(hwnd), nullptr);
        EXPECT_EQ(DefWindowProcA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    }
    // None of the refused calls reached the old window's procedures.
    EXPECT_TRUE(log.empty());
    TestHostWindow next(nullptr);
    EXPECT_NE(next.hwnd(), stale) << "a released handle is not given out again soon";
    DeleteDC(notAWindow);
}

TEST_F(WindowTest, OneWindowPerWidget)
{
    EXPECT_TRUE(IsWindow(host->hwnd()));
    EXPECT_EQ(windowWidget(host->hwnd()), host.get());
    // A widget that already has a window gets no second one, and an empty procedure or a null
    // widget gives 0 as well.
    EXPECT_EQ(createWindow(host.get(), [](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; }), 0u);
    QWidget plain;
    EXPECT_EQ(createWindow(&plain, nullptr), 0u);
    EXPECT_EQ(createWindow(nullptr, [](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; }), 0u);
}

TEST_F(WindowTest, WindowsBelongToThisProcessAndThread)
{
    DWORD process = 0;
    // The thread id is the return value and the process id comes back through the pointer, which
    // may be null when it is not wanted.
    EXPECT_EQ(GetWindowThreadProcessId(host->hwnd(), &process), static_cast<DWORD>(gettid()));
    EXPECT_EQ(process, GetCurrentProcessId());
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
    EXPECT_NE(GetWindowThreadProcessId(host->hwnd(), nullptr), 0u);
}

TEST_F(WindowTest, FirstChildWindow)
{
    // The container has no HWND, so the search must look through it to find the first child
    // window. Its grandchild must not be taken for a child of the host.
    auto* container = new QWidget(host.get()); // no window of its own
    auto* first = new TestHostWindow(nullptr, container);
    new TestHostWindow(nullptr, first); // a grandchild
    auto* second = new TestHostWindow(nullptr, host.get());
    EXPECT_EQ(GetWindow(host->hwnd(), GW_CHILD), first->hwnd()) << "found through a widget without a window";
    EXPECT_EQ(GetWindow(host->hwnd(), 2), 0u) << "only GW_CHILD";
    EXPECT_EQ(GetWindow(second->hwnd(), GW_CHILD), 0u);
    // Deleting the container also deletes the windows inside it, which leaves second as the first
    // child.
    delete container;
    EXPECT_EQ(GetWindow(host->hwnd(), GW_CHILD), second->hwnd());
}

TEST_F(WindowTest, ClientToScreenAddsTheWindowsPosition)
{
    host->setGeometry(40, 30, 100, 80);
    auto* child = new TestHostWindow(nullptr, host.get());
    child->setGeometry(5, 7, 20, 20);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    POINT point{3, 4};
    ASSERT_TRUE(ClientToScreen(child->hwnd(), &point));
    const QPoint expected = child->mapToGlobal(QPoint(3, 4));
    EXPECT_EQ(point.x, expected.x());
    EXPECT_EQ(point.y, expected.y());
    // Works the x value out by hand as well: the child lies 5 to the right of the host's client
    // origin, so without the point's own 3 the result is that origin plus 5.
    EXPECT_EQ(point.x - 3, host->mapToGlobal(QPoint(0, 0)).x() + 5);
    EXPECT_FALSE(ClientToScreen(host->hwnd(), nullptr));
}

TEST_F(WindowTest, LeftButtonStateWhilePressed)
{
    host->resize(50, 50);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    // Sent to the native window handle, which exists because the window has been shown.
    QTest::mousePress(host->windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    // The result is a signed 16-bit value, so a set top bit makes it negative.
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0) << "top bit set while down";
    EXPECT_EQ(GetAsyncKeyState(0x02), 0) << "only the left button is reported";
    QTest::mouseRelease(host->windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
}

TEST_F(WindowTest, DefaultProcedurePerformsSystemCommands)
{
    host->resize(60, 40);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    // Calls the default procedure directly, so its own answer 0 is seen. Sent through the window,
    // the host's procedure would replace that with 100.
    EXPECT_EQ(DefWindowProcA(host->hwnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0), 0);
    EXPECT_TRUE(host->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(DefWindowProcA(host->hwnd(), WM_SYSCOMMAND, SC_RESTORE, 0), 0);
    EXPECT_FALSE(host->windowState() & Qt::WindowMaximized);
    // The system's own low bits do not matter.
    EXPECT_EQ(SendMessageA(host->hwnd(), WM_SYSCOMMAND, SC_CLOSE | 0x3, 0), TestHostWindow::ownAnswer);
    EXPECT_FALSE(host->isVisible());
    // For these messages the default procedure has nothing to do and answers 0.
    for (const UINT message : {WM_DRAWITEM, WM_MEASUREITEM, WM_COMMAND, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUCHAR, WM_WININICHANGE})
        EXPECT_EQ(DefWindowProcA(host->hwnd(), message, 1, 0), 0) << message;
}

// A receiver that fills in the measuring structure it is lent.
LRESULT measures(HWND, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_MEASUREITEM)
        return 0;
    // The number in lParam is looked up together with the type. It gives null once the loan has
    // ended or when another structure type is asked for.
    auto* mis = messageStructure<MEASUREITEMSTRUCT>(lParam);
    if (!mis)
        return -1;
    EXPECT_EQ(messageStructure<DRAWITEMSTRUCT>(lParam), nullptr) << "a structure of another type";
    mis->itemWidth = mis->itemID * 2;
    mis->itemHeight = 22;
    return 1;
}

TEST_F(WindowTest, StructuresAreLentForTheMessage)
{
    // The returned procedure is not saved because measures never passes a message on.
    SetWindowLongA(host->hwnd(), GWL_WNDPROC, procAddress(&measures));
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_MENU;
    mis.itemID = 21;
    LPARAM number = 0;
    {
        // The loan lasts as long as this object, hence the inner block. What the receiver writes
        // lands in mis, so itemID 21 leaves a width of 42 after the block.
        MessageStructure<MEASUREITEMSTRUCT> lent(mis);
        number = lent.param();
        EXPECT_EQ(SendMessageA(host->hwnd(), WM_MEASUREITEM, 0, lent.param()), 1);
    }
    EXPECT_EQ(mis.itemWidth, 42u);
    EXPECT_EQ(mis.itemHeight, 22u);
    EXPECT_EQ(messageStructure<MEASUREITEMSTRUCT>(number), nullptr) << "the loan is over";
    // The number was kept from inside the block. Sent again now, it finds no structure and the
    // receiver answers -1.
    EXPECT_EQ(SendMessageA(host->hwnd(), WM_MEASUREITEM, 0, number), -1);
}

TEST_F(WindowTest, TopLevelWindowsHearOfFontChanges)
{
    // The child writes to the same log, so a message to it would show up as a second line.
    auto* child = new TestHostWindow(&log, host.get());
    (void)child;
    const QFont original = QApplication::font();
    QFont larger = original;
    larger.setPointSize(original.pointSize() + 3);
    QApplication::setFont(larger);
    // The second change comes before the event loop runs and also puts the application's font back
    // for later tests. Both changes end in a single message.
    QApplication::setFont(original);
    EXPECT_TRUE(log.empty()) << "told once the change is complete";
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (MessageLog{"host WM_WININICHANGE"})) << "once, and not to the child";
}

} // namespace
} // namespace win32
