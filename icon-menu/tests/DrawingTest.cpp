// Measuring and drawing of the entries: the sizes the control answers, compared with
// the widths of their texts in the menu font, and what a WM_DRAWITEM leaves on a
// canvas, read as the colours of its parts rather than pixel positions.

#include "icon-menu/tests/IconMenuFixture.h"

#include "icon-menu/mDeclares.h"
#include "platform/win32/ImageList.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/tests/GdiFixture.h"

#include <QApplication>
#include <QImage>

#include <set>

namespace iconmenu::testing {
namespace {

using namespace win32;

// COLORREF holds blue in the high byte and red in the low one, so 0x0000FF is red and 0xFF0000
// blue. Untouched marks pixels nothing has drawn on, so no drawn part may use that colour.
constexpr COLORREF Untouched = 0x123456;
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF Highlight = 0x00FF00;
constexpr COLORREF Border = 0xFF0000;
constexpr COLORREF Shadow = 0x808000;
constexpr COLORREF Line = 0x008080;

// A bitmap in a DC of its own, filled with Untouched.
class Canvas : public win32::testing::Surface {
public:
    Canvas(int width, int height)
        : Surface(win32::testing::Backend::Memory, width, height)
    {
        fill(RECT{0, 0, width, height}, Untouched);
    }
};

// An image list of solid images, red first.
HIMAGELIST solidImages(int size, std::initializer_list<QRgb> colours)
{
    const HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32, 0, 4);
    for (const QRgb colour : colours) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        const HBITMAP bitmap = createBitmapFromImage(image);
        ImageList_Add(list, bitmap, 0);
        DeleteObject(bitmap);
    }
    return list;
}

// Gives the control distinct colours for highlight, border, shadow and line, so that a single
// pixel tells which part was drawn there. Entries are measured and drawn through messages to the
// host window, the way the system would ask for them.
class Drawing : public IconMenuTest {
protected:
    Drawing()
    {
        takeOver();
        menu.setHighlightColor(static_cast<long>(Highlight));
        menu.setBorderColor(static_cast<long>(Border));
        menu.setShadowColor(static_cast<long>(Shadow));
        menu.setLineColor(static_cast<long>(Line));
    }
    ~Drawing() override
    {
        if (images)
            ImageList_Destroy(images);
    }

    // The record's entry drawn at (left, top) of the canvas, 200 pixels wide unless
    // asked otherwise.
    void draw(Canvas& canvas, std::int32_t index, UINT state, int top = 0, int width = 200, int left = 0)
    {
        DRAWITEMSTRUCT ds;
        ds.CtlType = ODT_MENU;
        ds.itemID = static_cast<UINT>(menu.IDForIndex(index));
        ds.itemAction = ODA_DRAWENTIRE;
        ds.itemState = state;
        ds.hDC = canvas.dc();
        // The rectangle is as high as the entry was measured, so drawing is checked against the
        // control's own answer and not a fixed row height.
        ds.rcItem = RECT{left, top, left + width, top + size(index).cy};
        MessageStructure<DRAWITEMSTRUCT> lent(ds);
        SendMessageA(host.hwnd(), WM_DRAWITEM, 0, lent.param());
    }

    SIZE size(std::int32_t index) { return measured(host.hwnd(), static_cast<UINT>(menu.IDForIndex(index))); }
    // Save stands for any ordinary popup entry with a caption.
    LONG rowHeight() { return size(Save).cy; }

    // For one call per test: the destructor destroys only the list held in images. Image 0 is red
    // and image 1 blue.
    void useImages(int size = 16)
    {
        images = solidImages(size, {qRgb(255, 0, 0), qRgb(0, 0, 255)});
        menu.setImageList(images);
    }

    HIMAGELIST images = 0;
};

