/*
 * Checks that the Win32 metrics, system colours and screen scale follow Qt's application fonts,
 * palette and primary screen. A test sets a Qt font or palette, reads the matching value back
 * through SystemParametersInfoA, GetSystemMetrics or GetSysColor, and compares the two. Those
 * fonts and the palette belong to the whole process, so the tests that change them put the former
 * ones back at their end. The record layout and the refused sizes are checked too, since callers
 * pass these structures by size and pointer.
 */
#include "platform/win32/Metrics.h"
#include "platform/win32/tests/GdiFixture.h"

#include <QScreen>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace win32 {
namespace {

using namespace testing;

// The offsets follow from 4-byte integers and a LOGFONTA of 60 bytes: five integers, eight single
// bytes and a 32-byte face name. So lfCaptionFont at 24 ends at 84, and lfMessageFont at 280 ends
// at 340, the size the other tests use.
TEST(NonClientMetrics, TheRecordsLayout)
{
    EXPECT_EQ(offsetof(NONCLIENTMETRICSA, lfCaptionFont), 24u);
    EXPECT_EQ(offsetof(NONCLIENTMETRICSA, iSmCaptionWidth), 84u);
    EXPECT_EQ(offsetof(NONCLIENTMETRICSA, lfSmCaptionFont), 92u);
    EXPECT_EQ(offsetof(NONCLIENTMETRICSA, iMenuWidth), 152u);
    EXPECT_EQ(offsetof(NONCLIENTMETRICSA, lfMenuFont), 160u);
    EXPECT_EQ(offsetof(NONCLIENTMETRICSA, lfStatusFont), 220u);
    EXPECT_EQ(offsetof(NONCLIENTMETRICSA, lfMessageFont), 280u);
    EXPECT_EQ(offsetof(LOGFONTA, lfWeight), 16u);
    EXPECT_EQ(offsetof(LOGFONTA, lfFaceName), 28u);
}

// Gives menus a font with known family, size and weight, so the tests can expect exact numbers
// instead of whatever the machine has set.
class DesktopFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFont menu(QStringLiteral("DejaVu Serif"));
        menu.setPixelSize(17);
        menu.setWeight(QFont::DemiBold);
        QApplication::setFont(menu, "QMenu");
    }
    void TearDown() override { QApplication::setFont(savedMenu, "QMenu"); }

    // Initialised when the fixture is constructed, which is before SetUp replaces the menu font,
    // so TearDown has the untouched one to put back.
    QFont savedMenu = QApplication::font("QMenu");
};

TEST_F(DesktopFonts, MenuFontComesFromTheDesktop)
{
    NONCLIENTMETRICSA ncm;
    // The caller states the record's size before the call; a size that does not match is refused,
    // as RefusedForOtherSizes shows.
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    EXPECT_EQ(ncm.cbSize, 340u);
    EXPECT_STREQ(ncm.lfMenuFont.lfFaceName, "DejaVu Serif");
    // A negative lfHeight gives the height of the characters without internal leading, so a font
    // of 17 pixels is reported as -17.
    EXPECT_EQ(ncm.lfMenuFont.lfHeight, -17);
    EXPECT_EQ(ncm.lfMenuFont.lfWeight, 600);
    EXPECT_EQ(ncm.lfMenuFont.lfItalic, 0);
    EXPECT_GT(ncm.iMenuHeight, 17);
    // SM_CYMENU is one pixel more than iMenuHeight. The two come from separate calls and must stay
    // in step when either is changed.
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), ncm.iMenuHeight + 1);
    // SetUp sets a font for QMenu alone, so the exact values of the other four depend on the
    // machine. What must hold anywhere is a height given in pixels, thus negative, and a face name
    // that is not empty.
    for (const LOGFONTA* font : {&ncm.lfCaptionFont, &ncm.lfSmCaptionFont, &ncm.lfStatusFont, &ncm.lfMessageFont}) {
        EXPECT_LT(font->lfHeight, 0);
        EXPECT_GT(std::strlen(font->lfFaceName), 0u);
    }
    EXPECT_GT(ncm.iScrollWidth, 0);
    EXPECT_GT(ncm.iCaptionHeight, 0);
}

TEST_F(DesktopFonts, TheMenuFontMeasuresAsTheMenuBarExpects)
{
    NONCLIENTMETRICSA ncm;
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    const HFONT font = CreateFontIndirectA(&ncm.lfMenuFont);
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    // With DT_CALCRECT nothing is drawn: the call measures the text and returns its height. The -1
    // says that the string ends at its NUL.
    const int text = DrawTextA(dc, "yY", -1, &r, DT_CALCRECT);
    EXPECT_LT(text, GetSystemMetrics(SM_CYMENU) - 2) << "a menu bar entry's text row holds a line";
    // The font must leave the device context before it is deleted, because GDI does not delete an
    // object that is still selected.
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
}

