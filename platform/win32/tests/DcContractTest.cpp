// One contract for every device context: over a memory bitmap and over a window's back
// buffer, at each display depth.

#include "platform/win32/Metrics.h"
#include "platform/win32/tests/GdiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

namespace win32 {
namespace {

using namespace testing;

// A position with a colour. Expected pixels are listed in full 24-bit colour and rounded to the
// depth by expectPixels; those collected by inked() hold the colour as GetPixel already read it.
struct Pixel {
    int x;
    int y;
    COLORREF colour;
};

// Each test in the suite runs once for every pair of backend and depth. The depth and the palette
// are members, so they are in place before a test body creates its first surface, and they are put
// back after the body's own surfaces are gone.
class DcContract : public ::testing::TestWithParam<std::tuple<Backend, int>> {
protected:
    Backend backend() const { return std::get<0>(GetParam()); }
    int depth() const { return std::get<1>(GetParam()); }

    // Call this from the test body, where depth_ has already set the display depth that the new
    // bitmap takes. Surface cannot be copied, hence the pointer.
    std::unique_ptr<Surface> surface(int width, int height) { return std::make_unique<Surface>(backend(), width, height); }

    // Each pixel as the depth stores its colour.
    void expectPixels(const Surface& s, const std::vector<Pixel>& pixels) const
    {
        // Expected colours go through asRead, so one list serves all depths: red is compared as
        // (255, 0, 0) at 8, 24 and 32 bits and as (248, 0, 0) at 16.
        for (const Pixel& p : pixels)
            EXPECT_EQ(s.at(p.x, p.y), asRead(depth(), p.colour)) << "pixel (" << p.x << ", " << p.y << ")";
    }

    // One 12-pixel DejaVu Sans, selected into each DC given, deleted with the fixture.
    void selectTestFont(HDC dc)
    {
        // Created on first use, so tests without text make no font, and a test with two surfaces
        // shares one font between both DCs.
        if (!font_) {
            LOGFONTA lf;
            // A negative height asks for the character height, without the internal leading, so a
            // measured line may be taller than 12 pixels.
            lf.lfHeight = -12;
            std::strcpy(lf.lfFaceName, "DejaVu Sans");
            font_ = CreateFontIndirectA(&lf);
        }
        // The replaced object is kept so that TearDown can put it back. Give each DC once: a
        // second call would record the test font itself as the previous object.
        selections_.emplace_back(dc, SelectObject(dc, font_));
    }

    // DeleteObject refuses a font that is still selected, so the earlier fonts go back first.
    // Surfaces are locals of the test bodies, so a memory surface's DC is already deleted here;
    // SelectObject then returns 0, and deleting the DC has released the font.
    void TearDown() override
    {
        for (const auto& [dc, previous] : selections_)
            SelectObject(dc, previous);
        if (font_) {
            // This fails if some DC still holds the font, so it also checks that the selections
            // were undone.
            EXPECT_TRUE(DeleteObject(font_));
        }
    }

    // Measures with an empty rectangle at (3, 4) instead of the origin, which shows that
    // DT_CALCRECT moves the right and bottom edges and keeps the other two. Tests that draw their
    // text at (3, 4) can use the result directly as the bounds of the ink.
    RECT measure(HDC dc, const char* text)
    {
        RECT r{3, 4, 3, 4};
        const int height = DrawTextA(dc, text, -1, &r, DT_CALCRECT);
        EXPECT_EQ(height, r.bottom - r.top) << text;
        EXPECT_EQ(r.left, 3);
        EXPECT_EQ(r.top, 4);
        return r;
    }

