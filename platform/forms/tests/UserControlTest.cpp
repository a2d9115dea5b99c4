/*
 * Follows a user control through its life on a running form and on a form in the designer.
 * ctlSample logs its lifecycle calls, and frmHost and frmDesigner place it with or without saved
 * properties, which decides whether it initialises or reads them. The tests compare the log with
 * the expected order, then check property values, events, painting and size. The log is shared, so
 * it is cleared before a step that is to be checked alone.
 */
#include "platform/forms/tests/FormsFixture.h"

#include "platform/forms/PictureBox.h"
#include "platform/forms/UserControl.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/Window.h"

#include <QMainWindow>
#include <QTest>

namespace forms {
namespace {

using testing::EventLog;
using testing::events;
using testing::record;

// A control with a few properties, recording its lifecycle and what it sees then.
class ctlSample : public UserControl {
public:
    // The saved argument selects the path: std::nullopt means newly placed and leads to
    // InitProperties, while a bag, even an empty one, leads to ReadProperties.
    ctlSample(Container& container, QString name, std::optional<PropertyBag> saved)
        : UserControl(container, std::move(name), std::move(saved))
    {
        setInvisibleAtRuntime(true);
    }

    PictureBox picTest{*this, "picTest"};
    int HighlightStyle = 0;
    long HighlightColor = 0xD6BEB5;
    bool HighlightCheckedItems = false;
    win32::HWND hostWnd = 0;

    // The argument is passed by reference, so a handler can change the value that the raising code
    // sees afterwards.
    Event<int&> Click;
    Event<> MenuExit;

