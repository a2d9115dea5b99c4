// The main window's menus as the icon menu control draws them: taken over at the first
// activation with their icons, captioned through the control, still commanding the
// window.

#include "scheme-editor/tests/SchemeLines.h"
#include "scheme-editor/tests/TavikFixture.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/modReg.h"

#include "icon-menu/tests/IconMenuFixture.h"

#include <QMainWindow>
#include <QTest>

#include <array>

namespace tavik::testing {
namespace {

using iconmenu::testing::entryAt;
using iconmenu::testing::entryOf;

// The icons' keys in the order of the icon list: the control takes the position from 0.
const QStringList IconKeys = {
    "mnuNovyIco",    "mnuOtevritIco",  "mnuOtevritPosledniIco", "mnuMobilExplorerIco", "mnuUlozitIco",
    "mnuSaveAsIco",  "mnuKonecIco",    "mnuSecureIco",          "mnuFlashIco",         "mnuLinksIco",
    "mnuAboutIco",   "mnuCzechIco",    "mnuEnglishIco",         "mnuDeutschIco",       "mnuLanguageIco",
    "mnuAsoIco",     "mnuBlueIco",     "mnuRedIco",             "mnuGreenIco",         "mnuRecent1Ico",
    "mnuRecent2Ico", "mnuRecent3Ico",  "mnuRecent4Ico",         "mnuRecent5Ico",       "mnuUndoIco",
    "mnuRedoIco"};

// Nothing is cached here: window() and control() look the form up at each call, so a test can use
// them before the first activation, when the control is still empty, as well as after it.
class MenuControl : public TavikTest, protected iconmenu::testing::MenuHands {
protected:
    frmMain& window() { return forms::form<frmMain>(); }
    IconMenu& control() { return window().ctlMenu; }

    // The window's menu controls' names, in the order of its controls.
    QStringList menuNames()
    {
        QStringList names;
        // The cast leaves out the controls that are not menus. The order of Controls() is kept, so
        // the result can be compared position by position with the control's own keys.
        for (const forms::Control* item : window().Controls())
            if (dynamic_cast<const forms::Menu*>(item))
                names << item->Name();
        return names;
    }

    // Each item's icon as the control holds it, by key in menu order.
    std::vector<std::pair<QString, std::int32_t>> icons()
    {
        std::vector<std::pair<QString, std::int32_t>> held;
        // The control counts its items from 1, unlike the icon positions, which start at 0. The
        // loop therefore includes Count() itself.
        for (std::int32_t index = 1; index <= control().Count(); ++index)
            held.emplace_back(control().MenuKey(index), control().ItemIcon(index));
        return held;
    }

    // The menu's items with the icon of their own name; the menu bar and the
    // separators without one.
    std::vector<std::pair<QString, std::int32_t>> expectedIcons()
    {
        std::vector<std::pair<QString, std::int32_t>> expected;
        // indexOf gives -1 for a name that is not among the icon keys, and -1 is also what the
        // control reports for an item without an icon. The menu bar's entries and the separators
        // so need no case of their own: mnuBlueIco gives 16, mnuSep3 gives -1.
        for (const QString& name : menuNames())
            expected.emplace_back(name, static_cast<std::int32_t>(IconKeys.indexOf(name)));
        return expected;
    }

    // Read through the control, because the captions of the window's own items no longer follow
    // once the control has taken the menus over.
    std::array<QString, 5> recentCaptions()
    {
        std::array<QString, 5> captions;
        // The names count from 1 and the array from 0: mnuRecent1Ico goes to captions[0],
        // mnuRecent5Ico to captions[4].
        for (std::size_t slot = 1; slot <= 5; ++slot)
            captions[slot - 1] = control().Caption(QStringLiteral("mnuRecent%1Ico").arg(slot));
        return captions;
    }

    win32::detail::MenuBarWidget* bar() { return win32::detail::menuBarOf(window().hwnd()); }

