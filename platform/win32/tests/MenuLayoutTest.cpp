// Where entries go and how they look: owner-drawn rows from the sizes the owner gave,
// plain entries in the system's look, and the bar in its window.

#include "platform/win32/GdiObjects.h"
#include "platform/win32/tests/GdiFixture.h"
#include "platform/win32/tests/MenuFixture.h"

#include <QImage>

namespace win32 {
namespace {

using namespace testing;

// Fixture for tests that compare exact pixels. It puts a fixed colour depth around the menu
// fixture's whole life, so that a colour asked for and a colour read back are the same value.
class MenuLayoutTest : public MenuFixture {
protected:
    void SetUp() override
    {
        // Set before the base fixture builds its window and menus, so that they are created under
        // this depth.
        depth = std::make_unique<DepthSetting>(32); // colours compare exactly
        MenuFixture::SetUp();
    }

    void TearDown() override
    {
        // The reverse of the set-up: the base fixture is taken down while the depth still holds,
        // and only then is the setting released.
        MenuFixture::TearDown();
        depth.reset();
    }

    // The first drawing of each entry of the popup just opened.
    std::vector<DrawnItem> fullyDrawn(HMENU menu) const
    {
        // Redraws for a changed selection carry another action and are left out. The order of
        // drawing is kept, so with each row drawn once an index here is also the entry's position
        // in the menu.
        std::vector<DrawnItem> items;
        for (const DrawnItem& item : owner->drawn)
            if (item.menu == menu && item.action == ODA_DRAWENTIRE)
                items.push_back(item);
        return items;
    }

    // The conversion gives a format whose pixels read as fully opaque, which lets them be compared
    // directly with qRgb values.
    static QImage pixelsOf(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // A COLORREF has red in its lowest byte and a QRgb has blue there, so the channels are taken
    // apart and put together again: RGB(200, 120, 0) is 0x000078C8 and becomes 0xFFC87800.
    static QRgb rgbOf(COLORREF colour) { return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

    // Tells whether at least one pixel of the area has exactly this colour; blended edge pixels of
    // smoothed text do not count. QRect's right and bottom are the last pixels inside, hence the
    // <= in both loops. The area has to lie within the image.
    static bool holds(const QImage& image, const QRect& area, QRgb colour)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    }

    // Held by pointer so that the setting begins in SetUp and ends in TearDown, not with the
    // fixture's constructor and destructor.
    std::unique_ptr<DepthSetting> depth;
};

TEST_F(MenuLayoutTest, OwnerDrawnRowsTouchAndShareTheColumn)
{
    clickBar(1);
    ASSERT_EQ(openCount(), 1u);
    const std::vector<DrawnItem> rows = fullyDrawn(edit);
    ASSERT_EQ(rows.size(), 5u);
    // The heights of the five Edit rows in menu order; the 6 is the separator, and the last is the
    // entry with the submenu.
    const std::vector<LONG> heights{22, 22, 6, 22, 24};
    const int border = detail::menuMetrics().border;
    EXPECT_EQ(rows.front().rect.top, border) << "the DC's origin is the popup's";
    EXPECT_EQ(rows.front().rect.left, border);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].rect.bottom - rows[i].rect.top, heights[i]) << i;
        EXPECT_EQ(rows[i].rect.left, rows.front().rect.left) << i;
        EXPECT_EQ(rows[i].rect.right, rows.front().rect.right) << i;
        if (i > 0) {
            EXPECT_EQ(rows[i].rect.top, rows[i - 1].rect.bottom) << "rows touch: " << i;
        }
        EXPECT_EQ(rows[i].dc, rows.front().dc);
    }
    EXPECT_GE(rows.front().rect.right - rows.front().rect.left, 120) << "as wide as the widest answer";
    // The rectangles are half-open, so right is already one past the last pixel of the row, and
    // adding one border gives the full width. The height below works the same way.
    EXPECT_EQ(popup(0)->width(), rows.front().rect.right + border);
    EXPECT_EQ(popup(0)->height(), rows.back().rect.bottom + border);
    const detail::DeviceContext* dc = detail::deviceContext(rows.front().dc);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->font, detail::menuFont()) << "the menu font is selected";
    // What the owner drew is where the popup shows it: each row's stripe in its colour.
    const QImage shown = pixelsOf(popup(0));
    // The sample point is one pixel in from the left and halfway down a 22 pixel row, which is
    // inside the stripe and clear of the row's edges.
    EXPECT_EQ(shown.pixel(rows[0].rect.left + 1, rows[0].rect.top + 11), qRgb(200, 120, 0));
    EXPECT_EQ(shown.pixel(rows[3].rect.left + 1, rows[3].rect.top + 11), qRgb(0, 160, 0)) << "checked";
}

