/*
 * Checks the rules that handles obey, then the fonts behind them. The first group creates DCs and
 * objects, selects and deletes them in different orders, and looks at the returned handles and
 * flags; it also covers a window's back buffer as the widget is resized and painted. The second
 * group measures and draws text through DrawTextA and compares the result with another font, or
 * with what Qt itself draws in the font the DC resolves to. An object can be deleted only once no
 * DC holds it, so the tests select the previous object back, or delete the DC, before they clean
 * up.
 */
#include "platform/text/CodePage.h"
#include "platform/win32/GdiObjects.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/tests/GdiFixture.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace win32 {
namespace {

using namespace testing;

TEST(GdiObjects, SelectReturnsWhatItReplaces)
{
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    const HBRUSH brush = CreateSolidBrush(red);
    const HPEN pen = CreatePen(PS_SOLID, 1, red);
    LOGFONTA lf;
    lf.lfHeight = -10;
    const HFONT font = CreateFontIndirectA(&lf);
    // The same sequence has to hold for all four kinds of object, and each is put into its own
    // slot of the DC, so the kinds do not disturb one another.
    for (const HGDIOBJ object : {HGDIOBJ(bitmap), HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(font)}) {
        SCOPED_TRACE(object);
        const HGDIOBJ initial = SelectObject(dc, object);
        EXPECT_NE(initial, 0u) << "a new DC holds an object of each kind";
        EXPECT_EQ(kindOf(initial), kindOf(object));
        // The object is now the one being replaced, so its own handle comes back.
        EXPECT_EQ(SelectObject(dc, object), object) << "selecting it again";
        // The refusal must leave the object intact, as the next line still expects to get it back
        // from the DC.
        EXPECT_FALSE(DeleteObject(object)) << "refused while selected";
        EXPECT_EQ(SelectObject(dc, initial), object);
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_FALSE(DeleteObject(object)) << "already gone";
        EXPECT_EQ(SelectObject(dc, object), 0u) << "a deleted object";
        // The defaults belong to no one caller: deleting one reports success and has no effect, so
        // the handle can be selected again.
        EXPECT_TRUE(DeleteObject(initial)) << "a shared default: accepted";
        EXPECT_EQ(SelectObject(dc, initial), initial) << "and still there";
    }
    // Failed creation returns 0: an unsupported pen style, a null description and a missing
    // pattern bitmap.
    EXPECT_EQ(CreatePen(2, 1, red), 0u) << "solid and null pens only";
    EXPECT_EQ(CreateFontIndirectA(nullptr), 0u);
    EXPECT_EQ(CreatePatternBrush(0), 0u);
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, ABitmapLivesInOneMemoryDcAtATime)
{
    const HDC first = CreateCompatibleDC(0);
    const HDC second = CreateCompatibleDC(first);
    const HBITMAP bitmap = CreateCompatibleBitmap(first, 2, 2);
    ASSERT_NE(SelectObject(first, bitmap), 0u);
    // Refused with 0 while the first DC holds the bitmap. The second DC keeps what it had.
    EXPECT_EQ(SelectObject(second, bitmap), 0u);
    TestHostWindow host(nullptr);
    // A window's DC accepts no other bitmap, and neither that DC nor its bitmap can be deleted by
    // a caller; both belong to the window.
    EXPECT_EQ(SelectObject(windowDC(host.hwnd()), CreateCompatibleBitmap(0, 1, 1)), 0u)
        << "a window DC keeps its back buffer";
    EXPECT_FALSE(DeleteDC(windowDC(host.hwnd()))) << "the window's own DC";
    EXPECT_FALSE(DeleteObject(windowBitmap(host.hwnd()))) << "the window's back buffer";
    // Deleting the DC also releases the bitmap, which is what lets the second DC take it.
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_NE(SelectObject(second, bitmap), 0u) << "free once its DC is gone";
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_TRUE(DeleteObject(bitmap));
}

// In contrast to a bitmap, a brush may be selected into two DCs at once. Deletion is then refused
// until the last of them has let it go.
TEST(GdiObjects, FontsAndBrushesServeSeveralDcs)
{
    const HDC a = CreateCompatibleDC(0);
    const HDC b = CreateCompatibleDC(0);
    const HBRUSH brush = CreateSolidBrush(red);
    const HGDIOBJ previousA = SelectObject(a, brush);
    const HGDIOBJ previousB = SelectObject(b, brush);
    EXPECT_NE(previousB, 0u);
    SelectObject(a, previousA);
    EXPECT_FALSE(DeleteObject(brush)) << "still in the other DC";
    SelectObject(b, previousB);
    EXPECT_TRUE(DeleteObject(brush));
    DeleteDC(a);
    DeleteDC(b);
}

TEST(GdiObjects, DeletingADcFreesWhatItHeld)
{
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    const HBRUSH brush = CreateSolidBrush(red);
    SelectObject(dc, bitmap);
    SelectObject(dc, brush);
    // Nothing is selected back first: deleting the DC must itself release the bitmap and the
    // brush, or the deletions below would be refused.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiObjects, StaleDcsAreRefusedByEveryCall)
{
    const HDC dc = CreateCompatibleDC(0);
    DeleteDC(dc);
    TestHostWindow host(nullptr);
    const HDC window = windowDC(host.hwnd());
    const HBRUSH brush = CreateSolidBrush(red);
    // Three handles that are not usable DCs: one already deleted, a null one, and a window handle,
    // which is valid but of another kind.
    for (const HDC stale : {dc, HDC(0), HDC(host.hwnd())}) {
        SCOPED_TRACE(stale);
        RECT r{0, 0, 1, 1};
        EXPECT_EQ(SelectObject(stale, brush), 0u);
        EXPECT_EQ(SetBkMode(stale, TRANSPARENT), 0);
        EXPECT_EQ(SetTextColor(stale, red), CLR_INVALID);
        // The brush and the rectangle are valid, so the failure can come only from the DC.
        EXPECT_EQ(FillRect(stale, &r, GetSysColorBrush(COLOR_MENU)), 0);
        EXPECT_EQ(DrawTextA(stale, "x", -1, &r, 0), 0);
        EXPECT_FALSE(DrawEdge(stale, &r, EDGE_RAISED, BF_RECT));
        // The stale handle is tried as the destination and then as the source, with a working
        // window DC on the other side.
        EXPECT_FALSE(BitBlt(stale, 0, 0, 1, 1, window, 0, 0, SRCCOPY));
        EXPECT_FALSE(BitBlt(window, 0, 0, 1, 1, stale, 0, 0, SRCCOPY));
        EXPECT_FALSE(TransparentBlt(window, 0, 0, 1, 1, stale, 0, 0, 1, 1, magenta));
        EXPECT_EQ(GetPixel(stale, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetPixel(stale, 0, 0, red), CLR_INVALID);
    }
    EXPECT_EQ(CreateCompatibleDC(dc), 0u);
    RECT r{0, 0, 1, 1};
    // From here the DC is good and one other argument is bad: no brush, no rectangle, no text, an
    // unknown mode.
    EXPECT_EQ(FillRect(window, &r, 0), 0) << "no brush";
    EXPECT_EQ(FillRect(window, nullptr, GetSysColorBrush(COLOR_MENU)), 0);
    EXPECT_EQ(DrawTextA(window, nullptr, -1, &r, 0), 0);
    EXPECT_EQ(SetBkMode(window, 3), 0) << "no such mode";
    DeleteObject(brush);
}

TEST(GdiObjects, WindowBackBufferFollowsTheWidget)
{
    // Makes the widget's background black, so the colour of the newly exposed part is known.
    PureColourPalette palette;
    TestHostWindow host(nullptr);
    host.resize(3, 2);
    const HDC dc = windowDC(host.hwnd());
    // The last pixel of the 3 x 2 buffer, which a resize that lost or moved the content would not
    // keep.
    SetPixel(dc, 2, 1, red);
    host.resize(5, 4);
    BITMAP bm;
    // The bitmap is asked for again after the resize, while dc is the handle from before it.
    // Callers may keep the DC.
    GetObjectA(windowBitmap(host.hwnd()), sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 4);
    EXPECT_EQ(GetPixel(dc, 2, 1), red) << "what it held is kept";
    EXPECT_EQ(GetPixel(dc, 4, 3), black) << "the new part has the widget's background";
    EXPECT_EQ(windowDC(host.hwnd()), dc) << "one DC for the window's life";
}

TEST(GdiObjects, WindowShowsItsBackBufferWhenPainted)
{
    TestHostWindow host(nullptr);
    host.resize(4, 3);
    const HDC dc = windowDC(host.hwnd());
    const HBRUSH brush = CreateSolidBrush(blue);
    const RECT all{0, 0, 4, 3};
    FillRect(dc, &all, brush);
    SetPixel(dc, 3, 2, red);
    // Grabbing paints the widget into a pixmap, so the paint path runs without showing the window.
    const QImage shown = host.grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(3, 2), qRgb(255, 0, 0));
    DeleteObject(brush);
}

// One weight to try. The Qt weight only decides whether the text should be wider than normal text
// or exactly as wide.
struct FontCase {
    const char* name;
    LONG height;
    LONG weight;
    int qtWeight;
};

TEST(Fonts, LogFontToQtFont)
{
    const std::vector<FontCase> cases = {
        {"weight 0 is normal", -13, 0, QFont::Normal},
        {"bold", -12, FW_BOLD, QFont::Bold},
        {"black, the bold variant of a bold font", -12, 900, QFont::Black},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        LOGFONTA lf;
        lf.lfHeight = c.height;
        lf.lfWeight = c.weight;
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
        const HFONT font = CreateFontIndirectA(&lf);
        const HDC dc = CreateCompatibleDC(0);
        const HGDIOBJ previous = SelectObject(dc, font);
        RECT plain{0, 0, 0, 0};
        DrawTextA(dc, "Www", -1, &plain, DT_CALCRECT);
        // The same description with only the weight changed, so a difference in width comes from
        // the weight alone. A weight of 0 must give the same width as FW_NORMAL.
        lf.lfWeight = FW_NORMAL;
        const HFONT normal = CreateFontIndirectA(&lf);
        SelectObject(dc, normal);
        RECT reference{0, 0, 0, 0};
        DrawTextA(dc, "Www", -1, &reference, DT_CALCRECT);
        if (c.qtWeight > QFont::Normal)
            EXPECT_GT(plain.right, reference.right) << "heavier text is wider";
        else
            EXPECT_EQ(plain.right, reference.right);
        // Selecting the default back takes the second font out; the first left the DC when the
        // second went in. Both can then be deleted.
        SelectObject(dc, previous);
        DeleteObject(font);
        DeleteObject(normal);
        DeleteDC(dc);
    }
}

// The rows a glyph inks when nothing clips it, drawn straight with the font the DC
// draws with.
int inkedRowsUnclipped(const QFont& font, const QString& glyph)
{
    // With the baseline at row 64 of 96 there is room for an accent above and for anything below
    // it.
    QImage image(48, 96, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(8, 64), glyph);
    }
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0)) {
                // A row counts once, however many of its pixels are inked, so the scan moves on to
                // the next row.
                ++rows;
                break;
            }
    return rows;
}