    // PropertyChanged notes the name, which changedProperties() later lists.
    void setHighlightStyle(int style)
    {
        HighlightStyle = style;
        PropertyChanged("HighlightStyle");
    }
    // Logs the item after the event to show what came back: with no handler 3 stays 3, while the
    // test's handler turns 4 into 7.
    void raiseClick(int item)
    {
        Click(item);
        record("Click returned " + std::to_string(item));
    }

protected:
    void UserControl_Initialize() override { record("Initialize"); }
    // The false set here differs from the stored default of true, so a newly placed control has
    // exactly one value to save.
    void UserControl_InitProperties() override
    {
        record("InitProperties");
        HighlightCheckedItems = false;
    }
    // The defaults given here must equal those in UserControl_WriteProperties. A value equal to
    // its default is not stored, so a different default here would change it on the next load.
    void UserControl_ReadProperties(PropertyBag& PropBag) override
    {
        record("ReadProperties");
        HighlightColor = PropBag.ReadProperty("HighlightColor", 0xD6BEB5).toInt();
        HighlightCheckedItems = PropBag.ReadProperty("HighlightCheckedItems", true).toBool();
        setHighlightStyle(PropBag.ReadProperty("HighlightStyle", 0).toInt());
        // The host's window is looked up only in a running program. The log entry shows that the
        // window already exists while the properties are being read.
        if (Ambient().UserMode) {
            hostWnd = Parent().hwnd();
            record(win32::IsWindow(hostWnd) ? "host window present" : "no host window");
        }
    }
    void UserControl_WriteProperties(PropertyBag& PropBag) override
    {
        record("WriteProperties");
        PropBag.WriteProperty("HighlightCheckedItems", HighlightCheckedItems, true);
        PropBag.WriteProperty("HighlightStyle", HighlightStyle, 0);
        PropBag.WriteProperty("HighlightColor", static_cast<int>(HighlightColor), 0xD6BEB5);
    }
    // Pixels are converted to twips for the size properties: at 15 twips per pixel, 40 pixels are
    // 600 twips. Setting the size in here does not log a second Resize, as the expected logs show
    // one for each control.
    void UserControl_Resize() override
    {
        record("Resize");
        // The control keeps itself at 40 x 40 pixels.
        setWidth(40 * win32::screenTwipsPerPixelX());
        setHeight(40 * win32::screenTwipsPerPixelY());
    }
    void UserControl_Paint() override
    {
        record("Paint");
        win32::RECT face{0, 0, 40, 40};
        win32::DrawEdge(hDC(), &face, win32::EDGE_RAISED, win32::BF_RECT);
    }
    void UserControl_Terminate() override { record("Terminate"); }
};

class frmHost : public Form {
public:
    // The control member is already constructed when this body runs, yet this entry comes before
    // Initialize in the expected log: the control's lifecycle begins only after the form's
    // constructor is done.
    frmHost() { record("host controls made"); }
    // The bag has no HighlightColor, so that property falls back to the default given to
    // ReadProperty.
    ctlSample ctlMenu{*this, "ctlMenu", PropertyBag{{"HighlightCheckedItems", false}, {"HighlightStyle", 2}}};

protected:
    void Form_Load() override { record("Form_Load"); }
    void Form_Unload(int&) override { record("Form_Unload"); }
};

// Holds the two starting points side by side: a control just placed, and one loaded from a form
// file that stored no keys.
class frmDesigner : public Form {
public:
    ctlSample placed{*this, "placed", std::nullopt};
    ctlSample saved{*this, "saved", PropertyBag{}};
};

using UserControls = testing::FormsTest;

// The control must be initialised, have read its properties and been sized before Form_Load runs,
// so that the form's code finds it ready.
TEST_F(UserControls, runTimeLifecycle)
{
    frmHost& host = form<frmHost>();
    EXPECT_EQ(events(), (EventLog{"host controls made", "Initialize", "ReadProperties", "host window present", "Resize",
                                  "Form_Load"}));
    EXPECT_EQ(host.ctlMenu.hostWnd, host.hwnd());
    EXPECT_EQ(host.ctlMenu.HighlightStyle, 2);
    EXPECT_FALSE(host.ctlMenu.HighlightCheckedItems);
    EXPECT_EQ(host.ctlMenu.HighlightColor, 0xD6BEB5);
    EXPECT_TRUE(host.ctlMenu.Ambient().UserMode);
    // Its constituent is its own, not a control of the form.
    EXPECT_EQ(host.Controls(), std::vector<Control*>{&host.ctlMenu});
    EXPECT_EQ(host.ctlMenu.constituents(), std::vector<Control*>{&host.ctlMenu.picTest});
    EXPECT_EQ(&host.ctlMenu.picTest.Parent(), &host);
    // No visible job on a running form, but a window and a DC all the same.
    host.Show();
    testing::settle();
    EXPECT_FALSE(host.ctlMenu.widget()->isVisible());
    EXPECT_NE(host.ctlMenu.hDC(), 0u);
    events().clear();
    host.Unload();
    // The form's own unload event comes before its controls are terminated, so Form_Unload can
    // still use them.
    EXPECT_EQ(events(), (EventLog{"Form_Unload", "Terminate"}));
}

// Raising an event runs the handler before the call returns, so its entry comes ahead of "Click
// returned". Click without a handler, and MenuExit, which never gets one here, do nothing.
TEST_F(UserControls, eventsReachTheHostSynchronouslyAndNoHandlerIsANoOp)
{
    frmHost& host = form<frmHost>();
    events().clear();
    host.ctlMenu.raiseClick(3);
    host.ctlMenu.Click = [](int& ItemNumber) {
        record("ctlMenu_Click " + std::to_string(ItemNumber));
        ItemNumber = 7;
    };
    host.ctlMenu.raiseClick(4);
    host.ctlMenu.MenuExit();
    EXPECT_EQ(events(), (EventLog{"Click returned 3", "ctlMenu_Click 4", "Click returned 7"}));
}

// In the designer UserMode is false, so no host window entry is logged, and the form does not
// count as loaded. The two controls go through their lifecycles one after the other, in order of
// declaration.
TEST_F(UserControls, designTimeLifecycleAndThePropertyBag)
{
    std::shared_ptr<frmDesigner> designer = designForm<frmDesigner>();
    EXPECT_EQ(events(), (EventLog{"Initialize", "InitProperties", "Resize", "Initialize", "ReadProperties", "Resize"}));
    EXPECT_FALSE(designer->placed.Ambient().UserMode);
    EXPECT_FALSE(designer->userMode());
    EXPECT_FALSE(isLoaded<frmDesigner>());

    // A newly placed control stores only what differs from the defaults.
    const PropertyBag placed = designer->placed.saveProperties();
    ASSERT_EQ(placed.values().size(), 1u);
    EXPECT_EQ(placed.values()[0].first, "HighlightCheckedItems");
    EXPECT_EQ(placed.values()[0].second, QVariant(false));
    // A form file without keys reads the defaults and stores nothing.
    EXPECT_TRUE(designer->saved.HighlightCheckedItems);
    EXPECT_TRUE(designer->saved.saveProperties().values().empty());

    designer->placed.setHighlightStyle(1);
    EXPECT_EQ(designer->placed.changedProperties(), QStringList{"HighlightStyle"});

    // The design face is painted, and a resize is undone by the control.
    designer->window()->show();
    testing::settle();
    // Showing the form may already have painted the control; clearing the log leaves only the
    // Paint caused by grab().
    events().clear();
    const QImage face = designer->placed.widget()->grab().toImage();
    EXPECT_EQ(events(), (EventLog{"Paint"}));
    EXPECT_EQ(face.size(), QSize(40, 40));
    // 2000 twips would be about 133 pixels at 15 twips per pixel, but the control's Resize sets it
    // back to 40.
    designer->placed.setWidth(2000);
    EXPECT_EQ(designer->placed.widget()->width(), 40);

    events().clear();
    // Dropping the pointer destroys the form, and each of its two controls logs its Terminate.
    designer.reset();
    EXPECT_EQ(events(), (EventLog{"Terminate", "Terminate"}));
}

} // namespace
} // namespace forms
