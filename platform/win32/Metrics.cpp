/*
 * Answers a program's questions about desktop sizes, fonts and colours from Qt's style, palettes,
 * fonts and primary screen. Size and font queries pass through desktopMetrics, which compares a
 * fresh DesktopKey with the one its cached figures were made from and measures again when they
 * differ. Colours are read from the palettes on each call, and only the handles of the system
 * brushes are kept. logFontOf and qFontOf translate between the two font descriptions, and
 * measuring uses both: a font becomes a LOGFONTA first, and bar heights come from that LOGFONTA
 * turned back into a QFont.
 */
#include "platform/win32/Metrics.h"

#include "platform/text/CodePage.h"
#include "platform/win32/GdiObjects.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace win32 {
namespace {

// Null before the application exists as well as when it has no screen, so each caller brings its
// own fallback.
QScreen* screen()
{
    return qApp ? QGuiApplication::primaryScreen() : nullptr;
}

// 96 pixels per inch when there is no screen to ask.
double dotsPerInchY()
{
    const QScreen* s = screen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

// At most LF_FACESIZE - 1 bytes are copied over an array cleared first, so the name always ends in
// a zero. The limit counts encoded bytes, not characters, which is why the name is encoded again
// after each cut.
void copyFaceName(const QString& family, CHAR (&faceName)[LF_FACESIZE])
{
    QString name = family;
    QByteArray bytes = text::toAnsi(name);
    // Cut whole characters, so a multi-byte one is never split.
    while (bytes.size() >= LF_FACESIZE) {
        name.chop(1);
        bytes = text::toAnsi(name);
    }
    std::memset(faceName, 0, LF_FACESIZE);
    std::memcpy(faceName, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A font set in points reports a pixel size of -1 and is converted at 72 points to the inch: 9
// points at 96 dots per inch give 12 pixels.
int pixelSizeOf(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return static_cast<int>(std::lround(font.pointSizeF() * dotsPerInchY() / 72.0));
}

// Largest pixel size whose cell (a line as DrawTextA lays it out) fits the height.
int pixelSizeForCell(QFont font, int cellHeight)
{
    // The cell is at least about as tall as the font's pixel size, so the search starts at the
    // cell height and goes down. Size 1 is returned untested, which keeps the result valid for
    // setPixelSize however small the cell is.
    int size = cellHeight;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (detail::lineBoxOf(font).height <= cellHeight)
            break;
    }
    return size;
}

// A bar or caption that holds one line of the font, with a margin of three pixels
// above and below.
int barHeight(const LOGFONTA& font)
{
    return QFontMetrics(detail::qFontOf(font)).height() + 6;
}

int styleMetric(QStyle::PixelMetric metric)
{
    return qApp ? QApplication::style()->pixelMetric(metric) : 0;
}

// What the metrics are made of and can be read cheaply each time: a font set for a
// class of widgets announces nothing until the event loop runs, so those fonts are
// compared rather than watched.
struct DesktopKey {
    const QObject* application = nullptr;
    const QStyle* style = nullptr;
    qreal dotsPerInch = 0;
    unsigned announced = 0;
    QFont smallCaption;
    QFont menu;
    QFont status;
    QFont message;
    QFont iconTitle;

    static DesktopKey current()
    {
        DesktopKey key;
        key.application = qApp;
        key.style = qApp ? QApplication::style() : nullptr;
        key.dotsPerInch = dotsPerInchY();
        key.announced = detail::desktopChanges();
        key.smallCaption = QApplication::font("QMdiSubWindowTitleBar");
        key.menu = QApplication::font("QMenu");
        key.status = QApplication::font("QStatusBar");
        key.message = QApplication::font("QMessageBox");
        key.iconTitle = QApplication::font("QListView");
        return key;
    }

    // Compares every field, so a field added to the key takes part in the cache check without
    // further work.
    bool operator==(const DesktopKey&) const = default;
};

struct DesktopMetrics {
    DesktopKey key;
    NONCLIENTMETRICSA ncm;
    LOGFONTA iconTitle;
};

// The key is read for its fonts and moved into the result last; moved any earlier, those fonts
// would be gone when they are needed.
DesktopMetrics measureDesktop(DesktopKey key)
{
    DesktopMetrics desktop;
    NONCLIENTMETRICSA& ncm = desktop.ncm;
    ncm.cbSize = sizeof(NONCLIENTMETRICSA);
    ncm.iBorderWidth = styleMetric(QStyle::PM_DefaultFrameWidth);
    ncm.iScrollWidth = styleMetric(QStyle::PM_ScrollBarExtent);
    ncm.iScrollHeight = ncm.iScrollWidth;
    ncm.lfCaptionFont = detail::logFontOf(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // The style's title bar may be too low for the caption font, or 0 without an application; the
    // font's own bar height is then the lower limit.
    ncm.iCaptionHeight = std::max(styleMetric(QStyle::PM_TitleBarHeight), barHeight(ncm.lfCaptionFont));
    ncm.iCaptionWidth = ncm.iCaptionHeight;
    ncm.lfSmCaptionFont = detail::logFontOf(key.smallCaption);
    ncm.iSmCaptionHeight = barHeight(ncm.lfSmCaptionFont);
    ncm.iSmCaptionWidth = ncm.iSmCaptionHeight;
    ncm.lfMenuFont = detail::logFontOf(key.menu);
    ncm.iMenuHeight = barHeight(ncm.lfMenuFont);
    ncm.iMenuWidth = ncm.iMenuHeight;
    ncm.lfStatusFont = detail::logFontOf(key.status);
    ncm.lfMessageFont = detail::logFontOf(key.message);
    desktop.iconTitle = detail::logFontOf(key.iconTitle);
    desktop.key = std::move(key);
    return desktop;
}

// Made again only when something it is made of has changed: the menus ask for it
// for every entry they measure or draw.
const DesktopMetrics& desktopMetrics()
{
    // The reference handed out is to this one object, which a later call may overwrite, so callers
    // copy what they need at once.
    static std::optional<DesktopMetrics> cached;
    DesktopKey key = DesktopKey::current();
    if (!cached || !(cached->key == key))
        cached = measureDesktop(std::move(key));
    return *cached;
}

NONCLIENTMETRICSA nonClientMetrics()
{
    return desktopMetrics().ncm;
}

std::map<int, HBRUSH>& systemBrushes()
{
    static std::map<int, HBRUSH> brushes;
    return brushes;
}

} // namespace

namespace detail {

LOGFONTA logFontOf(const QFont& font)
{
    LOGFONTA logFont;
    // A negative height means the size of the characters rather than of the cell, so qFontOf gets
    // the same pixel size back without a search.
    logFont.lfHeight = -pixelSizeOf(font);
    logFont.lfWeight = font.weight();
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.lfUnderline = font.underline() ? 1 : 0;
    logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    logFont.lfCharSet = DEFAULT_CHARSET;
    copyFaceName(font.family(), logFont.lfFaceName);
    return logFont;
}

QFont qFontOf(const LOGFONTA& logFont)
{
    // Starts from the application's font, which supplies the family when the face name is empty
    // and the size when lfHeight is 0.
    QFont font = qApp ? QApplication::font() : QFont();
    // strnlen stops at the array's end, so a name that fills it without a closing zero is still
    // read within bounds.
    const QByteArray face(logFont.lfFaceName, static_cast<int>(strnlen(logFont.lfFaceName, LF_FACESIZE)));
    if (!face.isEmpty())
        font.setFamily(text::fromAnsi(face));
    // A height of -12 gives 12 pixels directly, while 20 gives the largest size whose line is at
    // most 20 pixels high.
    if (logFont.lfHeight < 0)
        font.setPixelSize(-logFont.lfHeight);
    else if (logFont.lfHeight > 0)
        font.setPixelSize(pixelSizeForCell(font, logFont.lfHeight));
    else
        font.setPixelSize(pixelSizeOf(font));
    // Weight 0 means no preference and becomes normal; others are held to 1 to 1000, the range
    // QFont accepts.
    const LONG weight = logFont.lfWeight == 0 ? FW_NORMAL : std::clamp<LONG>(logFont.lfWeight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    return font;
}

// An index not listed gives nullopt rather than a colour, which lets GetSysColorBrush refuse it;
// GetSysColor returns 0 for it, the same number as black.
std::optional<QColor> systemColour(int index)
{
    const QPalette palette = QGuiApplication::palette();
    const QPalette menu = QApplication::palette("QMenu");
    switch (index) {
    case COLOR_MENU:
        return menu.color(QPalette::Active, QPalette::Window);
    case COLOR_MENUTEXT:
        return menu.color(QPalette::Active, QPalette::WindowText);
    case COLOR_HIGHLIGHT:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case COLOR_BTNFACE:
        return palette.color(QPalette::Active, QPalette::Button);
    case COLOR_GRAYTEXT:
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case COLOR_3DHILIGHT:
        return bevelColour(Bevel::Highlight);
    default:
        return std::nullopt;
    }
}

QColor bevelColour(Bevel bevel)
{
    const QPalette palette = QGuiApplication::palette();
    switch (bevel) {
    case Bevel::Highlight:
        return palette.color(QPalette::Active, QPalette::Light);
    case Bevel::Light:
        return palette.color(QPalette::Active, QPalette::Midlight);
    case Bevel::Shadow:
        return palette.color(QPalette::Active, QPalette::Dark);
    case Bevel::DarkShadow:
        return palette.color(QPalette::Active, QPalette::Shadow);
    }
    return {};
}

} // namespace detail

int GetSystemMetrics(int index)
{
    // One pixel more than the bar itself: a menu font 15 pixels high gives a bar of 21 and an
    // answer of 22. Any other index gets 0.
    return index == SM_CYMENU ? nonClientMetrics().iMenuHeight + 1 : 0;
}

DWORD GetSysColor(int index)
{
    const std::optional<QColor> colour = detail::systemColour(index);
    return colour ? detail::fromQRgb(colour->rgb()) : 0;
}

HBRUSH GetSysColorBrush(int index)
{
    if (!detail::systemColour(index))
        return 0;
    // A reference into the map, so the assignment below stores the new handle. An index seen for
    // the first time starts at 0, and a handle no longer in the brush table is replaced by a new
    // brush.
    HBRUSH& brush = systemBrushes()[index];
    if (!detail::brushes().contains(brush)) {
        auto object = std::make_shared<detail::Brush>();
        object->kind = detail::Brush::Kind::SystemColour;
        // The brush records the index, not the colour it stands for at this moment.
        object->colourIndex = index;
        object->shared = true;
        brush = detail::brushes().add(object);
    }
    return brush;
}

BOOL SystemParametersInfoA(UINT action, UINT size, void* data, UINT)
{
    if (!data)
        return FALSE;
    switch (action) {
    case SPI_GETNONCLIENTMETRICS: {
        auto* ncm = static_cast<NONCLIENTMETRICSA*>(data);
        // Both the argument and the structure's own cbSize must match, so the caller has to fill
        // in cbSize before the call.
        if (size != sizeof(NONCLIENTMETRICSA) || ncm->cbSize != sizeof(NONCLIENTMETRICSA))
            return FALSE;
        *ncm = nonClientMetrics();
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        if (size != 0 && size != sizeof(LOGFONTA))
            return FALSE;
        *static_cast<LOGFONTA*>(data) = desktopMetrics().iconTitle;
        return TRUE;
    case SPI_GETWORKAREA: {
        const QScreen* s = screen();
        if (!s)
            return FALSE;
        // Right and bottom are computed from the width and height because QRect::right() is one
        // less: an area 1920 wide from 0 must end at 1920, not 1919.
        const QRect area = s->availableGeometry();
        *static_cast<RECT*>(data) = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// There are 1440 twips to the inch, so 96 dots per inch give 15 twips per pixel.
double screenTwipsPerPixelX()
{
    const QScreen* s = screen();
    return 1440.0 / (s ? s->logicalDotsPerInchX() : 96.0);
}

double screenTwipsPerPixelY()
{
    return 1440.0 / dotsPerInchY();
}

} // namespace win32