TEST_F(Drawing, popupEntriesFollowTheWidestCaptionInPixels)
{
    const std::int32_t parent = menu.AddItem("&Wide");
    const std::int32_t wide = menu.AddItem("WWWW", {}, {}, 0, parent);
    const std::int32_t longest = menu.AddItem("iiiiiii", {}, {}, 0, parent);
    ASSERT_GT(menuTextWidth("WWWW"), menuTextWidth("iiiiiii")) << "the fixture's premise";
    // The entry is 32 pixels plus the widest caption of its popup. With WWWW 50 wide and iiiiiii
    // 25, both entries answer 82.
    EXPECT_EQ(size(longest).cx, 32 + menuTextWidth("WWWW")) << "the widest, not the longest by characters";
    EXPECT_EQ(size(wide).cx, size(longest).cx) << "every entry of a popup is as wide";

    const std::int32_t shortcut = menu.AddItem("S\tCtrl+Shift+S", {}, {}, 0, parent);
    const std::int32_t key = menu.AddItem("K\tF1", {}, {}, 0, parent);
    const LONG widestShortcut = std::max(menuTextWidth("Ctrl+Shift+S"), menuTextWidth("F1"));
    // Once any entry has a shortcut, a gap of 8 and the widest shortcut are added for all.
    // Captions of 50 and shortcuts of 80 give 32 + 50 + 8 + 80 = 170, for entries without a
    // shortcut too.
    const LONG withShortcut = 32 + menuTextWidth("WWWW") + 8 + widestShortcut;
    for (const std::int32_t index : {wide, longest, shortcut, key})
        EXPECT_EQ(size(index).cx, withShortcut) << "one shortcut gives every entry its column";

    const std::int32_t empty = menu.AddItem("", {}, {}, 0, parent);
    // The fixed 32 is replaced by 16 - 6 = 10 for an empty caption, while the caption and shortcut
    // columns stay. Where the others are 170 wide, this one answers 148.
    EXPECT_EQ(size(empty).cx, withShortcut - 32 + 16 - 6) << "an empty caption starts from the icon size less 6";

    // A default entry is drawn in bold, and measured so.
    menu.setMenuDefault(wide, true);
    ASSERT_GT(menuTextWidth("WWWW", true), menuTextWidth("WWWW"));
    // Only the entry wide is bold, yet its neighbour is asked: the bold width has to count for the
    // whole popup.
    EXPECT_EQ(size(longest).cx, 32 + menuTextWidth("WWWW", true) + 8 + widestShortcut);
}