    void key(int key, Qt::KeyboardModifiers modifiers)
    {
        // Sent to the form's container widget, not to the menu bar; settle() follows so that the
        // caller can check the outcome at once.
        QTest::keyClick(window().containerWidget(), static_cast<Qt::Key>(key), modifiers);
        forms::testing::settle();
    }
};

TEST_F(MenuControl, TheControlTakesTheMenusOverAtTheFirstActivation)
{
    frmMain& w = window();
    EXPECT_EQ(control().Count(), 0) << "loaded, not yet activated";
    // The owner-draw flag marks an item that its owner paints. It has to be clear here and set on
    // each item after the activation, which shows that the take-over belongs to the activation and
    // not to loading the form.
    EXPECT_EQ(entryAt(w.mnuNovyIco.subMenu(), 0).type & win32::MFT_OWNERDRAW, 0u);

    showMainWindow();
    IconMenu& menu = control();
    ASSERT_EQ(menu.Count(), 35);
    QStringList keys;
    for (std::int32_t index = 1; index <= menu.Count(); ++index) {
        keys << menu.MenuKey(index);
        EXPECT_TRUE(entryOf(menu, index).type & win32::MFT_OWNERDRAW) << keys.back().toStdString();
    }
    EXPECT_EQ(keys, menuNames()) << "keyed by the items' names, in menu order";
    EXPECT_EQ(menu.HighlightStyle(), IconMenu::HighlightStyleFlat);
    EXPECT_EQ(menu.BackgroundPicture().image().size(), QSize(500, 1));
}

TEST_F(MenuControl, EveryIconItemShowsTheIconOfItsOwnName)
{
    showMainWindow();
    EXPECT_EQ(icons(), expectedIcons());
    // Literal numbers beside the computed list: positions count from 0, so the 17th key has icon
    // 16 and the last of the 26 has 25. An entry of the menu bar and a separator have -1.
    EXPECT_EQ(control().ItemIcon("mnuBlueIco"), 16);
    EXPECT_EQ(control().ItemIcon("mnuRedoIco"), 25);
    EXPECT_EQ(control().ItemIcon("mnuSouborTOP"), -1);
    EXPECT_EQ(control().ItemIcon("mnuSep3"), -1);

    // As drawn: the Open row of the File menu holds its icon's pixels.
    click(bar(), 0);
    win32::detail::MenuPopup* file = popup(0);
    ASSERT_NE(file, nullptr);
    const QImage shown = file->grab().toImage();
    const QRect row = file->itemRect(1);
    const QImage icon = window().ilsIcons.ListImages("mnuOtevritIco").Picture().image().convertToFormat(QImage::Format_ARGB32);
    // Only the icon's fully opaque pixels are compared, since the row's background shows through
    // the others.
    const auto drawnAt = [&](int left, int top) {
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) == 255 && shown.pixel(left + x, top + y) != icon.pixel(x, y))
                    return false;
        return true;
    };
    bool found = false;
    // The icon's exact offset is left open. It is tried at each height where it fits the row
    // entirely, and from the left edge across a width equal to the row's height. QRect's bottom()
    // is the last line inside, hence the + 1: in a row 20 pixels high, an icon of 16 would be
    // tried at the offsets 0 to 4.
    for (int top = row.top(); top + icon.height() <= row.bottom() + 1 && !found; ++top)
        for (int left = row.left(); left < row.left() + row.height() && !found; ++left)
            found = drawnAt(left, top);
    EXPECT_TRUE(found) << "the icon at the row's start";
}

TEST_F(MenuControl, AnIconMissingFromTheListEndsTheSetUpAndTheActivationGoesOn)
{
    frmMain& w = window();
    // Removed before the window is shown, because the icons are given out during the activation.
    // Remove() is passed a position, so the key is turned into its index first.
    w.ilsIcons.ListImages.Remove(w.ilsIcons.ListImages("mnuRedIco").Index());
    // Serves the last check of this test, where chkBlink ends unticked as the trace of the step
    // after the icons.
    CpuSpeed = "233";
    showMainWindow();
    EXPECT_EQ(control().Count(), 35) << "the menus are the control's";
    EXPECT_EQ(control().ItemIcon("mnuNovyIco"), 0);
    EXPECT_EQ(control().ItemIcon("mnuBlueIco"), 16) << "the items before keep their icons";
    EXPECT_EQ(control().ItemIcon("mnuRedIco"), -1);
    EXPECT_EQ(control().ItemIcon("mnuGreenIco"), -1);
    // The icons are not given out in the order of the icon list: this key stands at 10, ahead of
    // mnuBlueIco at 16, yet its item stays without one.
    EXPECT_EQ(control().ItemIcon("mnuAboutIco"), -1);
    EXPECT_EQ(w.chkBlink.Value(), forms::vbUnchecked) << "the next step of the activation ran";
}

