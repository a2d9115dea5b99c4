#include "platform/forms/tests/FormsFixture.h"

#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/Window.h"

#include <QMainWindow>
#include <QPointer>

namespace forms {
namespace {

using namespace win32;

using testing::EventLog;
using testing::events;
using testing::later;
using testing::record;
using testing::settle;

// A form that records its events as "<name>.<event>" and runs a script at its first
// activation.
class Recording : public Form {
public:
    explicit Recording(std::string name)
        : name_(std::move(name))
    {
    }

    // The three scripts are optional; an empty one is skipped.
    std::function<void()> onFirstActivate;
    std::function<void()> onLoad;
    std::function<void(int&)> onUnload;

protected:
    void Form_Load() override
    {
        record(name_ + ".Load");
        if (onLoad)
            onLoad();
    }
    void Form_Activate() override
    {
        record(name_ + ".Activate");
        if (onFirstActivate && !activated_) {
            // Set before the script runs, because the script may open or close windows and so
            // cause another activation within this one.
            activated_ = true;
            onFirstActivate();
        }
    }
    void Form_Resize() override
    {
        // Only the first resize is logged, as is only the first paint, so repeated ones from the
        // window system do not disturb the expected sequences.
        if (!resized_)
            record(name_ + ".Resize");
        resized_ = true;
    }
    void Form_Paint() override
    {
        if (!painted_)
            record(name_ + ".Paint");
        painted_ = true;
    }
    void Form_Unload(int& Cancel) override
    {
        record(name_ + ".Unload");
        if (onUnload)
            onUnload(Cancel);
    }

private:
    std::string name_;
    bool activated_ = false;
    bool resized_ = false;
    bool painted_ = false;
};

class frmMain : public Recording {
public:
    frmMain()
        : Recording("frmMain")
    {
        // Runs after the base and both labels have been constructed, so the entry marks the point
        // where the controls exist and Load has not yet come.
        record("frmMain.controls");
    }
    Label lblFirst{*this, "lblFirst"};
    Label lblSecond{*this, "lblSecond"};
};

class frmDialog : public Recording {
public:
    frmDialog()
        : Recording("frmDialog")
    {
    }
};

class frmOther : public Recording {
public:
    frmOther()
        : Recording("frmOther")
    {
    }
};

using Lifecycle = testing::FormsTest;

TEST_F(Lifecycle, firstReferenceCreatesAndLoads)
{
    frmMain& first = form<frmMain>();
    frmMain& again = form<frmMain>();
    // The second reference must yield the same object, and the log below shows that it caused no
    // second Load.
    EXPECT_EQ(&first, &again);
    EXPECT_TRUE(isLoaded<frmMain>());
    EXPECT_FALSE(first.Visible());
    EXPECT_EQ(events(), (EventLog{"frmMain.controls", "frmMain.Load"}));
    // An assertion that stops the test, as the next lines index the two elements.
    ASSERT_EQ(first.Controls().size(), 2u);
    EXPECT_EQ(first.Controls()[0]->Name(), "lblFirst");
    EXPECT_EQ(first.Controls()[1]->Name(), "lblSecond");
    EXPECT_TRUE(win32::IsWindow(first.hwnd()));
    EXPECT_EQ(win32::windowWidget(first.hwnd()), first.window());
}

TEST_F(Lifecycle, showModeless)
{
    form<frmMain>().Show();
    record("Show returned");
    settle();
    // Resize and Activate arrive inside Show, while Paint waits for the event loop and so follows
    // "Show returned".
    EXPECT_EQ(events(), (EventLog{"frmMain.controls", "frmMain.Load", "frmMain.Resize", "frmMain.Activate",
                                  "Show returned", "frmMain.Paint"}));
}

// A start-up form that works on in its activation shows its face first; a form not
// shown has nothing to paint.
TEST_F(Lifecycle, refreshPaintsTheShownFormBeforeTheProcedureGoesOn)
{
    frmOther& hidden = form<frmOther>();
    hidden.Refresh();
    frmMain& main = form<frmMain>();
    main.onFirstActivate = [&main] {
        main.Refresh();
        record("Refresh returned");
    };
    main.Show();
    settle();
    EXPECT_EQ(events(), (EventLog{"frmOther.Load", "frmMain.controls", "frmMain.Load", "frmMain.Resize",
                                  "frmMain.Activate", "frmMain.Paint", "Refresh returned"}));
}

TEST_F(Lifecycle, modalShowRunsItsOwnLoopAndTheOwnerIsActivatedAfterIt)
{
    frmMain& main = form<frmMain>();
    main.Show();
    settle();
    events().clear();
    frmDialog& dialog = form<frmDialog>();
    // Unload is posted rather than called, so it runs in the modal loop after the activation has
    // finished. Show blocks until then.
    dialog.onFirstActivate = [&dialog] { later([&dialog] { dialog.Unload(); }); };
    dialog.Show(vbModal);
    record("Show returned");
    settle();
    // The owner's activation comes after "Show returned" because it is delivered by settle.
    EXPECT_EQ(events(), (EventLog{"frmDialog.Load", "frmDialog.Resize", "frmDialog.Activate", "frmDialog.Unload",
                                  "Show returned", "frmMain.Activate"}));
    EXPECT_FALSE(isLoaded<frmDialog>());
}

TEST_F(Lifecycle, unloadedFormIsCreatedAfreshAtTheNextReference)
{
    frmDialog* first = &form<frmDialog>();
    // The pointer must not be used after this; the next reference makes a new form with a Load of
    // its own.
    first->Unload();
    EXPECT_FALSE(isLoaded<frmDialog>());
    form<frmDialog>();
    EXPECT_EQ(events(), (EventLog{"frmDialog.Load", "frmDialog.Unload", "frmDialog.Load"}));
}

TEST_F(Lifecycle, unloadCanBeRefused)
{
    frmDialog& dialog = form<frmDialog>();
    // Any value other than 0 would do as a refusal; the form then has to remain loaded.
    dialog.onUnload = [](int& Cancel) { Cancel = 1; };
    dialog.Unload();
    EXPECT_TRUE(isLoaded<frmDialog>());
}

class frmShowsItself : public Recording {
public:
    frmShowsItself()
        : Recording("frmShowsItself")
    {
    }

protected:
    void Form_Load() override
    {
        Recording::Form_Load();
        // Show inside Load resizes at once, but the activation is held back until Load has ended.
        Show();
        record("frmShowsItself.Load ends");
    }
};

TEST_F(Lifecycle, formShownFromItsLoadIsActivatedAfterTheLoad)
{
    form<frmShowsItself>();
    settle();
    EXPECT_EQ(events(), (EventLog{"frmShowsItself.Load", "frmShowsItself.Resize", "frmShowsItself.Load ends",
                                  "frmShowsItself.Activate", "frmShowsItself.Paint"}));
}

TEST_F(Lifecycle, programEndsWhenTheLastFormIsUnloaded)
{
    const int result = runProgram([] {
        frmMain& main = form<frmMain>();
        main.onFirstActivate = [&main] {
            form<frmOther>().Show();
            // Posted actions run in the order they were posted: the other form goes first, and
            // unloading the main form then leaves none, which ends runProgram.
            later([] { form<frmOther>().Unload(); });
            later([&main] { main.Unload(); });
        };
        main.Show();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(events(), (EventLog{"frmMain.controls", "frmMain.Load", "frmMain.Resize", "frmMain.Activate",
                                  "frmOther.Load", "frmOther.Resize", "frmOther.Activate", "frmOther.Unload",
                                  "frmMain.Unload"}));
    EXPECT_EQ(detail::loadedFormCount(), 0);
}

// The start-up window does everything in its first activation: a modal window, a
// second activation when it closes (delivered while the start-up lets events run),
// the main window shown, and then it unloads itself.
class frmSplash : public Recording {
public:
    frmSplash()
        : Recording("frmSplash")
    {
    }

protected:
    // Replaces the version in Recording without calling it, so onFirstActivate has no effect on
    // this form.
    void Form_Activate() override
    {
        record("frmSplash.Activate");
        if (started_)
            return;
        // Set before the modal dialog opens. Closing the dialog activates this form again during
        // DoEvents, and without the flag that would start the whole sequence anew.
        started_ = true;
        frmDialog& language = form<frmDialog>();
        language.onFirstActivate = [&language] { later([&language] { language.Unload(); }); };
        language.Show(vbModal);
        DoEvents();
        form<frmMain>().Show();
        // The main form is shown first, so a form remains loaded when this one goes. The procedure
        // still runs to its end after Unload, as the last entry shows.
        Unload();
        record("frmSplash.Activate ends");
    }

private:
    bool started_ = false;
};

TEST_F(Lifecycle, startUpSequence)
{
    runProgram([] {
        form<frmSplash>().Show();
        // Posted once Show has returned, after the nested start-up is over; by then frmMain is
        // loaded, and the reference finds it instead of creating one.
        later([] { form<frmMain>().Unload(); });
    });
    EXPECT_EQ(events(), (EventLog{"frmSplash.Load", "frmSplash.Resize", "frmSplash.Activate", "frmDialog.Load",
                                  "frmDialog.Resize", "frmDialog.Activate", "frmDialog.Unload", "frmSplash.Activate",
                                  "frmSplash.Paint", "frmMain.controls", "frmMain.Load", "frmMain.Resize",
                                  "frmMain.Activate", "frmSplash.Unload", "frmSplash.Activate ends", "frmMain.Unload"}));
}

TEST_F(Lifecycle, activateFollowsTheUsersChoiceBetweenForms)
{
    frmMain& main = form<frmMain>();
    main.Show();
    frmOther& other = form<frmOther>();
    other.Show();
    settle();
    events().clear();
    main.window()->activateWindow();
    settle();
    other.window()->activateWindow();
    settle();
    // Unloading the active form must hand the activation back to the one that remains.
    other.Unload();
    settle();
    EXPECT_EQ(events(), (EventLog{"frmMain.Activate", "frmOther.Activate", "frmOther.Unload", "frmMain.Activate"}));
}

// A procedure put in front of a form's own, as a subclassing module does.
EventLog* procedureLog = nullptr;
// Kept at file level because inFront, a plain window procedure, has no object to hold it.
LONG previousProcedure = 0;

// Logs menu and system commands before passing them on, so its entry stands ahead of whatever the
// form does in response.
LRESULT inFront(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND || message == WM_SYSCOMMAND)
        procedureLog->push_back((message == WM_COMMAND ? "in front WM_COMMAND " : "in front WM_SYSCOMMAND ")
                                + std::to_string(LOWORD(wParam)));
    // Every message is passed on, logged or not; otherwise the form would no longer receive it.
    return CallWindowProcA(previousProcedure, hwnd, message, wParam, lParam);
}

class frmMenus : public Recording {
public:
    frmMenus()
        : Recording("frmMenus")
    {
        mnuOpen.Click = [] { record("mnuOpen_Click"); };
        mnuSave.Click = [] { record("mnuSave_Click"); };
    }
    Menu mnuFile{*this, "mnuFile", "&File"};
    Menu mnuOpen{mnuFile, "mnuOpen", "&Open", "Ctrl+O"};
    Menu mnuSave{mnuFile, "mnuSave", "&Save", "Ctrl+S"};
};

TEST_F(Lifecycle, menuCommandsRunThroughTheProcedureChainToTheClickProcedure)
{
    frmMenus& menus = form<frmMenus>();
    procedureLog = &events();
    previousProcedure = SetWindowLongA(menus.hwnd(), GWL_WNDPROC, procAddress(&inFront));
    // A result of 0 would mean there is no earlier procedure for inFront to call.
    ASSERT_NE(previousProcedure, 0);
    // Drops the Load entry, leaving only what the messages below cause.
    events().clear();
    SendMessageA(menus.hwnd(), WM_COMMAND, menus.mnuSave.commandId(), 0);
    SendMessageA(menus.hwnd(), WM_COMMAND, menus.mnuOpen.commandId(), 0);
    // A control's notification (lParam not 0) is no menu command.
    SendMessageA(menus.hwnd(), WM_COMMAND, menus.mnuOpen.commandId(), 1);
    const std::string save = std::to_string(menus.mnuSave.commandId());
    const std::string open = std::to_string(menus.mnuOpen.commandId());
    // The third message appears only as the entry from inFront, with no click after it.
    EXPECT_EQ(events(), (EventLog{"in front WM_COMMAND " + save, "mnuSave_Click", "in front WM_COMMAND " + open,
                                  "mnuOpen_Click", "in front WM_COMMAND " + open}));
}

TEST_F(Lifecycle, closeBoxSendsTheCloseCommandAndUnloads)
{
    frmMenus& menus = form<frmMenus>();
    menus.Show();
    procedureLog = &events();
    previousProcedure = SetWindowLongA(menus.hwnd(), GWL_WNDPROC, procAddress(&inFront));
    events().clear();
    // A QPointer turns null when its window is destroyed, which lets the test check the deletion
    // without touching a dead object.
    const QPointer<QMainWindow> window = menus.window();
    window->close();
    // Also runs deferred deletions, which the check for the window's end relies on.
    settle();
    // Closing the window arrives as a system command first: SC_CLOSE is 0xF060, so the entry ends
    // in 61536.
    EXPECT_EQ(events(), (EventLog{"in front WM_SYSCOMMAND " + std::to_string(LOWORD(SC_CLOSE)), "frmMenus.Unload"}));
    EXPECT_FALSE(isLoaded<frmMenus>());
    // The unloaded form has gone with its window.
    EXPECT_TRUE(window.isNull());
}

TEST_F(Lifecycle, windowMenuCloseUnloads)
{
    frmMenus& menus = form<frmMenus>();
    menus.Show();
    events().clear();
    SendMessageA(menus.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    // No settle is needed, since SendMessageA returns only after the message has been handled.
    EXPECT_EQ(events(), (EventLog{"frmMenus.Unload"}));
}

// Sizes in twips: the outer size is the client area and the frame around it, and
// setting the size that was read changes nothing.
class frmSized : public Recording {
public:
    frmSized()
        : Recording("frmSized")
    {
        setBorderStyle(BorderStyle::FixedSingle);
        setClientSize(4800, 3600);
    }

protected:
    // Applies the outer size at every paint. Setting a size already in force changes nothing, so
    // the repeated calls come to rest.
    void Form_Paint() override
    {
        Recording::Form_Paint();
        setWidth(outerWidth);
        setHeight(outerHeight);
    }

public:
    // Both stay 0 until the test fills them in, which it must do before Show, because the first
    // paint already applies them.
    double outerWidth = 0;
    double outerHeight = 0;
};

TEST_F(Lifecycle, sizesInTwips)
{
    frmSized& sized = form<frmSized>();
    const double tppX = win32::screenTwipsPerPixelX();
    const double tppY = win32::screenTwipsPerPixelY();
    // Window sizes are whole pixels, so a twip value may be off by up to one pixel.
    EXPECT_NEAR(sized.ScaleWidth(), 4800, tppX);
    EXPECT_NEAR(sized.ScaleHeight(), 3600, tppY);
    EXPECT_GT(sized.Width(), sized.ScaleWidth());
    EXPECT_GT(sized.Height(), sized.ScaleHeight());
    // The difference between outer and client size is the frame, added below to get the outer size
    // for a wanted client area.
    const double frameWidth = sized.Width() - sized.ScaleWidth();
    const double frameHeight = sized.Height() - sized.ScaleHeight();
    // Writes back the value just read; if the frame were counted twice or left out, the client
    // area would drift from 4800.
    sized.setWidth(sized.Width());
    sized.setHeight(sized.Height());
    EXPECT_NEAR(sized.ScaleWidth(), 4800, tppX);
    EXPECT_NEAR(sized.ScaleHeight(), 3600, tppY);

    // The paint puts the size back after any change.
    sized.outerWidth = 6000 + frameWidth;
    sized.outerHeight = 4500 + frameHeight;
    sized.Show();
    settle();
    EXPECT_NEAR(sized.Width(), sized.outerWidth, tppX);
    EXPECT_NEAR(sized.ScaleHeight(), 4500, tppY);
    // In pixels: 200 is 3000 twips at 15 to the pixel, far from the 6000 expected after the
    // repaint.
    sized.window()->resize(200, 100);
    // Asks for a paint, so Form_Paint is sure to run within settle and restore the size.
    sized.window()->update();
    settle();
    EXPECT_NEAR(sized.ScaleWidth(), 6000, tppX);
}

} // namespace
} // namespace forms
