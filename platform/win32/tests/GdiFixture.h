#pragma once

// What the GDI tests share: a display depth forced for one test, a palette whose
// shades are pure colours (exact at every depth), and drawing surfaces over a memory
// bitmap or over a window's back buffer.

#include "platform/win32/Gdi.h"
#include "platform/win32/ImageList.h"
#include "platform/win32/tests/TestHostWindow.h"

#include <QApplication>
#include <QPalette>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace win32::testing {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);
constexpr COLORREF cyan = RGB(0, 255, 255);
constexpr COLORREF magenta = RGB(255, 0, 255);

// Nested settings unwind in reverse: 16 inside 32 puts 32 back when the inner one ends.
class DepthSetting {
public:
    // The old value is read in the initialiser list, before the body overwrites the variable.
    explicit DepthSetting(int depth)
        : previous_(qEnvironmentVariableIsSet("WIN32_DISPLAY_DEPTH") ? std::optional(qgetenv("WIN32_DISPLAY_DEPTH"))
                                                                     : std::nullopt)
    {
        qputenv("WIN32_DISPLAY_DEPTH", QByteArray::number(depth));
    }
    ~DepthSetting()
    {
        // A variable that was unset is removed again, not left behind as an empty one.
        if (previous_)
            qputenv("WIN32_DISPLAY_DEPTH", *previous_);
        else
            qunsetenv("WIN32_DISPLAY_DEPTH");
    }

private:
    std::optional<QByteArray> previous_;
};

// A colour as GetPixel reads it back at the depth: at 16 bits each field keeps its top
// 5, 6 and 5 bits (white reads 248, 252, 248); the colours above are exact elsewhere.
inline COLORREF asRead(int depth, COLORREF colour)
{
    return depth == 16 ? colour & RGB(0xF8, 0xFC, 0xF8) : colour;
}

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels go over one by
// one: red is 0x0000FF here and 0xFF0000 in Qt.
inline QColor qColour(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The shades DrawEdge and DrawStateA use, and the system colours, as pure colours.
class PureColourPalette {
public:
    static constexpr COLORREF highlight = red; // QPalette::Light, COLOR_3DHILIGHT
    static constexpr COLORREF light = green;   // QPalette::Midlight
    static constexpr COLORREF shadow = blue;   // QPalette::Dark
    static constexpr COLORREF darkShadow = yellow; // QPalette::Shadow
    static constexpr COLORREF face = cyan;     // QPalette::Button, COLOR_BTNFACE

    PureColourPalette()
        : saved_(QApplication::palette())
    {
        // Starting from the saved palette leaves the roles not set below as they were.
        QPalette palette = saved_;
        palette.setColor(QPalette::Light, qColour(highlight));
        palette.setColor(QPalette::Midlight, qColour(light));
        palette.setColor(QPalette::Dark, qColour(shadow));
        palette.setColor(QPalette::Shadow, qColour(darkShadow));
        palette.setColor(QPalette::Button, qColour(face));
        // Black is also what Surface fills with, so untouched background reads the same in both.
        palette.setColor(QPalette::Window, qColour(black));
        QApplication::setPalette(palette);
    }
    ~PureColourPalette() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

enum class Backend { Memory, Window };

inline std::string backendName(Backend backend)
{
    return backend == Backend::Memory ? "memory" : "window";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Backend.
inline void PrintTo(Backend backend, std::ostream* out)
{
    *out << backendName(backend);
}

// A DC over width x height pixels at the display depth, filled with black.
class Surface {
public:
    Surface(Backend backend, int width, int height)
    {
        if (backend == Backend::Memory) {
            dc_ = CreateCompatibleDC(0);
            bitmap_ = CreateCompatibleBitmap(dc_, width, height);
            // Kept because a bitmap cannot be deleted while a DC holds it.
            previous_ = SelectObject(dc_, bitmap_);
        } else {
            // Here the DC and the bitmap are borrowed from the window, and host_ keeps them alive.
            host_ = std::make_unique<TestHostWindow>(nullptr);
            host_->resize(width, height);
            dc_ = windowDC(host_->hwnd());
            bitmap_ = windowBitmap(host_->hwnd());
        }
        fill(RECT{0, 0, width, height}, black);
    }
    ~Surface()
    {
        if (host_)
            return;
        // The order matters: the bitmap leaves the DC first, or DeleteObject would refuse it.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would release the same handles a second time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

    void fill(const RECT& rect, COLORREF colour) const
    {
        const HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc_, &rect, brush);
        DeleteObject(brush);
    }

private:
    // Null for the memory back end, which is how the destructor knows what it owns.
    std::unique_ptr<TestHostWindow> host_;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
};

// A bitmap at the display depth drawn from rows of colours.
inline HBITMAP bitmapOf(const std::vector<std::vector<COLORREF>>& rows)
{
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter. {{red, green}} gives a 2 x 1 bitmap, which the caller deletes.
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qColour(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]).rgb());
    return createBitmapFromImage(image);
}

} // namespace win32::testing