// Entries in a popup's later columns ("|", "^") are as wide as the others and have the
// same shortcut column, right of the widest caption: in every style, highlighted or
// not, nothing is drawn between an entry's caption and its shortcut.
TEST_F(Drawing, theShortcutColumnIsClearOfEveryCaption)
{
    const std::int32_t parent = menu.AddItem("&Columns");
    const struct {
        QString caption;
        QString shortcut;
    } entries[] = {
        {"iiiiiiiiiiiiiiiiiiii", "Ctrl+1"},
        {"|&Second column", "Ctrl+2"},
        {"^WWWWWW", "Ctrl+3"},
    };
    std::vector<std::int32_t> indexes;
    int widest = 0;
    for (const auto& entry : entries) {
        indexes.push_back(menu.AddItem(entry.caption + u'\t' + entry.shortcut, {}, {}, 0, parent));
        // The caption is read back from the control, so that the widths compared are those of the
        // text it keeps apart from the shortcut.
        widest = std::max(widest, menuTextWidth(menu.Caption(indexes.back())));
    }
    ASSERT_LT(menuTextWidth(menu.Caption(indexes[0])), menuTextWidth(menu.Caption(indexes[1])))
        << "the fixture's premise: the longest caption by characters is not the widest";
    const int width = static_cast<int>(size(indexes[0]).cx);
    // Where the shortcuts start, by the same sum as the measured width without its last part. A
    // widest caption of 120 puts them at 160.
    const int column = 32 + widest + 8;
    for (const std::int32_t style :
         {IconMenu::HighlightStyleStandard, IconMenu::HighlightStyleButton, IconMenu::HighlightStyleFlat}) {
        menu.setHighlightStyle(style);
        for (const UINT state : {0u, static_cast<UINT>(ODS_SELECTED)}) {
            for (size_t i = 0; i < indexes.size(); ++i) {
                ASSERT_EQ(size(indexes[i]).cx, width);
                // Drawn where the entry's column starts in the popup.
                const int left = static_cast<int>(i) * width;
                // Wide enough for the columns before this one as well: the third entry of width
                // 200 starts at 400 on a canvas of 600.
                Canvas canvas(left + width, 40);
                draw(canvas, indexes[i], state, 0, width, left);
                const int bottom = static_cast<int>(size(indexes[i]).cy);
                // Taken two pixels left of where the caption scan starts, so it is the ground
                // behind the text, highlighted or not.
                const COLORREF background = canvas.at(left + 24, bottom / 2);
                // Looks for any pixel unlike the ground in the columns from, up to but not
                // including to. The two rows at the top and bottom are left out, because the flat
                // highlight has its border and shadow there and they would count as ink.
                const auto inked = [&](int from, int to) {
                    for (int x = left + from; x < left + to; ++x)
                        for (int y = 2; y < bottom - 2; ++y)
                            if (canvas.at(x, y) != background)
                                return true;
                    return false;
                };
                const std::string name = "style " + std::to_string(style) + (state ? ", highlighted" : "") + ", entry "
                    + std::to_string(i + 1);
                // The flat style is allowed 3 pixels more for the caption, and one pixel is added
                // at the end. A caption of 50 ends at 77, or at 80 in the flat style.
                const int captionEnd = 26 + (style == IconMenu::HighlightStyleFlat ? 3 : 0)
                    + menuTextWidth(menu.Caption(indexes[i])) + 1;
                EXPECT_TRUE(inked(26, captionEnd)) << name << ": the caption";
                EXPECT_FALSE(inked(captionEnd, column)) << name << ": nothing between caption and shortcut";
                EXPECT_TRUE(inked(column, column + menuTextWidth(entries[i].shortcut))) << name << ": the shortcut";
            }
        }
    }
}

TEST_F(Drawing, separatorsAndTheMenuBar)
{
    EXPECT_EQ(size(Sep1).cx, 32);
    EXPECT_EQ(size(Sep1).cy, 6);
    // Added without a parent, these go on the menu bar, where a dash and a caption of blanks both
    // shrink to a 4 pixel gap of the bar's height.
    const std::int32_t barSeparator = menu.AddItem("-");
    const std::int32_t barEmpty = menu.AddItem("  ");
    for (const std::int32_t index : {barSeparator, barEmpty}) {
        EXPECT_EQ(size(index).cx, 4);
        EXPECT_EQ(size(index).cy, GetSystemMetrics(SM_CYMENU));
    }
    const LONG plain = size(FileTOP).cx;
    EXPECT_GE(plain, menuTextWidth("&File")) << "the caption fits";
    menu.setItemIcon(FileTOP, 0);
    // A bar entry is 14 pixels wider with an icon: one of 40 becomes 54. The plain width has to be
    // taken before the icon is set.
    EXPECT_EQ(size(FileTOP).cx, plain + 18 - 4) << "an icon column of 18 instead of a margin of 4";
    menu.setMenuDefault(Open, true);
    EXPECT_GE(size(Open).cx, size(Save).cx) << "a default entry is measured in bold";
}

