/*
 * Exercises the element list and the option boxes of the shown main window, by program calls and
 * by real mouse and key events. Each test marks the previews, acts, and then asks which of the ten
 * were redrawn; the expected set comes from the layer tags of the assets, not from the window.
 * Selecting a row, ticking it and switching an option have different effects on the previews, on
 * Modified and on the selection, and the tests keep these apart. The safe scheme and the provider
 * name option also change ticks themselves, so their handlers must not set each other off.
 */
#include "scheme-editor/tests/PreviewFixture.h"
#include "scheme-editor/tests/SchemeLines.h"

#include "assets/TavikLayers.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace tavik::testing {
namespace {

// Shows the window and then clears Modified, so that a mark seen later comes from the test's own
// action.
class Items : public ShownMainWindow {
protected:
    Items()
    {
        show();
        window().Modified = false;
    }

    // The cast is unchecked and relies on the list control being backed by a QListWidget.
    static QListWidget* view() { return static_cast<QListWidget*>(window().lstItem.widget()); }

    // Scrolls first, because the rectangle is in viewport coordinates and a row out of view could
    // not be clicked.
    static QRect rowRect(int row)
    {
        view()->scrollToItem(view()->item(row));
        return view()->visualItemRect(view()->item(row));
    }

    // The user's clicks: on the row's tick box, or on its text.
    static void clickTickBox(int row)
    {
        const QRect rect = rowRect(row);
        // Eight pixels in from the left edge lands on the tick box, at the row's middle height.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    }
    static void clickText(int row)
    {
        // Right of the centre, well away from the tick box, so the click selects without toggling.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rowRect(row).center() + QPoint(20, 0));
    }

    static void select(int row)
    {
        run([row] { window().lstItem.setListIndex(row); });
    }
    static void setValue(forms::CheckBox& box, int value)
    {
        run([&box, value] { box.setValue(value); });
    }
    static bool shown(int element) { return window().lstItem.Selected(element - 1); }

    // The previews holding a mask of the element.
    static std::set<int> previewsShowing(int element)
    {
        // An element can have masks in several previews; the set keeps each preview once. Tags are
        // compared as text, so element 2 does not match a tag of 24.
        std::set<int> previews;
        for (int p = 0; p < 10; ++p)
            for (const assets::tavik::TavikLayer& layer : assets::tavik::previewLayers(p))
                if (QString::fromLatin1(layer.tag) == QString::number(element))
                    previews.insert(p);
        return previews;
    }

    struct Shown {
        QString name, red, green, blue;
        long swatch;
        bool operator==(const Shown&) const = default;
    };
    static Shown shownElement()
    {
        return {window().lblSelItem.Caption(), window().lblRS.Caption(), window().lblGS.Caption(),
                window().lblBS.Caption(), window().Picture6.BackColor()};
    }
};

TEST_F(Items, SelectionShowsTheElementAndChangesNothingElse)
{
    const struct {
        const char* how;
        std::function<void(int)> select;
    } ways[] = {
        {"by the program", [](int row) { Items::select(row); }},
        {"by a click on the text", [](int row) { clickText(row); }},
    };
    window().Scheme.ItemColors[37] = win32::RGB(1, 2, 250);
    window().Scheme.ItemColors[60] = win32::RGB(255, 128, 0);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Starts both ways from row 0, so that choosing row 36 and then row 59 is a real change
        // each time.
        select(0);
        window().CurPreview = 3;
        run([] { window().RedrawPreview("all"); });
        const QImage zoomedBefore = zoomed();
        markPreviews();
        way.select(36);
        // The swatch holds red in its lowest byte: 1, 2, 250 are 01, 02, FA in hex, which gives
        // 0xFA0201.
        EXPECT_EQ(shownElement(), (Shown{window().lstItem.List(36), "1", "2", "250", 0xFA0201}));
        way.select(59);
        EXPECT_EQ(shownElement(), (Shown{window().lstItem.List(59), "255", "128", "0", 0x0080FF}));
        EXPECT_EQ(redrawnPreviews(), std::set<int>{});
        EXPECT_EQ(window().CurPreview, 3);
        EXPECT_EQ(zoomed(), zoomedBefore);
        EXPECT_FALSE(window().Modified);
    }
}

TEST_F(Items, SelectingTheSelectedRowAgainRunsNothing)
{
    select(5);
    const Shown before = shownElement();
    // The colour is changed behind the window's back. Selecting row 5 again shows nothing new
    // because the index has not changed; leaving for row 6 and coming back does.
    window().Scheme.ItemColors[6] = win32::RGB(9, 9, 9);
    select(5);
    EXPECT_EQ(shownElement(), before);
    select(6);
    select(5);
    EXPECT_EQ(shownElement().swatch, 0x090909);
}

TEST_F(Items, ATickChangeRedrawsItsElementsPreviewsAndMarksTheScheme)
{
    for (const int element : {2, 24, 58}) {
        SCOPED_TRACE(element);
        window().Modified = false;
        markPreviews();
        clickTickBox(element - 1);
        EXPECT_FALSE(shown(element));
        EXPECT_EQ(redrawnPreviews(), previewsShowing(element));
        EXPECT_TRUE(window().Modified);
        // The click selected the row.
        EXPECT_EQ(window().lstItem.ListIndex(), element - 1);
        EXPECT_EQ(window().lblSelItem.Caption(), window().lstItem.List(element - 1));
        for (const int p : previewsShowing(element))
            EXPECT_EQ(preview(p), composed(p)) << p;
    }
}

// With ProjectOpen false, a tick can be set without redrawing or marking, as is needed while a
// whole scheme is being filled in.
TEST_F(Items, WhileASchemeIsSetUpTickChangesDoNothing)
{
    window().ProjectOpen = false;
    markPreviews();
    run([] { window().lstItem.setSelected(1, false); });
    EXPECT_EQ(redrawnPreviews(), std::set<int>{});
    EXPECT_FALSE(window().Modified);
}

// Whatever the user does to the tick: the mouse, or Space on the selected row.
TEST_F(Items, UnderTheSafeSchemeAProtectedTickComesBack)
{
    const struct {
        const char* how;
        std::function<void(int)> untick;
    } ways[] = {
        {"a click on the tick box", [](int row) { clickTickBox(row); }},
        {"Space on the selected row", [](int row) {
             // The click on the text gives the list the keyboard focus and makes the row current;
             // Space then toggles that row.
             clickText(row);
             ASSERT_EQ(QApplication::focusWidget(), view());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
         }},
    };
    setValue(window().chkSecure, forms::vbChecked);
    const struct {
        int element;
        bool isProtected;
    } cases[] = {{2, true}, {60, true}, {21, true}, {4, false}, {46, false}, {1, false}};
    for (const auto& way : ways) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.how) + " on element " + std::to_string(c.element));
            ASSERT_EQ(frmMain::isProtected(c.element), c.isProtected);
            // The previous way left the exempt elements unticked, so each case first ticks its
            // element again.
            showElement(c.element, true);
            window().Modified = false;
            markPreviews();
            way.untick(c.element - 1);
            EXPECT_EQ(shown(c.element), c.isProtected);
            // A restored tick must leave no trace, neither a redraw nor a modified mark. An exempt
            // element behaves like a normal untick.
            if (c.isProtected) {
                EXPECT_EQ(redrawnPreviews(), std::set<int>{});
                EXPECT_FALSE(window().Modified);
            } else {
                EXPECT_EQ(redrawnPreviews(), previewsShowing(c.element));
                EXPECT_TRUE(window().Modified);
            }
        }
    }
}