TEST_F(MenuControl, ALanguageChosenInTheMenuRecaptionsTheControlsItems)
{
    // Both settings have to be stored before startProgram(), which takes the language and the
    // recent files from them.
    store(SettingsKey, "Language", "English");
    store(RecentKey, "File1", path("one.col"));
    startProgram();
    ASSERT_EQ(control().Caption("mnuToolsTOP"), "Tools");

    // Positions count from 0: the third menu of the bar, its first row, then the third row of the
    // submenu that opens. That submenu is popup(1), as popup(0) is still open beneath it.
    click(bar(), 2);
    click(popup(0), 0);
    ASSERT_NE(popup(1), nullptr) << "Language opens its submenu";
    click(popup(1), 2);
    forms::testing::settle();

    EXPECT_EQ(Language, "Deutsch");
    const std::pair<const char*, const char*> captions[] = {
        {"mnuSouborTOP", "Datei"},       {"mnuBlueIco", "Blau"},         {"mnuOtevritPosledniIco", "Öffnen rezent"},
        {"mnuEditTOP", "Herrstellungen"}, {"mnuAsoIco", "Datei Assoziation"}, {"mnuAboutIco", "Applikation"},
        {"mnuDeutschIco", "Deutsch"},    {"mnuSep4", "-"},
    };
    for (const auto& [key, caption] : captions)
        EXPECT_EQ(control().Caption(key), QString::fromUtf8(caption)) << key;
    // The one stored file keeps its name in the first slot; the four empty slots change to the
    // German placeholder.
    EXPECT_EQ(recentCaptions(), (std::array<QString, 5>{"one.col", "(nichts)", "(nichts)", "(nichts)", "(nichts)"}));
    EXPECT_EQ(window().mnuToolsTOP.Caption(), "Tools") << "the window's own items are no longer shown";
    // Giving the items new captions must leave their icons in place.
    EXPECT_EQ(icons(), expectedIcons());
}

TEST_F(MenuControl, MenuCommandsStillReachTheWindowsHandlers)
{
    showMainWindow();
    // The shortcut first: on the offscreen platform the window is not made active
    // again once the popups close, and shortcuts need an active window.
    dialogs.cancelFile();
    key(Qt::Key_O, Qt::ControlModifier);
    // An assertion that ends the test, because the next line reads the first dialog's entry.
    ASSERT_EQ(dialogs.fileDialogs().size(), 1u) << "Ctrl+O runs Open";
    EXPECT_EQ(dialogs.fileDialogs()[0].mode, dialogs::FileDialog::Mode::Open);

    // Each dialog uses up one prepared answer, so the second Open needs its own.
    dialogs.cancelFile();
    click(bar(), 0);
    click(popup(0), 1);
    forms::testing::settle();
    ASSERT_EQ(dialogs.fileDialogs().size(), 2u) << "File > Open";
    EXPECT_EQ(dialogs.fileDialogs()[1].mode, dialogs::FileDialog::Mode::Open);
    EXPECT_EQ(popup(0), nullptr);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST_F(MenuControl, ARecentFileChangeRecaptionsThroughTheControlAndKeepsTheLooks)
{
    Language = "English";
    showMainWindow();
    const QString file = writeFile("Night.col", fileOf(tavikLines("Night")));
    // Set away from Flat by hand, so that finding Flat again below can only come from the looks
    // being applied anew.
    control().setHighlightStyle(IconMenu::HighlightStyleStandard);
    // Two answers for the two Open commands. The same file opened twice takes two slots of the
    // recent list, as duplicates are not merged.
    dialogs.chooseFile(file).chooseFile(file);
    window().mnuOtevritIco_Click();
    window().mnuOtevritIco_Click();

    EXPECT_EQ(recentCaptions(), (std::array<QString, 5>{"Night.col", "Night.col", "(žádný)", "(žádný)", "(žádný)"}));
    EXPECT_EQ(window().mnuRecent1Ico.Caption(), "(žádný)") << "the window's own item is no longer shown";
    EXPECT_EQ(control().HighlightStyle(), IconMenu::HighlightStyleFlat) << "the looks applied again";
    EXPECT_EQ(control().BackgroundPicture().image().size(), QSize(500, 1));
    EXPECT_EQ(icons(), expectedIcons());
}

// Undo and Redo are enabled and disabled on the window's own items; issuing the Edit
// menu again with new captions keeps what they were given.
TEST_F(MenuControl, ALanguageSwitchKeepsTheStateOfUndoAndRedo)
{
    showMainWindow();
    // Opposite values on purpose: if the switch reset both items to one common state, one of the
    // two checks at the end would fail.
    window().mnuUndoIco.setEnabled(true);
    window().mnuRedoIco.setEnabled(false);
    window().mnuEnglishIco_Click();
    EXPECT_EQ(control().Caption("mnuUndoIco"), "Undo");
    EXPECT_TRUE(control().Enabled("mnuUndoIco"));
    EXPECT_FALSE(control().Enabled("mnuRedoIco"));
}

} // namespace
} // namespace tavik::testing