// A menu entry's text rectangle is one line as DrawTextA measures it; an accented
// capital drawn in it keeps every row of its accent.
TEST(Fonts, AccentsOverCapitalsStayInsideTheLine)
{
    // At 32 bits faint, blended pixels keep their value. At 16 bits the low bits are dropped, and
    // a faint row of the accent could read as black.
    const DepthSetting depth(32);
    NONCLIENTMETRICSA ncm;
    // The structure's size has to be filled in before the call.
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    LOGFONTA dejaVu;
    dejaVu.lfHeight = -12;
    std::strcpy(dejaVu.lfFaceName, "DejaVu Sans");
    LOGFONTA liberation;
    liberation.lfHeight = -12;
    std::strcpy(liberation.lfFaceName, "Liberation Sans");
    for (const LOGFONTA& lf : {dejaVu, liberation, ncm.lfMenuFont}) {
        for (const char* glyph : {"Ö", "Ú", "Ů"}) {
            SCOPED_TRACE(std::string(lf.lfFaceName) + " " + std::to_string(-lf.lfHeight) + " px " + glyph);
            const Surface s(Backend::Memory, 48, 48);
            const HFONT font = CreateFontIndirectA(&lf);
            const HGDIOBJ previous = SelectObject(s.dc(), font);
            SetBkMode(s.dc(), TRANSPARENT);
            SetTextColor(s.dc(), white);
            // DrawTextA takes text in the ANSI code page, while the literals are read as UTF-8.
            const QByteArray ansi = text::toAnsi(QString::fromUtf8(glyph));
            // Starts with no height, and measuring sets the bottom one line below row 6. That is
            // the height under test: drawing clips to it, so a line too short would cut off the
            // accent.
            RECT entry{4, 6, 44, 6};
            DrawTextA(s.dc(), ansi.constData(), -1, &entry, DT_CALCRECT);
            // Measuring has pulled the right edge in to the text's width. Widening it again leaves
            // the height as the limit that matters.
            entry.right = 44;
            DrawTextA(s.dc(), ansi.constData(), -1, &entry, DT_LEFT | DT_TOP);
            // A set of row numbers, so several inked pixels in one row count once, as they do in
            // the reference.
            std::set<int> rows;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    if (s.at(x, y) != black)
                        rows.insert(y);
            // The reference uses the very font the DC resolved, so a substituted face would affect
            // both sides alike.
            const QFont drawn = detail::fontOf(*detail::deviceContext(s.dc()));
            EXPECT_EQ(static_cast<int>(rows.size()), inkedRowsUnclipped(drawn, QString::fromUtf8(glyph)));
            SelectObject(s.dc(), previous);
            DeleteObject(font);
        }
    }
}