// The tick is what is saved: a protected element that lost it would be saved
// transparent while the previews still show it.
TEST_F(Items, UnderTheSafeSchemeSpaceLeavesAProtectedElementSavedShown)
{
    setValue(window().chkSecure, forms::vbChecked);
    clickText(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    const QString file = path("safe.col");
    run([&file] { window().SaveScheme(file); });
    // The first three lines are the header, so index 3 is element 1 and index 4 is element 2, the
    // row clicked above.
    const QStringList lines = QString::fromLatin1(bytesOf(file)).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 4);
    EXPECT_TRUE(lines[4].endsWith(QLatin1String(" 100"))) << lines[4].toStdString();
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(preview(p), composed(p)) << p;
}

TEST_F(Items, TheSafeSchemeExemptsTwentyElements)
{
    // The count and the list together fix the set: twenty exempt in all and these twenty among
    // them, so every other element is protected.
    int exempt = 0;
    for (int element = 1; element <= ElementCount; ++element)
        exempt += !frmMain::isProtected(element);
    EXPECT_EQ(exempt, 20);
    for (const int element : {1, 4, 5, 17, 19, 22, 23, 24, 28, 29, 33, 34, 35, 37, 38, 43, 44, 45, 46, 48})
        EXPECT_FALSE(frmMain::isProtected(element)) << element;
}