// The metrics are kept between calls: each change of a font they come from shows in
// the next call, whether it was made for the whole program or for one class of
// widgets, before the event loop has run.
TEST(NonClientMetrics, FollowEachFontChangeAtOnce)
{
    struct Change {
        const char* name;
        const char* className; // null: the program's font
        // A pointer to member, so that one loop can check whichever font of the record a row
        // names.
        LOGFONTA NONCLIENTMETRICSA::*field;
    };
    const Change changes[] = {
        {"program font, menus", nullptr, &NONCLIENTMETRICSA::lfMenuFont},
        {"program font, messages", nullptr, &NONCLIENTMETRICSA::lfMessageFont},
        {"menu font", "QMenu", &NONCLIENTMETRICSA::lfMenuFont},
        {"status font", "QStatusBar", &NONCLIENTMETRICSA::lfStatusFont},
        {"message font", "QMessageBox", &NONCLIENTMETRICSA::lfMessageFont},
        {"small caption font", "QMdiSubWindowTitleBar", &NONCLIENTMETRICSA::lfSmCaptionFont},
    };
    const QFont original = QApplication::font();
    const auto read = [] {
        NONCLIENTMETRICSA ncm;
        ncm.cbSize = sizeof ncm;
        EXPECT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
        // The record is not cleared before the call, so the comparison by memcmp below holds only
        // if the call fills all 340 bytes, the tail of each face name after its NUL included.
        return ncm;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        QApplication::setFont(original);
        const NONCLIENTMETRICSA before = read();
        // Two sizes in a row: the second shows that a value kept from the first change is dropped
        // as well, not just the one kept from before.
        for (const int pixels : {23, 31}) {
            QFont font(QStringLiteral("DejaVu Serif"));
            font.setPixelSize(pixels);
            QApplication::setFont(font, change.className);
            const NONCLIENTMETRICSA after = read();
            EXPECT_EQ((after.*change.field).lfHeight, -pixels);
            EXPECT_STREQ((after.*change.field).lfFaceName, "DejaVu Serif");
            if (change.field == &NONCLIENTMETRICSA::lfMenuFont) {
                EXPECT_GT(after.iMenuHeight, pixels);
                EXPECT_EQ(GetSystemMetrics(SM_CYMENU), after.iMenuHeight + 1);
            }
        }
        // Setting the program's font must also undo the font set for a class in this round, or the
        // record would still show 31 pixels and differ from the one read before.
        QApplication::setFont(original);
        const NONCLIENTMETRICSA restored = read();
        EXPECT_EQ(std::memcmp(&restored, &before, sizeof before), 0) << "back as it was";
    }
    LOGFONTA iconTitle;
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(27);
    QApplication::setFont(font, "QListView");
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof iconTitle, &iconTitle, 0));
    EXPECT_EQ(iconTitle.lfHeight, -27);
    QApplication::setFont(original);
    QCoreApplication::processEvents(); // the windows told of the changes before the next test
}

TEST(NonClientMetrics, RefusedForOtherSizes)
{
    NONCLIENTMETRICSA ncm;
    // Each call below has one thing wrong: the size in the record, the size in the parameter, the
    // pointer, and last the action. Both sizes have to be 340.
    ncm.cbSize = 344;
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, &ncm, 0));
    ncm.cbSize = 340;
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 500, &ncm, 0));
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 340, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfoA(0x1234, 340, &ncm, 0));
}

TEST(SystemParameters, IconTitleFontAndWorkArea)
{
    LOGFONTA lf;
    EXPECT_TRUE(SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0));
    EXPECT_LT(lf.lfHeight, 0);
    // 12 bytes cannot hold a LOGFONTA, so the call has to refuse instead of filling part of it.
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETICONTITLELOGFONT, 12, &lf, 0));
    RECT area;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(area.left, available.left());
    EXPECT_EQ(area.top, available.top());
    // Compared as height and width because QRect::bottom() and right() name the last pixel inside,
    // while a RECT's bottom and right lie one past it.
    EXPECT_EQ(area.bottom - area.top, available.height());
    EXPECT_EQ(area.right - area.left, available.width());
}

// Ties a Win32 colour index to the palette entry it is read from, with a colour that no other row
// uses, so two entries mixed up would show.
struct ColourCase {
    const char* name;
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    COLORREF colour;
};

TEST(SystemColours, FromTheDesktopsPalette)
{
    const QPalette saved = QApplication::palette();
    const std::vector<ColourCase> cases = {
        {"menu", COLOR_MENU, QPalette::Active, QPalette::Window, RGB(1, 2, 3)},
        {"menu text", COLOR_MENUTEXT, QPalette::Active, QPalette::WindowText, RGB(4, 5, 6)},
        {"highlight", COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight, RGB(7, 8, 9)},
        {"button face", COLOR_BTNFACE, QPalette::Active, QPalette::Button, RGB(10, 11, 12)},
        {"grey text", COLOR_GRAYTEXT, QPalette::Disabled, QPalette::WindowText, RGB(13, 14, 15)},
        {"3D highlight", COLOR_3DHILIGHT, QPalette::Active, QPalette::Light, RGB(16, 17, 18)},
    };
    // The whole palette is filled before it is set. Menu text and grey text share the role
    // WindowText and differ in group, so the check also catches a lookup that ignores the group.
    QPalette palette = saved;
    for (const ColourCase& c : cases)
        palette.setColor(c.group, c.role, qColour(c.colour));
    QApplication::setPalette(palette);
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetSysColor(c.index), c.colour);
        EXPECT_NE(GetSysColorBrush(c.index), 0u);
    }
    // An unknown index gives 0 for the colour and for the brush.
    EXPECT_EQ(GetSysColor(99), 0u);
    EXPECT_EQ(GetSysColorBrush(99), 0u);
    QApplication::setPalette(saved);
}

TEST(SystemMetrics, OnlyTheMenuBarHeight)
{
    EXPECT_GT(GetSystemMetrics(SM_CYMENU), 0);
    EXPECT_EQ(GetSystemMetrics(0), 0);
}

TEST(Screen, TwipsPerPixel)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_DOUBLE_EQ(screenTwipsPerPixelX(), 1440.0 / screen->logicalDotsPerInchX());
    EXPECT_DOUBLE_EQ(screenTwipsPerPixelY(), 1440.0 / screen->logicalDotsPerInchY());
    // 1440 twips make an inch, so 96 pixels per inch give 1440 / 96 = 15 twips for a pixel.
    EXPECT_DOUBLE_EQ(screenTwipsPerPixelX(), 15.0) << "the offscreen screen has 96 pixels per inch";
}

} // namespace
} // namespace win32
