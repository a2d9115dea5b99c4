#pragma once

// Picture boxes. Each holds a persistent image at the display depth (16, 24 or 32
// bits per pixel) the size of its inside: every drawing goes into it, through the
// box's methods or through the GDI calls with hDC and Image.Handle, and the box
// repaints from it. Drawing through hDC shows once the program calls Refresh; the
// box's own methods (Cls, a new Picture, BackColor) repaint by themselves.
//
// Picture is the background picture: setting it draws it into the image over the
// back colour, converted as the display stores it, and Cls returns the image to it.
// Positions (MouseMove, Point, ScaleWidth) are in the box's ScaleMode, twips unless
// the program sets vbPixels. A click uses the position of the last mouse move: the
// box reports a move to the press position first when the pointer got there without
// one.

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"
#include "platform/win32/Types.h"

namespace forms {

// Mouse buttons and shift keys of mouse events.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

class PictureCanvas;

class PictureBox : public Control, public Container, public Scalable, public Windowed {
public:
    PictureBox(Container& container, QString name, std::optional<int> index = std::nullopt);

    // 0: none; 1: the sunken border of two pixels.
    void setBorderStyle(int style);
    long BackColor() const override { return backColor_; }
    // Also clears the image to the colour and the background picture.
    void setBackColor(long colour) override;
    const StdPicture& Picture() const { return picture_; }
    void setPicture(const StdPicture& picture);
    // The persistent image; its Handle is the box's live bitmap.
    StdPicture Image() const;

    win32::HWND hwnd() const override { return hwnd_; }
    win32::HDC hDC() const;

    void Cls();
    void Refresh();
    // The colour at a position inside the box; error 5 outside it.
    long Point(double x, double y) const;
    double ScaleWidth() const;
    double ScaleHeight() const;

    QWidget* containerWidget() const override;
    Form& containerForm() const override { return Parent(); }

    Event<> Click;
    Event<int, int, float, float> MouseMove; // Button, Shift, X, Y

protected:
    void setPixelGeometry(int left, int top, int width, int height) override;

private:
    friend class PictureCanvas;

    void fillBackground();
    bool copyBitmap(win32::HDC dc, win32::HBITMAP bitmap, QSize size);
    void mouseMoved(QPoint position, int button, int shift);
    void clicked();

    PictureCanvas* canvas_ = nullptr;
    win32::HWND hwnd_ = 0;
    long backColor_;
    StdPicture picture_;
    std::optional<QPoint> lastMove_;
};

} // namespace forms