// The load selects rows 1 and 0, so element 3 is the first that stays unticked.
TEST_F(Items, AProtectedElementLoadedTransparentStaysSoUntilItsRowIsSelected)
{
    setValue(window().chkSecure, forms::vbChecked);
    const QString file = writeFile("three.col", fileOf(replaced(tavikLines(), 5, "3 6 252 0")));
    run([&file] { ASSERT_TRUE(window().LoadScheme(file)); });
    EXPECT_FALSE(shown(3));
    EXPECT_EQ(window().chkSecure.Value(), forms::vbChecked);
    const QImage before = preview(1);
    markPreviews();
    // Selecting the row restores the tick but neither redraws nor marks. Preview 1 therefore still
    // shows the element hidden, and composing it from the current ticks gives a different picture
    // until Refresh.
    select(2);
    EXPECT_TRUE(shown(3));
    EXPECT_EQ(redrawnPreviews(), std::set<int>{});
    EXPECT_FALSE(window().Modified);
    EXPECT_NE(composed(1), before);
    run([] { window().cmdRefresh_Click(); });
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(preview(p), composed(p)) << p;
}

TEST_F(Items, TickingTheSafeSchemeTicksEveryProtectedElementAndRedrawsAll)
{
    // Elements 2, 3 and 60 are protected and must come back; 4 and 35 are exempt and must stay
    // off.
    for (const int element : {2, 3, 60, 4, 35})
        run([element] { window().lstItem.setSelected(element - 1, false); });
    select(7);
    window().Modified = false;
    markPreviews();
    setValue(window().chkSecure, forms::vbChecked);
    for (int element = 1; element <= ElementCount; ++element) {
        // Element 45 is not unticked by this test: it is already off in the scheme the window
        // opens with, and being exempt it stays so.
        const bool exemptAndUnticked = element == 4 || element == 35 || element == 45;
        EXPECT_EQ(shown(element), !exemptAndUnticked) << element;
    }
    EXPECT_EQ(window().lstItem.ListIndex(), 7);
    EXPECT_EQ(redrawnPreviews(), allPreviews());
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(preview(p), composed(p)) << p;
    EXPECT_FALSE(window().Modified);

    run([] { window().lstItem.setSelected(3, true); });
    // Unticking the option leaves the ticks as they are. It just lifts the protection, so element
    // 2 can be unticked again.
    setValue(window().chkSecure, forms::vbUnchecked);
    EXPECT_TRUE(shown(4));
    EXPECT_FALSE(shown(35));
    clickTickBox(1);
    EXPECT_FALSE(shown(2));
}

TEST_F(Items, DontShowProviderNameHidesBothElementsWithOneRedraw)
{
    window().Scheme.ItemColors[24] = win32::RGB(10, 20, 30);
    select(5);
    markPreviews();
    setValue(window().chkOP, forms::vbChecked);
    EXPECT_FALSE(shown(23));
    EXPECT_FALSE(shown(24));
    // Ticking the option moves the selection to row 23, element 24, whose colour was set above;
    // 10, 20, 30 read back as 0x1E140A. Unticking it later leaves the selection where it is.
    EXPECT_EQ(window().lstItem.ListIndex(), 23);
    EXPECT_EQ(shownElement(), (Shown{window().lstItem.List(23), "10", "20", "30", 0x1E140A}));
    EXPECT_EQ(redrawnPreviews(), std::set<int>{0});
    // One redraw after both changes: preview 0 shows neither.
    EXPECT_EQ(preview(0), composed(0));
    EXPECT_TRUE(window().Modified);
    EXPECT_EQ(window().chkOP.Value(), forms::vbChecked);

    select(5);
    window().Modified = false;
    markPreviews();
    setValue(window().chkOP, forms::vbUnchecked);
    EXPECT_TRUE(shown(23));
    EXPECT_TRUE(shown(24));
    EXPECT_EQ(window().lstItem.ListIndex(), 5);
    EXPECT_EQ(redrawnPreviews(), std::set<int>{0});
    EXPECT_EQ(preview(0), composed(0));
    EXPECT_TRUE(window().Modified);
}