// A row holds the icon, or the text of the menu font when that is higher than the
// icon and 6 more, and has 6 pixels more: for the desktop's menu font and larger ones.
TEST_F(Drawing, rowsAreAsHighAsTheIconOrTheTextAndSixMore)
{
    // The QMenu font belongs to the whole application, so the destructor puts it back however the
    // test ends; otherwise later tests would measure with the last size tried.
    struct DesktopMenuFont {
        QFont font = QApplication::font("QMenu");
        ~DesktopMenuFont() { QApplication::setFont(font, "QMenu"); }
    } desktop;
    // Measures with fresh metrics on each call, since a cNCMetrics keeps the fonts it has made.
    // DT_CALCRECT fills in the rectangle and draws nothing. The old font is selected back before
    // the metrics go out of scope, so their font is no longer in use by the canvas.
    const auto textHeight = [] {
        Canvas canvas(1, 1);
        cNCMetrics metrics;
        metrics.GetMetrics();
        const HGDIOBJ old = SelectObject(canvas.dc(), metrics.FontHandle(FontMenu));
        RECT text;
        DrawTextA(canvas.dc(), "yY", -1, &text, DT_CALCRECT);
        SelectObject(canvas.dc(), old);
        return text.bottom - text.top;
    };
    std::set<LONG> heightsSeen;
    for (const int icon : {16, 24}) {
        // The 16 pixel round runs without an image list and so covers the control's size when it
        // has none.
        if (icon != 16)
            useImages(icon);
        // 0 keeps the desktop's own size; the others are pixel sizes on both sides of the point
        // where the text outgrows the icon.
        for (const int pixels : {0, 12, 18, 20, 26, 32}) {
            QFont font = desktop.font;
            if (pixels)
                font.setPixelSize(pixels);
            QApplication::setFont(font, "QMenu");
            // Sent directly, so the control has the new font before the next line measures,
            // without running the event loop.
            SendMessageA(host.hwnd(), WM_WININICHANGE, 0, 0);
            const LONG text = textHeight();
            heightsSeen.insert(text);
            // With 16 pixel icons, text 22 high still gives a row of 22, but text 23 high gives
            // 29. With 24 pixel icons, text has to be higher than 30 before it counts.
            EXPECT_EQ(rowHeight(), text > icon + 6 ? text + 6 : icon + 6)
                << (pixels ? std::to_string(pixels) + "-pixel" : std::string("the desktop's")) << " menu font, text "
                << text << " high, " << icon << "-pixel icons";
        }
    }
    // The set is sorted, so its last element is the highest text measured.
    EXPECT_GT(*heightsSeen.rbegin(), 28) << "the fonts reach past both icons";
}

// A change of the desktop's font reaches the control as the system tells it, once the
// event loop runs, and the rows are measured in the new font.
TEST_F(Drawing, rowsFollowTheDesktopsFontOnceTheChangeIsTold)
{
    const QFont original = QApplication::font();
    const LONG before = rowHeight();
    QFont larger = original;
    larger.setPixelSize(40);
    QApplication::setFont(larger);
    // Setting the font alone changes nothing yet: the control still answers from the old font
    // until the event loop has delivered the change.
    EXPECT_EQ(rowHeight(), before) << "measured again when told";
    QCoreApplication::processEvents();
    const LONG after = rowHeight();
    // A row is the text and 6 more once the text outgrows the icon, so more than 46 means the text
    // is higher than 40.
    EXPECT_GT(after, 40 + 6);
    // The application font outlives the test. The checks above are EXPECTs, which do not leave the
    // test on failure, so this line is still reached.
    QApplication::setFont(original);
    QCoreApplication::processEvents();
    EXPECT_EQ(rowHeight(), before);
}

TEST_F(Drawing, theFlatHighlightHasABorderAndAShadowWhereAsked)
{
    menu.setHighlightStyle(IconMenu::HighlightStyleFlat);
    // Three of the cases set the two shadow options against each other. This shows that a popup
    // entry follows only the first option and a bar entry only the second.
    const struct {
        const char* name;
        std::int32_t index;
        bool popupShadow;
        bool barShadow;
        bool shadowSeen;
    } cases[] = {
        {"popup, shadow", Save, true, true, true},
        {"popup, no popup shadow", Save, false, true, false},
        {"bar, bar shadow only", FileTOP, false, true, true},
        {"bar, no bar shadow", FileTOP, true, false, false},
    };
    for (const auto& c : cases) {
        menu.setShadowXPHighlight(c.popupShadow);
        menu.setShadowXPHighlightTopMenu(c.barShadow);
        Canvas canvas(200, 40);
        draw(canvas, c.index, ODS_SELECTED);
        const LONG bottom = size(c.index).cy;
        // In a row 22 high and 200 wide, the border passes through (1, 1) and (198, 20), and the
        // shadow lies outside it in column 199 and row 21.
        EXPECT_EQ(canvas.at(1, 1), Border) << c.name;
        EXPECT_EQ(canvas.at(198, bottom - 2), Border) << c.name;
        EXPECT_EQ(canvas.at(190, bottom / 2), Highlight) << c.name;
        // Compared as a truth value, because without a shadow the edge may have any other colour.
        EXPECT_EQ(canvas.at(199, bottom - 2) == Shadow, c.shadowSeen) << c.name << ": right edge";
        EXPECT_EQ(canvas.at(100, bottom - 1) == Shadow, c.shadowSeen) << c.name << ": bottom edge";
        EXPECT_NE(canvas.at(0, 0), Shadow) << c.name;
    }
}

