// The control's life on a form: its property bag at design time, the hook-up on a
// running form, its size, and the image list and background picture it is given.

#include "icon-menu/tests/IconMenuFixture.h"

#include "platform/forms/ImageList.h"
#include "platform/win32/ImageList.h"
#include "platform/win32/Metrics.h"

#include <QImage>

namespace iconmenu::testing {
namespace {

using namespace win32;

// The designer's surface: one control just placed, one read from a form file without
// any of its keys.
class frmDesigner : public forms::Form {
public:
    // No bag at all: the control starts with HighlightCheckedItems false and TickIconIndex 0.
    // Reading an empty bag, as the next member does, gives true and -1 instead, so the two cases
    // must stay apart.
    IconMenu placed{*this, "placed", std::nullopt};
    IconMenu saved{*this, "saved", forms::PropertyBag{}};
};

// A form whose control reads the bag a test gives it.
forms::PropertyBag& rereadBag()
{
    // The form is built without arguments, so the bag reaches its control through this static. It
    // has to be filled before the form is made, since the control takes it while its member is
    // initialised, and it keeps its content until the next assignment.
    static forms::PropertyBag bag;
    return bag;
}

class frmReread : public forms::Form {
public:
    IconMenu control{*this, "control", rereadBag()};
};

// The names in the order the bag holds them, so a comparison checks the order of writing as well
// as the set of names.
std::vector<std::string> keys(const forms::PropertyBag& bag)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : bag.values())
        names.push_back(name.toStdString());
    return names;
}

using Lifecycle = forms::testing::FormsTest;

TEST_F(Lifecycle, aPlacedControlStoresWhereItDiffersFromTheDefaults)
{
    std::shared_ptr<frmDesigner> designer = forms::designForm<frmDesigner>();
    const forms::PropertyBag placed = designer->placed.saveProperties();
    // Fatal when it fails, because the next two lines index the first two values.
    ASSERT_EQ(keys(placed), (std::vector<std::string>{"HighlightCheckedItems", "TickIconIndex"}));
    EXPECT_EQ(placed.values()[0].second, QVariant(false));
    EXPECT_EQ(placed.values()[1].second, QVariant(0));

    const IconMenu& saved = designer->saved;
    EXPECT_EQ(saved.HighlightStyle(), IconMenu::HighlightStyleStandard);
    EXPECT_EQ(saved.HighlightColor(), 0xD6BEB5);
    EXPECT_EQ(saved.BorderColor(), 0x6B2408);
    EXPECT_EQ(saved.ForeColor(), 0);
    EXPECT_EQ(saved.HighlightForeColor(), 0);
    EXPECT_EQ(saved.LineColor(), 0);
    EXPECT_EQ(saved.ShadowColor(), 0);
    EXPECT_TRUE(saved.HighlightCheckedItems());
    EXPECT_EQ(saved.TickIconIndex(), -1);
    EXPECT_TRUE(saved.ShadowXPHighlight());
    EXPECT_TRUE(saved.ShadowXPHighlightTopMenu());
    // A value equal to its default is left out of the bag. This control read nothing but defaults,
    // so saving it writes nothing.
    EXPECT_TRUE(designer->saved.saveProperties().values().empty());

    // At design time the form's window is not hooked.
    EXPECT_EQ(GetPropA(designer->hwnd(), ("C" + std::to_string(designer->hwnd())).c_str()), 0u);
}

TEST_F(Lifecycle, everyAppearancePropertyGoesThroughTheBag)
{
    std::shared_ptr<frmDesigner> designer = forms::designForm<frmDesigner>();
    IconMenu& control = designer->saved;
    // The colours and the icon index get different numbers, so two of them exchanged on the way
    // would show. The flags get false because their default is true, and a value left at its
    // default would not be saved.
    control.setHighlightStyle(IconMenu::HighlightStyleFlat);
    control.setHighlightColor(1);
    control.setBorderColor(2);
    control.setForeColor(3);
    control.setHighlightForeColor(4);
    control.setLineColor(5);
    control.setShadowColor(6);
    control.setShadowXPHighlight(false);
    control.setShadowXPHighlightTopMenu(false);
    control.setHighlightCheckedItems(false);
    control.setTickIconIndex(7);
    // Names are reported in the order of the setter calls and are those used in the bag, hence
    // HForeColor for HighlightForeColor.
    EXPECT_EQ(control.changedProperties(),
              (QStringList{"HighlightStyle", "HighlightColor", "BorderColor", "ForeColor", "HForeColor", "LineColor",
                           "ShadowColor", "ShadowXPHighlight", "ShadowXPHighlightTopMenu", "HighlightCheckedItems",
                           "TickIconIndex"}));
    const forms::PropertyBag bag = control.saveProperties();
    // The bag has its own order of writing, whatever the order of setting: HighlightCheckedItems
    // and TickIconIndex come first here although they were set last.
    EXPECT_EQ(keys(bag), (std::vector<std::string>{"HighlightCheckedItems", "TickIconIndex", "HighlightStyle",
                                                   "HighlightColor", "BorderColor", "ForeColor", "HForeColor",
                                                   "ShadowXPHighlight", "ShadowXPHighlightTopMenu", "LineColor",
                                                   "ShadowColor"}));

    // A form file with these values reads them back.
    rereadBag() = bag;
    const std::shared_ptr<frmReread> rereadForm = forms::designForm<frmReread>();
    const frmReread& reread = *rereadForm;
    EXPECT_EQ(reread.control.HighlightStyle(), IconMenu::HighlightStyleFlat);
    EXPECT_EQ(reread.control.HighlightColor(), 1);
    EXPECT_EQ(reread.control.BorderColor(), 2);
    EXPECT_EQ(reread.control.ForeColor(), 3);
    EXPECT_EQ(reread.control.HighlightForeColor(), 4);
    EXPECT_EQ(reread.control.LineColor(), 5);
    EXPECT_EQ(reread.control.ShadowColor(), 6);
    EXPECT_FALSE(reread.control.ShadowXPHighlight());
    EXPECT_FALSE(reread.control.ShadowXPHighlightTopMenu());
    EXPECT_FALSE(reread.control.HighlightCheckedItems());
    EXPECT_EQ(reread.control.TickIconIndex(), 7);
}