TEST_F(Items, WithoutAutoredrawDontShowProviderNameRedrawsNothing)
{
    setValue(window().chkAuto, forms::vbUnchecked);
    markPreviews();
    setValue(window().chkOP, forms::vbChecked);
    EXPECT_EQ(redrawnPreviews(), std::set<int>{});
    EXPECT_TRUE(window().Modified);
}

// The option follows the ticks from the next selection on, without its own handling
// running: that would select element 24, or tick both again.
TEST_F(Items, TheProviderNameOptionFollowsTheTicksSetByHand)
{
    // Unticking element 24 alone is not enough. The option turns on once 23 is off too, and turns
    // off as soon as 23 returns. Row 22 staying selected and 24 staying unticked show that the
    // option's own handler did not run.
    clickTickBox(23);
    EXPECT_EQ(window().chkOP.Value(), forms::vbUnchecked);
    clickTickBox(22);
    EXPECT_EQ(window().chkOP.Value(), forms::vbChecked);
    EXPECT_EQ(window().lstItem.ListIndex(), 22);
    clickTickBox(22);
    EXPECT_EQ(window().chkOP.Value(), forms::vbUnchecked);
    EXPECT_TRUE(shown(23));
    EXPECT_FALSE(shown(24));
}

TEST_F(Items, WithoutAutoredrawTickChangesMarkButDoNotRedraw)
{
    setValue(window().chkAuto, forms::vbUnchecked);
    markPreviews();
    clickTickBox(1);
    EXPECT_TRUE(window().Modified);
    EXPECT_EQ(redrawnPreviews(), std::set<int>{});

    // The cases build on each other: Autoredraw is switched on and off again, so the LCD and
    // Refresh cases run with it off and still redraw all previews.
    const struct {
        const char* what;
        std::function<void()> action;
        bool redrawsAll;
    } cases[] = {
        {"Autoredraw ticked", [] { setValue(window().chkAuto, forms::vbChecked); }, true},
        {"Autoredraw unticked", [] { setValue(window().chkAuto, forms::vbUnchecked); }, false},
        {"LCD colors ticked", [] { setValue(window().chkLCD, forms::vbChecked); }, true},
        {"LCD colors unticked", [] { setValue(window().chkLCD, forms::vbUnchecked); }, true},
        {"Refresh", [] { run([] { window().cmdRefresh.Click(); }); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        markPreviews();
        c.action();
        EXPECT_EQ(redrawnPreviews(), c.redrawsAll ? allPreviews() : std::set<int>{});
    }
    EXPECT_FALSE(shown(2));
    EXPECT_EQ(preview(5), composed(5));
}

// Other tests rely on these starting values, for example Autoredraw on when they expect a redraw
// and the safe scheme off until they tick it.
TEST_F(Items, TheOptionsAsTheWindowIsCreated)
{
    EXPECT_EQ(window().chkAuto.Value(), forms::vbChecked);
    EXPECT_EQ(window().chkBlink.Value(), forms::vbChecked);
    EXPECT_EQ(window().chkSecure.Value(), forms::vbUnchecked);
    EXPECT_EQ(window().chkOP.Value(), forms::vbUnchecked);
    EXPECT_EQ(window().chkLCD.Value(), forms::vbUnchecked);
    EXPECT_EQ(window().lstItem.ListCount(), ElementCount);
    EXPECT_EQ(window().lstItem.Style(), forms::vbListBoxCheckbox);
}

} // namespace
} // namespace tavik::testing