TEST_F(Drawing, checkCells)
{
    useImages();
    menu.setTickIconIndex(0);
    const LONG row = rowHeight();
    // Left edge of the 16 pixel image, centred in a cell as wide as the row is high. A row of 22
    // gives (22 - 18) / 2 + 1 = 3, so the samples 8 further, at (11, 12), fall inside the image.
    const int iconX = (static_cast<int>(row) - 18) / 2 + 1;

    // The flat style draws a coloured square and no tick.
    menu.setHighlightStyle(IconMenu::HighlightStyleFlat);
    {
        Canvas canvas(200, 40);
        draw(canvas, Save, ODS_CHECKED);
        EXPECT_EQ(canvas.at(1, 1), Border);
        // The square's opposite corner: its side follows the row height, not the icon size.
        EXPECT_EQ(canvas.at(static_cast<int>(row) - 1, static_cast<int>(row) - 1), Border);
        EXPECT_EQ(canvas.at(iconX + 8, 4 + 8), Highlight) << "no tick image";
    }
    // The other styles draw the tick image in a sunken cell.
    menu.setHighlightStyle(IconMenu::HighlightStyleStandard);
    {
        Canvas canvas(200, 40);
        draw(canvas, Save, ODS_CHECKED);
        EXPECT_EQ(canvas.at(iconX + 8, 4 + 8), Red) << "the tick image";
        EXPECT_EQ(canvas.at(2, 4), GetSysColor(COLOR_BTNFACE)) << "the cell, without the checker pattern";
    }
    // An entry's own icon takes the place of the tick.
    menu.setItemIcon(Save, 1);
    {
        Canvas canvas(200, 40);
        draw(canvas, Save, ODS_CHECKED);
        // Image 1 is blue, which is 0xFF0000 as a COLORREF. The tick, image 0, would show red
        // here.
        EXPECT_EQ(canvas.at(iconX + 8, 4 + 8), 0xFF0000u) << "the entry's icon (blue)";
    }
}

TEST_F(Drawing, theBackgroundPictureIsTiledFromThePopupsOrigin)
{
    // A 7 x 5 picture whose every pixel differs from its neighbours.
    QImage tile(7, 5, QImage::Format_RGB32);
    // Steps of 30 across and 50 down make each pixel of the tile unique, so a shift by one pixel
    // in either direction changes the colour read.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            tile.setPixel(x, y, qRgb(x * 30, y * 50, 200));
    menu.setBackgroundPicture(forms::StdPicture(tile));
    // The colour expected at a canvas position. QRgb has red in the high byte and COLORREF in the
    // low one, so the channels are repacked: tile pixel (1, 1), 0x1E32C8, becomes 0xC8321E.
    const auto tilePixel = [&](int x, int y) {
        const QRgb pixel = tile.pixel(x % 7, y % 5);
        return static_cast<COLORREF>(qRed(pixel) | qGreen(pixel) << 8 | qBlue(pixel) << 16);
    };
    const LONG row = rowHeight();
    // Room for two rows and a separator of 6, stacked as in a popup. The pattern has to run on
    // across them: with rows of 22, Exit starts at y = 22 and so with tile row 2, not 0.
    Canvas canvas(200, 2 * row + 6);
    draw(canvas, Save, 0, 0);
    draw(canvas, Exit, 0, static_cast<int>(row));
    draw(canvas, Sep1, 0, static_cast<int>(2 * row));
    for (const int y : {0, 1, static_cast<int>(row) - 1, static_cast<int>(row), static_cast<int>(row) + 3,
                        static_cast<int>(2 * row) + 5})
        for (const int x : {0, 6, 7, 150, 199})
            EXPECT_EQ(canvas.at(x, y), tilePixel(x, y)) << x << ", " << y;

    // Without the picture the entries get the menu colour again.
    menu.ClearBackgroundPicture();
    EXPECT_TRUE(menu.BackgroundPicture().isNull());
    Canvas plain(200, 40);
    draw(plain, Save, 0);
    // The top right corner, away from the caption, shows the plain ground.
    EXPECT_EQ(plain.at(199, 0), GetSysColor(COLOR_MENU));
}