    // Declared before palette_ and built from the test parameter. Surfaces created earlier than
    // this would get whatever depth the environment had.
    DepthSetting depth_{depth()};
    // Also undoes palette changes made inside a test, since its destructor restores the palette
    // saved before the test began.
    PureColourPalette palette_;

private:
    HFONT font_ = 0;
    std::vector<std::pair<HDC, HGDIOBJ>> selections_;
};

TEST_P(DcContract, TheDcHasTheDisplayDepth)
{
    const auto s = surface(5, 5);
    BITMAP bm;
    // GetObjectA returns the number of bytes it stored. The assertion ends the test on failure,
    // because the fields of bm mean nothing unless the call filled them.
    ASSERT_EQ(GetObjectA(s->bitmap(), sizeof bm, &bm), 24);
    EXPECT_EQ(bm.bmBitsPixel, depth());
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 5);
}

TEST_P(DcContract, FillRectLeavesOutTheRightAndBottomEdges)
{
    const auto s = surface(5, 5);
    const HBRUSH brush = CreateSolidBrush(red);
    // Covers x and y from 1 to 3. The checks take the four corners inside and, outside, pixels at
    // 0 and at 4, where an inclusive right or bottom edge would show.
    const RECT r{1, 1, 4, 4};
    EXPECT_TRUE(FillRect(s->dc(), &r, brush));
    expectPixels(*s, {{1, 1, red}, {3, 1, red}, {1, 3, red}, {3, 3, red},
                      {0, 0, black}, {4, 1, black}, {1, 4, black}, {4, 4, black}});
    // One rectangle has no width, the other has its corners swapped. Had either been drawn, for
    // instance after swapping the corners back to (1, 1, 4, 4), green would appear at (2, 2).
    const RECT empty{2, 2, 2, 4};
    const RECT inverted{4, 4, 1, 1};
    FillRect(s->dc(), &empty, CreateSolidBrush(green));
    FillRect(s->dc(), &inverted, CreateSolidBrush(green));
    expectPixels(*s, {{2, 2, red}, {2, 3, red}, {4, 4, black}});
    DeleteObject(brush);
}

// Pixel (x, y) takes row y % 2, column x % 2 of the pattern, counted from the DC's origin and not
// from the filled rectangle. So (1, 1) is white, from row 1, column 1; tiling from the rectangle's
// corner would make it red.
TEST_P(DcContract, PatternBrushTilesFromTheDcsOrigin)
{
    const auto s = surface(5, 2);
    const HBITMAP pattern = bitmapOf({{red, green}, {blue, white}});
    const HBRUSH brush = CreatePatternBrush(pattern);
    EXPECT_TRUE(DeleteObject(pattern)) << "the brush keeps its own copy";
    const RECT r{1, 1, 5, 2};
    FillRect(s->dc(), &r, brush);
    expectPixels(*s, {{1, 1, white}, {2, 1, blue}, {3, 1, white}, {4, 1, blue}, {0, 1, black}, {1, 0, black}});
    DeleteObject(brush);
}

// The brush stands for a system colour and not for a fixed value: the same handle paints cyan
// before the palette changes and yellow after it, while the pixel already painted stays cyan.
TEST_P(DcContract, SystemColourBrushFollowsTheDesktop)
{
    const auto s = surface(2, 1);
    const HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
    const RECT left{0, 0, 1, 1};
    FillRect(s->dc(), &left, brush);
    QPalette changed = QApplication::palette();
    changed.setColor(QPalette::Button, qColour(yellow));
    QApplication::setPalette(changed);
    const RECT right{1, 0, 2, 1};
    FillRect(s->dc(), &right, brush);
    expectPixels(*s, {{0, 0, cyan}, {1, 0, yellow}});
    // Deleting reports success, yet the next request returns the same handle, so callers may treat
    // a system brush like one of their own.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), brush) << "deleting a shared brush changes nothing";
}

TEST_P(DcContract, PixelsInsideAndOutside)
{
    const auto s = surface(5, 5);
    // SetPixel returns the colour as stored, not as asked for: at 16 bits red comes back as (248,
    // 0, 0).
    EXPECT_EQ(SetPixel(s->dc(), 0, 0, red), asRead(depth(), red));
    EXPECT_EQ(SetPixel(s->dc(), 4, 4, magenta), asRead(depth(), magenta));
    expectPixels(*s, {{0, 0, red}, {4, 4, magenta}, {1, 0, black}, {3, 4, black}});
    // Each point lies one step beyond a different edge of the 5 x 5 surface: left, top, right and
    // bottom.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {5, 0}, {0, 5}}) {
        EXPECT_EQ(GetPixel(s->dc(), x, y), CLR_INVALID) << x << ", " << y;
        EXPECT_EQ(SetPixel(s->dc(), x, y, red), CLR_INVALID) << x << ", " << y;
    }
}