TEST_F(MenuLayoutTest, TheHighlightedRowIsTheOneUnderThePointer)
{
    clickBar(1);
    const std::vector<DrawnItem> rows = fullyDrawn(edit);
    ASSERT_EQ(rows.size(), 5u);
    const int x = (rows[0].rect.left + rows[0].rect.right) / 2;
    // The points sit on the edges between rows, where an error of one pixel would pick the
    // neighbour. As bottom is exclusive, bottom - 1 is the last pixel of a row and the next row's
    // top is the first that belongs to the other. The submenu entry is identified by its menu
    // handle.
    const struct {
        const char* where;
        int y;
        UINT id;
    } points[] = {
        {"undo's first row", rows[0].rect.top, Undo},
        {"undo's last row", rows[0].rect.bottom - 1, Undo},
        {"redo's first row", rows[1].rect.top, Redo},
        {"flash", rows[3].rect.top + 5, Flash},
        {"language's last row", rows[4].rect.bottom - 1, language},
    };
    for (const auto& point : points) {
        QTest::mouseMove(popup(0), QPoint(x, point.y));
        ASSERT_FALSE(owner->drawn.empty());
        // The row that gains the highlight must be drawn after the one that loses it, for the last
        // record to be the selected one. Moving within a row needs no new drawing: the second
        // point still finds the record left by the first.
        const DrawnItem& last = owner->drawn.back();
        EXPECT_TRUE(last.state & ODS_SELECTED) << point.where;
        EXPECT_EQ(last.id, point.id) << point.where;
        EXPECT_TRUE(last.rect.top <= point.y && point.y < last.rect.bottom && last.rect.left <= x && x < last.rect.right)
            << point.where;
    }
}

TEST_F(MenuLayoutTest, BreaksStartColumns)
{
    // The flags make three columns: entries 1 and 2, entry 3 alone, entries 4 and 5. Only 1 and 3
    // are given a size; the expectations below count on 80 x 20 for the others.
    const HMENU columns = CreatePopupMenu();
    AppendMenuA(columns, MF_OWNERDRAW, 1, itemData(1));
    AppendMenuA(columns, MF_OWNERDRAW, 2, itemData(2));
    AppendMenuA(columns, MF_OWNERDRAW | MF_MENUBREAK, 3, itemData(3));
    AppendMenuA(columns, MF_OWNERDRAW | MF_MENUBARBREAK, 4, itemData(4));
    AppendMenuA(columns, MF_OWNERDRAW, 5, itemData(5));
    owner->size(1, SIZE{60, 20});
    owner->size(3, SIZE{90, 30});
    // Works out the rectangles without opening a popup, so no tracking has to be ended afterwards.
    const detail::MenuLayout layout = detail::layOutPopup(owner->hwnd(), columns);
    ASSERT_EQ(layout.items.size(), 5u);
    const auto& r = layout.items;
    const detail::MenuMetrics m = detail::menuMetrics();
    EXPECT_EQ(r[1].top, r[0].bottom);
    EXPECT_EQ(r[2].top, m.border) << "a new column starts at the top";
    EXPECT_EQ(r[2].left, r[0].right) << "MF_MENUBREAK: no line between";
    EXPECT_EQ(r[3].top, m.border);
    EXPECT_EQ(r[3].left, r[2].right + m.columnLine) << "MF_MENUBARBREAK: room for the line";
    EXPECT_EQ(r[4].top, r[3].bottom);
    // Entry 1 asked for 60 and entry 2 has 80, so both get 80 plus the check mark's room.
    EXPECT_EQ(r[0].right - r[0].left, 80 + m.ownerCheck)
        << "the first column as wide as its widest entry, with the system's room for a check mark";
    // The columns are 20 + 20, 30 and 20 + 20 high, so 40 decides, with a border above and below.
    EXPECT_EQ(layout.size.cy, 2 * 20 + 2 * m.border) << "as tall as the tallest column";
    DestroyMenu(columns);
}