TEST_F(Drawing, disabledSeparatorsInTheFlatStyleAreLinesOfTheirColour)
{
    menu.setHighlightStyle(IconMenu::HighlightStyleFlat);
    const LONG row = rowHeight();
    Canvas canvas(200, 10);
    // With a row of 22, the line runs from x = 27 to 197 on y = 2 alone. It starts past the icon
    // column, stops short of the right edge, and the ground around it is not filled.
    draw(canvas, Sep1, ODS_GRAYED);
    EXPECT_EQ(canvas.at(static_cast<int>(row) + 5, 2), Line);
    EXPECT_EQ(canvas.at(197, 2), Line);
    EXPECT_EQ(canvas.at(static_cast<int>(row) + 4, 2), Untouched);
    EXPECT_EQ(canvas.at(198, 2), Untouched);
    EXPECT_EQ(canvas.at(100, 3), Untouched);
}

// A popup's second column (after a column break) starts right of the first: the
// entry's shortcut and its flat separator line stay in its own column, the shortcut
// at the end of the entry as it was measured.
TEST_F(Drawing, anEntryInAFurtherColumnDrawsNothingLeftOfIt)
{
    const int width = static_cast<int>(size(Save).cx);
    // Offset within the entry at which Ctrl+S begins when it ends flush with the measured width.
    const int shortcutX = width - menuTextWidth("Ctrl+S");
    for (const std::int32_t style : {IconMenu::HighlightStyleStandard, IconMenu::HighlightStyleFlat}) {
        menu.setHighlightStyle(style);
        for (const std::int32_t index : {Save, Sep1}) {
            Canvas canvas(2 * width, 30);
            // The entry is drawn in the right half of a canvas two entries wide, so anything
            // placed by canvas instead of entry coordinates lands in the left half and fails the
            // check below.
            draw(canvas, index, index == Sep1 ? ODS_GRAYED : 0, 0, width, width);
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < 30; ++y)
                    ASSERT_EQ(canvas.at(x, y), Untouched) << "style " << style << ", entry " << index << " at " << x << ", " << y;
            // A separator has no shortcut to look for.
            if (index != Save)
                continue;
            bool shortcutSeen = false;
            for (int x = width + shortcutX; x < 2 * width; ++x)
                for (int y = 0; y < static_cast<int>(size(Save).cy); ++y)
                    shortcutSeen = shortcutSeen || canvas.at(x, y) != GetSysColor(COLOR_MENU);
            EXPECT_TRUE(shortcutSeen) << "style " << style;
        }
    }
}