// One DrawEdge call and the pixels to check after it. The list names black pixels too, to show
// where the edge must not draw.
struct EdgeCase {
    const char* name;
    RECT rect;
    UINT edge;
    UINT flags;
    std::vector<Pixel> pixels;
};

TEST_P(DcContract, EdgesFirstAndLastPixels)
{
    using P = PureColourPalette;
    // The corner pixels decide who owns the ends of the lines: at the top right and bottom left,
    // the right and bottom sides win, so a sunken border has highlight at (4, 0) and (0, 4). A
    // raised edge uses rings 0 to 4 and 1 to 3, which leaves just (2, 2) untouched. With BF_TOP
    // alone there are no sides to give way to, so both lines run from 0 to 4.
    const std::vector<EdgeCase> cases = {
        {"sunken outer: shadow above and left, highlight below and right", {0, 0, 5, 5}, BDR_SUNKENOUTER, BF_RECT,
         {{0, 0, P::shadow}, {3, 0, P::shadow}, {4, 0, P::highlight}, {0, 3, P::shadow}, {0, 4, P::highlight},
          {4, 4, P::highlight}, {1, 1, black}, {3, 3, black}}},
        {"raised inner: highlight above and left, shadow below and right", {0, 0, 5, 5}, BDR_RAISEDINNER, BF_RECT,
         {{0, 0, P::highlight}, {3, 0, P::highlight}, {4, 0, P::shadow}, {0, 4, P::shadow}, {4, 4, P::shadow},
          {1, 1, black}}},
        {"raised edge: outer border, then inner one inside it", {0, 0, 5, 5}, EDGE_RAISED, BF_RECT,
         {{0, 0, P::light}, {4, 4, P::darkShadow}, {4, 0, P::darkShadow}, {1, 1, P::highlight}, {2, 1, P::highlight},
          {3, 1, P::shadow}, {3, 3, P::shadow}, {1, 3, P::shadow}, {2, 2, black}}},
        {"etched top: the separator's two lines across the whole width", {0, 1, 5, 3}, EDGE_ETCHED, BF_TOP,
         {{0, 1, P::shadow}, {4, 1, P::shadow}, {0, 2, P::highlight}, {4, 2, P::highlight}, {0, 0, black},
          {0, 3, black}}},
        {"inside a larger surface", {1, 1, 4, 4}, BDR_SUNKENOUTER, BF_RECT,
         {{1, 1, P::shadow}, {3, 3, P::highlight}, {0, 0, black}, {4, 4, black}, {4, 1, black}, {2, 2, black}}},
        {"an empty rectangle draws nothing", {2, 2, 2, 2}, EDGE_RAISED, BF_RECT, {{2, 2, black}, {1, 1, black}}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new black surface for each case, so pixels left by an earlier edge cannot satisfy a
        // later check.
        const auto s = surface(5, 5);
        // DrawEdge takes a pointer to a rectangle it may change, and the cases are const.
        RECT r = c.rect;
        // An empty rectangle counts as success as well, although nothing is drawn.
        EXPECT_TRUE(DrawEdge(s->dc(), &r, c.edge, c.flags));
        expectPixels(*s, c.pixels);
    }
}

TEST_P(DcContract, TextMeasuring)
{
    const auto s = surface(8, 8);
    selectTestFont(s->dc());
    // This height is the unit for the line checks below: one line must measure the same whatever
    // characters it holds, even none.
    const RECT yY = measure(s->dc(), "yY");
    const int line = yY.bottom - yY.top;
    EXPECT_GE(line, 12);
    // Both helpers go through measure(), so each string here also has its return value and its
    // fixed top left corner checked.
    auto width = [&](const char* text) {
        const RECT r = measure(s->dc(), text);
        return r.right - r.left;
    };
    auto height = [&](const char* text) {
        const RECT r = measure(s->dc(), text);
        return r.bottom - r.top;
    };
    EXPECT_GT(width("yY"), 0);
    EXPECT_EQ(width("&File"), width("File")) << "the prefix takes no width";
    EXPECT_EQ(width("F&ile"), width("File"));
    EXPECT_EQ(width("a&"), width("a")) << "a lone prefix at the end shows nothing";
    EXPECT_GT(width("&&"), 0) << "a doubled prefix is one ampersand";
    EXPECT_EQ(width("x&&"), width("x") + width("&&"));
    // Empty text has no width but, as the loop below checks, still has the height of one line.
    EXPECT_EQ(width(""), 0);
    for (const char* oneLine : {"y", "Y", "&File", ""})
        EXPECT_EQ(height(oneLine), line) << oneLine;
    // A carriage return, a line feed and the pair of them each make one break. Counting the pair
    // as two would give three lines.
    for (const char* twoLines : {"a\nb", "a\r\nb", "a\rb"})
        EXPECT_EQ(height(twoLines), 2 * line) << "line breaks";
    EXPECT_EQ(width("ab\nabcd"), width("abcd")) << "the widest line";
    // A count of 4 stops after "File", where -1 elsewhere reads up to the terminating zero. The
    // rectangle starts at 0, so its right edge is the width.
    RECT counted{0, 0, 0, 0};
    DrawTextA(s->dc(), "File menu", 4, &counted, DT_CALCRECT);
    EXPECT_EQ(counted.right, width("File"));
}

// Pixels that differ from black.
std::vector<Pixel> inked(const Surface& s, int width, int height)
{
    // Useful on a surface that began black and was drawn on in other colours; black drawing would
    // go unnoticed. The colours are as read at the depth.
    std::vector<Pixel> ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (s.at(x, y) != black)
                ink.push_back({x, y, s.at(x, y)});
    return ink;
}

TEST_P(DcContract, OpaqueTextFillsExactlyItsExtent)
{
    const auto s = surface(48, 24);
    selectTestFont(s->dc());
    RECT extent = measure(s->dc(), "Ab");
    SetTextColor(s->dc(), red);
    // Larger than the text on the right and below, so the edges found are those of the text's own
    // background and not of clipping.
    RECT r{3, 4, 48, 24};
    EXPECT_EQ(DrawTextA(s->dc(), "Ab", -1, &r, 0), extent.bottom - extent.top);
    // The measured right and bottom are exclusive, so the last filled column and row are one less,
    // and the first pixels outside are at right + 1 and bottom + 1. The background is opaque and
    // not black, so every pixel of the extent must differ from black whether or not a glyph covers
    // it.
    const int right = extent.right - 1;
    const int bottom = extent.bottom - 1;
    using Points = std::vector<std::pair<int, int>>;
    for (const auto& [x, y] : Points{{3, 4}, {right, 4}, {3, bottom}, {right, bottom}})
        EXPECT_NE(s->at(x, y), black) << "inside at (" << x << ", " << y << ")";
    for (const auto& [x, y] : Points{{2, 4}, {right + 1, 4}, {3, 3}, {3, bottom + 1}})
        EXPECT_EQ(s->at(x, y), black) << "outside at (" << x << ", " << y << ")";
}

TEST_P(DcContract, TransparentTextLeavesTheBackground)
{
    const auto s = surface(48, 24);
    selectTestFont(s->dc());
    const RECT extent = measure(s->dc(), "Ab");
    // Both setters return the value they replace, which here shows a new DC's defaults: opaque
    // mode and black text.
    EXPECT_EQ(SetBkMode(s->dc(), TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetTextColor(s->dc(), red), black);
    RECT r{3, 4, 48, 24};
    DrawTextA(s->dc(), "Ab", -1, &r, 0);
    const std::vector<Pixel> ink = inked(*s, 48, 24);
    // Without ink the loop below would pass without checking anything.
    EXPECT_FALSE(ink.empty());
    for (const Pixel& p : ink) {
        EXPECT_TRUE(p.x >= extent.left && p.x < extent.right && p.y >= extent.top && p.y < extent.bottom)
            << "ink outside the measured extent at (" << p.x << ", " << p.y << ")";
        // The text is red on black, so blended glyph edges are shades of red; white could come
        // only from the background colour.
        EXPECT_NE(p.colour, white) << "no background drawn";
    }
}

TEST_P(DcContract, TextIsClippedToItsRectangle)
{
    const auto s = surface(24, 24);
    selectTestFont(s->dc());
    // Five pixels wide and seven high, smaller than the text in both directions, so clipping is
    // needed on the right and below. The pixels inside run from (2, 2) to (6, 8).
    RECT r{2, 2, 7, 9};
    DrawTextA(s->dc(), "WWWW\nWWWW", -1, &r, 0);
    for (const Pixel& p : inked(*s, 24, 24))
        EXPECT_TRUE(p.x >= 2 && p.x < 7 && p.y >= 2 && p.y < 9) << "(" << p.x << ", " << p.y << ")";
    EXPECT_NE(s->at(2, 2), black) << "the opaque background starts at the corner";
    EXPECT_NE(s->at(6, 8), black) << "and reaches the last pixel inside";
}

TEST_P(DcContract, PrefixUnderlinesTheNextCharacterOnly)
{
    const auto plain = surface(32, 20);
    const auto prefixed = surface(32, 20);
    // Both surfaces get the same mode, colour, font and position, so the prefix is the one
    // difference and any pixel that differs belongs to the underline.
    for (const Surface* s : {plain.get(), prefixed.get()}) {
        SetBkMode(s->dc(), TRANSPARENT);
        SetTextColor(s->dc(), white);
    }
    selectTestFont(plain->dc());
    selectTestFont(prefixed->dc());
    // The single letter gives the columns the underline may use; the whole line gives the rows.
    const RECT first = measure(plain->dc(), "H");
    const RECT line = measure(plain->dc(), "HH");
    RECT a{3, 4, 32, 20};
    RECT b{3, 4, 32, 20};
    DrawTextA(plain->dc(), "HH", -1, &a, 0);
    DrawTextA(prefixed->dc(), "&HH", -1, &b, 0);
    std::vector<Pixel> changed;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 32; ++x)
            if (plain->at(x, y) != prefixed->at(x, y))
                changed.push_back({x, y, prefixed->at(x, y)});
    ASSERT_FALSE(changed.empty()) << "an underline is drawn";
    const int middle = (line.top + line.bottom) / 2;
    for (const Pixel& p : changed)
        EXPECT_TRUE(p.x >= first.left && p.x < first.right && p.y >= middle && p.y < line.bottom)
            << "underline pixel (" << p.x << ", " << p.y << ") under the first character's lower half";
}

// A picture selected into a memory DC of its own, for copies onto a surface.
class SourcePicture {
public:
    // The initialisers run in the order the members are declared, and SelectObject needs both the
    // DC and the bitmap, so previous_ must stay last.
    SourcePicture(HDC compatible, const std::vector<std::vector<COLORREF>>& rows)
        : dc_(CreateCompatibleDC(compatible))
        , bitmap_(bitmapOf(rows))
        , previous_(SelectObject(dc_, bitmap_))
    {
    }
    // Takes the bitmap out of the DC first, because DeleteObject refuses a bitmap that is still
    // selected.
    ~SourcePicture()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would delete the same handles a second time.
    SourcePicture(const SourcePicture&) = delete;
    SourcePicture& operator=(const SourcePicture&) = delete;

    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

TEST_P(DcContract, BitBltCopiesAndClips)
{
    const auto s = surface(5, 5);
    const SourcePicture picture(s->dc(), {{red, green}, {blue, white}});
    const HDC source = picture.dc();
    EXPECT_TRUE(BitBlt(s->dc(), 0, 0, 2, 2, source, 0, 0, SRCCOPY));
    // Only column 4 and rows 3 and 4 of this copy fit on the surface, so the picture's left
    // column, red and blue, arrives there.
    EXPECT_TRUE(BitBlt(s->dc(), 4, 3, 2, 2, source, 0, 0, SRCCOPY)) << "clipped by the destination";
    // From (1, 1) the source has one pixel left, the white one, which lands at (2, 0). The other
    // three destination pixels stay black, and the call still succeeds.
    EXPECT_TRUE(BitBlt(s->dc(), 2, 0, 2, 2, source, 1, 1, SRCCOPY)) << "clipped by the source";
    expectPixels(*s, {{0, 0, red}, {1, 0, green}, {0, 1, blue}, {1, 1, white}, {4, 3, red}, {4, 4, blue},
                      {2, 0, white}, {3, 0, black}, {2, 1, black}, {3, 3, black}});
    EXPECT_FALSE(BitBlt(s->dc(), 0, 0, 2, 2, source, 0, 0, 0x00EE0086)) << "only SRCCOPY";
}

// A whole bitmap copied onto one of its size: drawing on either afterwards leaves the
// other as it was.
TEST_P(DcContract, BitBltOfAWholeBitmapKeepsBothApart)
{
    const auto s = surface(2, 2);
    const SourcePicture picture(s->dc(), {{red, green}, {blue, white}});
    const HDC source = picture.dc();
    EXPECT_TRUE(BitBlt(s->dc(), 0, 0, 2, 2, source, 0, 0, SRCCOPY));
    // Opposite corners are changed, one on each side, so a shared buffer would show up whichever
    // bitmap is written first.
    SetPixel(s->dc(), 0, 0, black);
    SetPixel(source, 1, 1, black);
    expectPixels(*s, {{0, 0, black}, {1, 0, green}, {0, 1, blue}, {1, 1, white}});
    EXPECT_EQ(GetPixel(source, 0, 0), asRead(depth(), red));
    EXPECT_EQ(GetPixel(source, 1, 1), black);
}

// Drawing, bits written and read, and a whole copy that shares the pixels, in turns:
// each step sees every earlier one, through the bits, GetPixel and the picture Qt
// paints, and the copy keeps only its own.
TEST_P(DcContract, DrawingAndBitsTakeTurns)
{
    const auto s = surface(3, 2);
    BITMAP bm;
    ASSERT_EQ(GetObjectA(s->bitmap(), sizeof bm, &bm), 24);
    // Rows are addressed by the reported stride and not by width times pixel size, since a row may
    // end in padding.
    const auto stride = static_cast<size_t>(bm.bmWidthBytes);
    // Bytes per pixel: 1, 2, 3 and 4 at depths 8, 16, 24 and 32.
    const auto bytes = static_cast<size_t>(std::max(1, depth() / 8));
    const auto bitsOf = [&](HBITMAP bitmap) {
        // The filler is not zero, so bytes that GetBitmapBits failed to write would not pass for
        // the zeros compared further down.
        std::vector<BYTE> bits(stride * 2, 0xAA);
        EXPECT_EQ(GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data()), static_cast<LONG>(bits.size()));
        return bits;
    };
    s->fill(RECT{0, 0, 2, 1}, red);
    std::vector<BYTE> bits = bitsOf(s->bitmap());
    // Copies the stored form of the red pixel (0, 0) to (2, 1): one row down, two pixels along. At
    // 24 bits that is stride + 6. Moving raw bytes needs no knowledge of the pixel format.
    std::memcpy(bits.data() + stride + 2 * bytes, bits.data(), bytes);
    ASSERT_EQ(SetBitmapBits(s->bitmap(), static_cast<DWORD>(bits.size()), bits.data()), static_cast<LONG>(bits.size()));
    // Drawn after the bits were written back, so a stale picture would lose either the red at (2,
    // 1) or this green.
    s->fill(RECT{1, 0, 2, 1}, green);
    EXPECT_EQ(SetPixel(s->dc(), 0, 1, blue), asRead(depth(), blue));
    expectPixels(*s, {{0, 0, red}, {1, 0, green}, {2, 0, black}, {0, 1, blue}, {1, 1, black}, {2, 1, red}});
    // The Qt picture has full 255 components at every depth, while GetPixel reads 248 for red at
    // 16 bits, so asRead is not used here.
    const QImage picture = bitmapImage(s->bitmap());
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(1, 1), qRgb(0, 0, 0));

    const std::vector<BYTE> before = bitsOf(s->bitmap());
    const HDC copyDc = CreateCompatibleDC(s->dc());
    const HBITMAP copy = CreateCompatibleBitmap(s->dc(), 3, 2);
    const HGDIOBJ previous = SelectObject(copyDc, copy);
    EXPECT_TRUE(BitBlt(copyDc, 0, 0, 3, 2, s->dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(bitsOf(copy), before);
    const std::vector<BYTE> zero(stride * 2, 0);
    // Written to the copy first and to the original afterwards, so separation is checked in both
    // directions.
    SetBitmapBits(copy, static_cast<DWORD>(zero.size()), zero.data());
    EXPECT_EQ(bitsOf(s->bitmap()), before) << "the copy's bits are its own";
    s->fill(RECT{0, 0, 3, 2}, white);
    EXPECT_EQ(bitsOf(copy), zero) << "so are the original's";
    EXPECT_EQ(GetPixel(copyDc, 2, 1), black);
    EXPECT_EQ(s->at(2, 1), asRead(depth(), white));
    // The copy has to leave its DC before it can be deleted.
    SelectObject(copyDc, previous);
    DeleteObject(copy);
    DeleteDC(copyDc);
}

TEST_P(DcContract, BitBltWithinOneDcReadsTheOldPixels)
{
    const auto s = surface(5, 1);
    SetPixel(s->dc(), 0, 0, red);
    SetPixel(s->dc(), 1, 0, green);
    SetPixel(s->dc(), 2, 0, blue);
    // Source and destination overlap, shifted by one. Copying in place from left to right would
    // spread red over pixels 1 to 3; the expected row is red, red, green, blue.
    BitBlt(s->dc(), 1, 0, 3, 1, s->dc(), 0, 0, SRCCOPY);
    expectPixels(*s, {{0, 0, red}, {1, 0, red}, {2, 0, green}, {3, 0, blue}, {4, 0, black}});
}

// Near magenta: stored as magenta at 8 bits (on the palette) and at 16 (0xF81F).
bool nearMagentaIsKey(int depth)
{
    // At 16 bits, 250 / 8 gives 31 and 2 / 4 gives 0, the same fields as magenta. At 24 and 32
    // bits the colour is kept exactly and so differs from the key.
    return depth == 8 || depth == 16;
}

TEST_P(DcContract, TransparentBltLeavesOutTheKeyAsStored)
{
    const auto s = surface(4, 2);
    const COLORREF nearMagenta = RGB(250, 2, 250);
    const SourcePicture picture(s->dc(), {{magenta, red, nearMagenta, black}, {white, magenta, green, magenta}});
    const HDC source = picture.dc();
    // Blue is not in the picture, so a pixel left out can be told from a black one that was
    // copied.
    s->fill(RECT{0, 0, 4, 2}, blue);
    EXPECT_TRUE(TransparentBlt(s->dc(), 0, 0, 4, 2, source, 0, 0, 4, 2, magenta));
    const COLORREF third = nearMagentaIsKey(depth()) ? blue : GetPixel(source, 2, 0);
    expectPixels(*s, {{0, 0, blue}, {1, 0, red}, {2, 0, third}, {3, 0, black}, {0, 1, white}, {1, 1, blue},
                      {2, 1, green}, {3, 1, blue}});
    // Just the first two pixels of the picture's top row fit. The first is the key, so (2, 1)
    // keeps its green; the second turns (3, 1) red.
    EXPECT_TRUE(TransparentBlt(s->dc(), 2, 1, 4, 2, source, 0, 0, 4, 2, magenta)) << "clipped by the destination";
    expectPixels(*s, {{2, 1, green}, {3, 1, red}, {3, 0, black}});
    // Unlike BitBlt, which clips at the source's edge, this call refuses a source rectangle that
    // reaches past the bitmap: columns 1 to 4 of a picture four wide.
    EXPECT_FALSE(TransparentBlt(s->dc(), 0, 0, 4, 2, source, 1, 0, 4, 2, magenta)) << "source outside its bitmap";
}

TEST_P(DcContract, TransparentBltStretches)
{
    const auto s = surface(4, 2);
    const SourcePicture picture(s->dc(), {{red, magenta}});
    const HDC source = picture.dc();
    // Each source pixel becomes a 2 x 2 block: the red one fills columns 0 and 1, and the key
    // leaves columns 2 and 3 black.
    EXPECT_TRUE(TransparentBlt(s->dc(), 0, 0, 4, 2, source, 0, 0, 2, 1, magenta));
    expectPixels(*s, {{0, 0, red}, {1, 1, red}, {2, 0, black}, {3, 1, black}});
}

// A 2 x 2 icon: black, white / transparent, green.
HICON testIcon(HIMAGELIST& list)
{
    // The list goes back through the parameter because the caller has two things to release: the
    // icon with DestroyIcon and the list with ImageList_Destroy.
    list = ImageList_Create(2, 2, ILC_MASK | ILC_COLORDDB, 1, 1);
    const HBITMAP picture = bitmapOf({{black, white}, {magenta, green}});
    // The magenta pixel becomes the transparent one. The first image gets index 0, and the list
    // can be used after the picture is deleted.
    EXPECT_EQ(ImageList_AddMasked(list, picture, magenta), 0);
    DeleteObject(picture);
    return ImageList_GetIcon(list, 0, 0);
}

TEST_P(DcContract, IconsPlainAndDisabled)
{
    HIMAGELIST list = 0;
    const HICON icon = testIcon(list);
    const auto plain = surface(5, 5);
    // Yellow is not in the icon, so the transparent pixel shows as background.
    plain->fill(RECT{0, 0, 5, 5}, yellow);
    EXPECT_TRUE(DrawStateA(plain->dc(), 0, nullptr, static_cast<LPARAM>(icon), 0, 1, 1, 0, 0, DST_ICON));
    expectPixels(*plain, {{1, 1, black}, {2, 1, white}, {1, 2, yellow}, {2, 2, green}, {3, 3, yellow}});
    // Embossed: the shape (black and green, not white) in the highlight one pixel
    // down and right, then in the shadow.
    const auto disabled = surface(5, 5);
    // The shape is (0, 0) and (1, 1) of the icon. The highlight goes to (2, 2) and (3, 3), then
    // the shadow to (1, 1) and (2, 2), covering the highlight at (2, 2). In the opposite order (2,
    // 2) would end up in the highlight colour.
    EXPECT_TRUE(DrawStateA(disabled->dc(), 0, nullptr, static_cast<LPARAM>(icon), 0, 1, 1, 2, 2, DST_ICON | DSS_DISABLED));
    using P = PureColourPalette;
    expectPixels(*disabled, {{1, 1, P::shadow}, {2, 2, P::shadow}, {3, 3, P::highlight}, {2, 1, black},
                             {1, 2, black}, {3, 2, black}, {0, 0, black}});
    EXPECT_FALSE(DrawStateA(disabled->dc(), 0, nullptr, 0, 0, 1, 1, 0, 0, DST_ICON | DSS_DISABLED)) << "no icon";
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DrawStateA(disabled->dc(), 0, nullptr, static_cast<LPARAM>(icon), 0, 1, 1, 0, 0, DST_ICON))
        << "a destroyed icon";
    ImageList_Destroy(list);
}

TEST_P(DcContract, ImageListDrawsThroughItsMask)
{
    HIMAGELIST list = 0;
    // Destroying the icon leaves the list usable: the image is drawn from it below.
    DestroyIcon(testIcon(list));
    const auto s = surface(4, 4);
    s->fill(RECT{0, 0, 4, 4}, blue);
    EXPECT_TRUE(ImageList_Draw(list, 0, s->dc(), 2, 2, ILD_TRANSPARENT));
    // The masked pixel of the image falls on (2, 3), where the blue background remains.
    expectPixels(*s, {{2, 2, black}, {3, 2, white}, {2, 3, blue}, {3, 3, green}, {1, 1, blue}});
    EXPECT_FALSE(ImageList_Draw(list, 1, s->dc(), 0, 0, ILD_TRANSPARENT)) << "no such image";
    EXPECT_FALSE(ImageList_Draw(0, 0, s->dc(), 0, 0, ILD_TRANSPARENT)) << "no list";
    EXPECT_FALSE(ImageList_Draw(list, 0, 0, 0, 0, ILD_TRANSPARENT)) << "no DC";
    ImageList_Destroy(list);
}

// Test names may hold only letters, digits and underscores, and must differ within the suite: this
// gives, for example, memory_8bits.
std::string contractName(const ::testing::TestParamInfo<std::tuple<Backend, int>>& info)
{
    return backendName(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param)) + "bits";
}

// Two backends at four depths make eight runs of each test.
INSTANTIATE_TEST_SUITE_P(EveryDcAndDepth, DcContract,
                         ::testing::Combine(::testing::Values(Backend::Memory, Backend::Window),
                                            ::testing::Values(8, 16, 24, 32)),
                         contractName);

} // namespace
} // namespace win32