TEST_F(MenuLayoutTest, ShortcutColumnLinesUp)
{
    const detail::MenuLayout layout = detail::layOutPopup(owner->hwnd(), file);
    ASSERT_EQ(layout.columns.size(), 1u);
    const detail::MenuMetrics m = detail::menuMetrics();
    // Measures the captions independently of the layout code, but with the same font; with another
    // one the widths could not be compared. DT_CALCRECT only measures, and the & before a mnemonic
    // takes up no width.
    const HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, detail::menuFont());
    int widest = 0;
    for (const char* text : {"&Open", "Open &Recent", "&Save", "Save &As", "E&xit"}) {
        RECT extent;
        DrawTextA(dc, text, -1, &extent, DT_CALCRECT);
        widest = std::max<int>(widest, extent.right - extent.left);
    }
    DeleteDC(dc);
    // From the left edge of the row come the check column, the widest caption and the gap. The
    // shortcut texts themselves play no part in where their column starts.
    EXPECT_EQ(layout.columns[0].shortcutX, m.check + widest + m.gap) << "one gap right of the widest text";
    // Drawn: "Ctrl+O" and "Ctrl+S" start in the same pixel column.
    clickBar(0);
    const QImage shown = pixelsOf(popup(0));
    const QRgb ink = rgbOf(GetSysColor(COLOR_MENUTEXT));
    // Scans pixel columns from left to right and gives the x of the first one holding the text
    // colour, or -1 if there is none. It starts two pixels early so that text placed too far left
    // is noticed. It relies on no row being highlighted after the click, as highlighted text has
    // another colour.
    const auto firstInk = [&](int row) {
        const RECT& r = layout.items[static_cast<size_t>(row)];
        for (int x = r.left + layout.columns[0].shortcutX - 2; x < r.right; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                if (shown.pixel(x, y) == ink)
                    return x;
        return -1;
    };
    // This also rules out -1 for the first row, so the equality below cannot hold merely because
    // neither row has any text.
    EXPECT_GE(firstInk(0), layout.items[0].left + layout.columns[0].shortcutX - 1);
    EXPECT_EQ(firstInk(0), firstInk(3));
}

TEST_F(MenuLayoutTest, PlainEntriesInTheSystemsLook)
{
    clickBar(0);
    // Moves the highlight to the first row. The other rows keep their ordinary colours, which the
    // checks on rows 1 to 4 depend on.
    key(Qt::Key_Down);
    const detail::MenuLayout& layout = popup(0)->layout();
    const QImage shown = pixelsOf(popup(0));
    const auto row = [&](int index) { return detail::toQRect(layout.items[static_cast<size_t>(index)]); };
    const QRgb text = rgbOf(GetSysColor(COLOR_MENUTEXT));
    const QRgb grey = rgbOf(GetSysColor(COLOR_GRAYTEXT));
    const QRgb highlight = rgbOf(GetSysColor(COLOR_HIGHLIGHT));
    // One pixel in from the corner is background, before any text begins.
    EXPECT_EQ(shown.pixel(row(0).left() + 1, row(0).top() + 1), highlight) << "the highlighted row";
    EXPECT_TRUE(holds(shown, row(3), text));
    EXPECT_TRUE(holds(shown, row(4), grey)) << "a grey entry";
    EXPECT_FALSE(holds(shown, row(4), text));
    const int arrow = detail::menuMetrics().arrow;
    EXPECT_TRUE(holds(shown, QRect(row(1).right() - arrow, row(1).top(), arrow, row(1).height()), text)) << "submenu arrow";
    // The counterpart on a row with a shortcut but no submenu: the arrow strip has to stay empty,
    // so the text colour found in row 1 must be the arrow and not shortcut text running into it.
    EXPECT_FALSE(holds(shown, QRect(row(3).right() - arrow, row(3).top(), arrow, row(3).height()), text));
    const QRect separator = row(2);
    EXPECT_FALSE(holds(shown, separator, text));
    EXPECT_TRUE(holds(shown, separator, detail::bevelColour(detail::Bevel::Shadow).rgb())) << "an etched line";
}

TEST_F(MenuLayoutTest, CheckMarksInTheCheckColumn)
{
    clickBar(1);
    // Entry 4 of Edit is the one with the language submenu. The Right key opens it with its first
    // entry highlighted.
    hover(popup(0), 4);
    key(Qt::Key_Right);
    ASSERT_EQ(openCount(), 2u);
    const detail::MenuLayout& layout = popup(1)->layout();
    const QImage shown = pixelsOf(popup(1));
    const int check = detail::menuMetrics().check;
    const QRgb text = rgbOf(GetSysColor(COLOR_MENUTEXT));
    // Makes sure that the highlight is on entry 0. The checked entry 1 is then drawn in the
    // ordinary text colour, which the search below looks for.
    const QRgb highlighted = shown.pixel(layout.items[0].left + 1, layout.items[0].top + 1);
    ASSERT_EQ(highlighted, rgbOf(GetSysColor(COLOR_HIGHLIGHT)));
    const RECT& english = layout.items[1];
    // Captions start to the right of the check column, so text colour inside this strip can only
    // come from the mark.
    EXPECT_TRUE(holds(shown, QRect(english.left, english.top, check, english.bottom - english.top), text));
}