// DrawTextA draws a line as Qt draws it in the DC's font, pixel for pixel, whichever
// fonts drew the same text before, and measures it as Qt does.
TEST(Fonts, ALineIsDrawnAsQtDrawsItInTheDcsFont)
{
    const DepthSetting depth(32);
    struct FontCase {
        const char* face;
        LONG height;
        LONG weight;
        BYTE underline;
    };
    // The last font repeats the first, so the same text is drawn again in it after two other fonts
    // had their turn. Anything remembered by text alone would show up as differing pixels.
    const FontCase fonts[] = {
        {"DejaVu Sans", -12, FW_NORMAL, 0},
        {"DejaVu Serif", -17, FW_BOLD, 0},
        {"Liberation Sans", -12, FW_NORMAL, 1},
        {"DejaVu Sans", -12, FW_NORMAL, 0},
    };
    // The first text returns at the end, after another one. The byte 0x9E is a single ANSI
    // character; the escape stops there because "i" is no hex digit. None of the texts has an
    // ampersand, since Qt gets them without prefix handling.
    for (const char* text : {"Soubor", "Ulo\x9Eit jako...", "Soubor"}) {
        for (const FontCase& f : fonts) {
            SCOPED_TRACE(std::string(f.face) + " " + std::to_string(-f.height) + " px: " + text);
            LOGFONTA lf;
            lf.lfHeight = f.height;
            lf.lfWeight = f.weight;
            lf.lfUnderline = f.underline;
            std::strcpy(lf.lfFaceName, f.face);
            const Surface s(Backend::Memory, 160, 32);
            const HFONT font = CreateFontIndirectA(&lf);
            const HGDIOBJ previous = SelectObject(s.dc(), font);
            SetBkMode(s.dc(), TRANSPARENT);
            SetTextColor(s.dc(), white);
            RECT line{4, 6, 156, 30};
            DrawTextA(s.dc(), text, -1, &line, DT_LEFT | DT_TOP);
            const QFont drawn = detail::fontOf(*detail::deviceContext(s.dc()));
            const QString shown = text::fromAnsi(text);
            RECT measured{0, 0, 0, 0};
            DrawTextA(s.dc(), text, -1, &measured, DT_CALCRECT);
            // The rectangle began at 0, so its right edge is the measured width.
            EXPECT_EQ(measured.right, QFontMetrics(drawn).horizontalAdvance(shown));
            QImage expected(160, 32, QImage::Format_RGB32);
            expected.fill(Qt::black);
            {
                QPainter painter(&expected);
                painter.setFont(drawn);
                painter.setPen(Qt::white);
                // The same area as the rectangle given to DrawTextA: 156 - 4 = 152 wide and 30 - 6
                // = 24 high.
                painter.setClipRect(QRect(4, 6, 152, 24));
                // Qt places text by its baseline and DrawTextA by the top of the line, so the
                // ascent of the line box is added to row 6.
                painter.drawText(QPoint(4, 6 + detail::lineBoxOf(drawn).ascent), shown);
            }
            // Differences are counted and checked once, so a mismatch gives one failure and not up
            // to 160 x 32 = 5120.
            int differing = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 160; ++x) {
                    const QRgb pixel = expected.pixel(x, y);
                    // QRgb and COLORREF store red and blue in opposite order, so the colour is
                    // rebuilt from its components.
                    differing += s.at(x, y) != RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
                }
            EXPECT_EQ(differing, 0);
            SelectObject(s.dc(), previous);
            DeleteObject(font);
        }
    }
}

TEST(Fonts, PositiveHeightIsTheCellHeight)
{
    // A menu font of cell height h measures "yY" h high, which the menu's row height
    // is computed from.
    for (const LONG cell : {14, 16, 20, 24, 30}) {
        SCOPED_TRACE(cell);
        LOGFONTA lf;
        // Positive, so the height is that of the whole cell, leading included; the negative
        // heights in the other tests give the character height.
        lf.lfHeight = cell;
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
        const HFONT font = CreateFontIndirectA(&lf);
        const HDC dc = CreateCompatibleDC(0);
        const HGDIOBJ previous = SelectObject(dc, font);
        RECT r{0, 0, 0, 0};
        // DrawTextA returns the height of the text, here one line, which must equal the cell
        // height exactly and not merely come close through rounding.
        EXPECT_EQ(DrawTextA(dc, "yY", -1, &r, DT_CALCRECT), cell);
        SelectObject(dc, previous);
        DeleteObject(font);
        DeleteDC(dc);
    }
}

} // namespace
} // namespace win32