TEST_F(Lifecycle, theControlKeepsItsSize)
{
    std::shared_ptr<frmDesigner> designer = forms::designForm<frmDesigner>();
    designer->window()->show();
    forms::testing::settle();
    // grab() is sized in device pixels and size() in logical ones, so 40 in both checks holds at a
    // display scale of 1.
    EXPECT_EQ(designer->placed.widget()->grab().size(), QSize(40, 40)) << "its design face";
    designer->placed.setWidth(3000);
    designer->placed.setHeight(100);
    // Neither setter raises an error; the request just has no effect on the widget.
    EXPECT_EQ(designer->placed.widget()->size(), QSize(40, 40));
}

using RunningLifecycle = IconMenuTest;

TEST_F(RunningLifecycle, aRunningFormIsHookedForTheEightMenuMessages)
{
    const HWND hwnd = host.hwnd();
    // The hooks show as window properties: "C" with the window handle holds the number of hooked
    // messages, and handle#message#1 the address of the ISubclass that receives the message.
    // GetPropA gives 0 for a name that is not there.
    EXPECT_EQ(GetPropA(hwnd, ("C" + std::to_string(hwnd)).c_str()), 8u) << "before SubClassMenu";
    for (const UINT message : {WM_MENUSELECT, WM_MEASUREITEM, WM_DRAWITEM, WM_COMMAND, WM_MENUCHAR, WM_SYSCOMMAND,
                               WM_INITMENUPOPUP, WM_WININICHANGE})
        EXPECT_EQ(GetPropA(hwnd, (std::to_string(hwnd) + "#" + std::to_string(message) + "#1").c_str()),
                  static_cast<ISubclass&>(menu).address())
            << message;
    EXPECT_EQ(log(), EventLog{});
    // SubClassMenu is what makes the records. Until it has run, the command still gets through to
    // the form's own handler.
    SendMessageA(hwnd, WM_COMMAND, host.mnuSave.commandId(), 0);
    EXPECT_EQ(log(), (EventLog{"mnuSave_Click"})) << "no records yet, no Click";
}

TEST_F(RunningLifecycle, theImageListSetsTheIconsAndTheRowHeight)
{
    takeOver();
    // Asks again through WM_MEASUREITEM on each call, so it sees the image list set last.
    const auto rowHeight = [&] { return measured(host.hwnd(), static_cast<UINT>(host.mnuSave.commandId())).cy; };
    const LONG small = rowHeight();
    // Created with no images: the height follows from the list's icon size, 40 + 6 = 46, not from
    // what the list holds.
    const HIMAGELIST large = ImageList_Create(40, 40, ILC_COLOR32, 0, 1);
    menu.setImageList(large);
    EXPECT_EQ(rowHeight(), 46) << "40-pixel icons, 6 more";
    menu.setImageList(QStringLiteral("not an image list"));
    EXPECT_EQ(rowHeight(), 46) << "the row stays as the last list left it";

    // An image-list control gives its list; one without images gives none.
    forms::ImageList empty{host, "ilsEmpty"};
    menu.setImageList(&empty);
    EXPECT_EQ(rowHeight(), 46);
    forms::ImageList icons{host, "ilsIcons"};
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    icons.ListImages.Add(std::nullopt, QStringLiteral("red"), forms::StdPicture(red));
    menu.setImageList(&icons);
    EXPECT_EQ(rowHeight(), small) << "back to 16-pixel icons";
    // The handle belongs to the test. It is destroyed only after the control has been given
    // another list, so the control is not left with a dead one.
    ImageList_Destroy(large);
}

} // namespace
} // namespace iconmenu::testing