TEST_F(MenuLayoutTest, BarEntriesSideBySideInTheBarsDC)
{
    const detail::MenuBarWidget* shown = barWidget();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(owner->menuWidget(), shown) << "a QMainWindow's menu widget";
    const detail::MenuLayout& layout = shown->layout();
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_EQ(layout.items[0].left, 0);
    EXPECT_EQ(layout.items[1].left, layout.items[0].right);
    EXPECT_EQ(layout.items[2].left, layout.items[1].right);
    // The bar uses the owner's width as it is, whereas a row in a popup gets room for a check mark
    // added.
    EXPECT_EQ(layout.items[1].right - layout.items[1].left, 50) << "the owner's width";
    EXPECT_EQ(layout.items[0].bottom - layout.items[0].top, GetSystemMetrics(SM_CYMENU) - 1);
    // Forgets what was drawn when the window appeared, so that the record examined below comes
    // from DrawMenuBar. Events are processed first because a repaint may still be waiting in the
    // queue.
    owner->drawn.clear();
    DrawMenuBar(owner->hwnd());
    QCoreApplication::processEvents();
    ASSERT_FALSE(owner->drawn.empty());
    const DrawnItem& entry = owner->drawn.back();
    EXPECT_EQ(entry.menu, bar);
    // The left edge is the entry's place along the bar and not 0, so the owner draws in
    // coordinates of the whole bar.
    EXPECT_EQ(entry.rect.left, layout.items[1].left) << "the bar's own DC";
    EXPECT_EQ(entry.rect.top, 0);
}

TEST_F(MenuLayoutTest, ANarrowBarWraps)
{
    // Read before the window shrinks, while all three entries still fit side by side.
    const int oneLine = barWidget()->height();
    // The Edit entry alone takes 50 of these 60 pixels, which leaves too little for the other two
    // on the same line.
    owner->resize(60, 300);
    QCoreApplication::processEvents();
    EXPECT_GT(barWidget()->layout().size.cy, oneLine);
    EXPECT_GT(barWidget()->layout().items[2].top, 0);
}

TEST(MenuBarHost, AcrossTheTopOfAPlainWidget)
{
    testing::TestHostWindow host(nullptr);
    host.resize(300, 200);
    // A top margin of the widget's own, set before the bar arrives, shows that the bar's height is
    // added to it and that taking the bar off gives back exactly 5.
    host.setContentsMargins(0, 5, 0, 0);
    const HMENU menu = CreateMenu();
    AppendMenuA(menu, MF_STRING, 1, "&Go");
    ASSERT_TRUE(SetMenu(host.hwnd(), menu));
    EXPECT_EQ(GetMenu(host.hwnd()), menu);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    detail::MenuBarWidget* bar = detail::menuBarOf(host.hwnd());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), &host);
    // The bar ignores the margins and starts at the very top, over the full width; only the
    // widget's contents move down.
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, static_cast<int>(bar->layout().size.cy)));
    EXPECT_EQ(host.contentsMargins().top(), 5 + bar->height()) << "the widget's contents start below the bar";
    host.resize(400, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->width(), 400);
    ASSERT_TRUE(SetMenu(host.hwnd(), 0));
    EXPECT_EQ(GetMenu(host.hwnd()), 0u);
    EXPECT_EQ(host.contentsMargins().top(), 5);
    EXPECT_EQ(detail::menuBarOf(host.hwnd()), nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 1) << "a menu taken off the window stays alive";
    // Put back on the window so that the next call destroys a menu in use; the window then has to
    // report no menu and not a dead handle.
    ASSERT_TRUE(SetMenu(host.hwnd(), menu));
    DestroyMenu(menu);
    EXPECT_EQ(GetMenu(host.hwnd()), 0u) << "a destroyed bar menu";
}

TEST(MenuBarHost, RefusalsAndTheWindowsEnd)
{
    // Held by pointer so that the window can be destroyed in the middle of the test, while the
    // menu's handle is still at hand.
    auto host = std::make_unique<testing::TestHostWindow>(nullptr);
    const HMENU menu = CreateMenu();
    // Created and destroyed at once, which gives a handle that was valid but no longer names a
    // menu.
    const HMENU stale = CreateMenu();
    DestroyMenu(stale);
    EXPECT_FALSE(SetMenu(host->hwnd(), stale));
    EXPECT_FALSE(SetMenu(0, menu));
    EXPECT_FALSE(DrawMenuBar(0));
    EXPECT_TRUE(DrawMenuBar(host->hwnd())) << "a window without a bar";
    EXPECT_EQ(GetMenu(0), 0u);
    // The menu must be on the window when the window ends, as that is what ties their lives
    // together; a menu taken off beforehand would survive.
    ASSERT_TRUE(SetMenu(host->hwnd(), menu));
    host.reset();
    // -1 means that the handle names no menu; a living menu without entries would give 0.
    EXPECT_EQ(GetMenuItemCount(menu), -1) << "the bar menu goes with its window";
}

} // namespace
} // namespace win32