TEST_F(Drawing, onlyTheControlsMenuEntriesAreDrawn)
{
    Canvas canvas(200, 30);
    DRAWITEMSTRUCT ds;
    ds.CtlType = ODT_MENU;
    // An identifier that none of the control's entries is expected to have; the message then
    // answers 0.
    ds.itemID = 9999;
    ds.hDC = canvas.dc();
    ds.rcItem = RECT{0, 0, 200, 30};
    {
        MessageStructure<DRAWITEMSTRUCT> lent(ds);
        EXPECT_EQ(SendMessageA(host.hwnd(), WM_DRAWITEM, 0, lent.param()), 0);
    }
    // Now the identifier is a real one but the type is not ODT_MENU: a matching number alone must
    // not make the control draw, since other controls number their items too.
    ds.CtlType = 3;
    ds.itemID = static_cast<UINT>(menu.IDForIndex(Save));
    {
        MessageStructure<DRAWITEMSTRUCT> lent(ds);
        SendMessageA(host.hwnd(), WM_DRAWITEM, 0, lent.param());
    }
    for (const int x : {0, 50, 199})
        EXPECT_EQ(canvas.at(x, 15), Untouched);
}

TEST(TileArea, coversTheRectangleOnAGridFromTheOrigin)
{
    Canvas source(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(source.dc(), x, y, static_cast<COLORREF>(x * 40 + y * 7));
    Canvas target(20, 12);
    // Covers x from 4 to 14 and y from 3 to 9. The grid starts at the target's origin, not at the
    // rectangle: the first pixel, (4, 3), shows source pixel (1, 1), which is 47.
    mDeclares::TileArea(target.dc(), 4, 3, 11, 7, source.dc(), 3, 2);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 4 && x < 15 && y >= 3 && y < 10;
            EXPECT_EQ(target.at(x, y), inside ? static_cast<COLORREF>((x % 3) * 40 + (y % 2) * 7) : Untouched)
                << x << ", " << y;
        }
    Canvas untouched(5, 5);
    mDeclares::TileArea(untouched.dc(), 0, 0, 5, 5, source.dc(), 0, 0);
    EXPECT_EQ(untouched.at(2, 2), Untouched) << "a tile without size draws nothing";
}

TEST(cNCMetrics, cachesOneFontPerNumberAndBoldensCopies)
{
    cNCMetrics metrics;
    EXPECT_TRUE(metrics.GetMetrics());
    EXPECT_GT(metrics.MenuHeight(), 0);
    const HFONT menuFont = metrics.FontHandle(FontMenu);
    ASSERT_NE(menuFont, 0u);
    EXPECT_EQ(metrics.FontHandle(FontMenu), menuFont) << "cached";
    for (std::int32_t number = FontIconTitle; number <= FontMessage; ++number)
        EXPECT_NE(metrics.FontHandle(number), 0u) << number;
    // A number outside the known fonts gives 0 and no substitute font.
    EXPECT_EQ(metrics.FontHandle(7), 0u);

    // Unlike the cached fonts, the bold one belongs to the caller, who deletes it below.
    const HFONT bold = metrics.BoldenedFontHandle(FontMenu);
    ASSERT_NE(bold, 0u);
    EXPECT_NE(bold, menuFont) << "a new font each time";
    // Selects the old font back before returning, so that the font measured can be deleted
    // afterwards.
    const auto width = [](HFONT font) {
        Canvas canvas(1, 1);
        const HGDIOBJ old = SelectObject(canvas.dc(), font);
        RECT rect;
        DrawTextA(canvas.dc(), "Bold menu text", -1, &rect, DT_CALCRECT);
        SelectObject(canvas.dc(), old);
        return rect.right - rect.left;
    };
    EXPECT_GT(width(bold), width(menuFont));
    DeleteObject(bold);

    EXPECT_FALSE(metrics.ClearUp().isValid());
    {
        Canvas canvas(1, 1);
        // Selecting a deleted object fails and returns 0. Handles taken from FontHandle are
        // therefore not to be used after ClearUp.
        EXPECT_EQ(SelectObject(canvas.dc(), menuFont), 0u) << "the cached font is deleted";
    }
    // The font is made again without another call to GetMetrics.
    EXPECT_NE(metrics.FontHandle(FontMenu), 0u) << "and made again on demand";
}

} // namespace
} // namespace iconmenu::testing
