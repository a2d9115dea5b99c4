/*
 * Implements a picture box as a QFrame that draws the border and a PictureCanvas inside it that
 * carries the emulated window. Drawing goes into that window's persistent bitmap through hDC(),
 * and the canvas copies the bitmap to the screen when Qt asks for a paint. Changes of colour or
 * picture pass through Cls(), which rebuilds the bitmap with fillBackground() and then schedules a
 * repaint. Mouse events travel the other way: the canvas translates buttons and modifiers, and the
 * box converts positions to its scale and raises its events through dispatch().
 */
#include "platform/forms/PictureBox.h"

#include "platform/forms/Program.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/Window.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace forms {

// The inside of the box: the window with the persistent image.
class PictureCanvas : public QWidget {
public:
    PictureCanvas(PictureBox* box, QWidget* parent)
        : QWidget(parent)
        , box_(box)
    {
        // Without tracking, Qt would deliver moves only while a button is held down.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        win32::paintWindow(box_->hwnd_, painter, event->rect());
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        box_->mouseMoved(event->position().toPoint(), buttonsOf(event->buttons()), shiftOf(event->modifiers()));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint position = event->position().toPoint();
        // lastMove_ is empty until the first move, and an empty optional differs from every
        // position, so a press with no move before it is reported as a move too.
        if (box_->lastMove_ != position)
            box_->mouseMoved(position, buttonsOf(event->buttons()), shiftOf(event->modifiers()));
        if (event->button() == Qt::LeftButton)
            pressed_ = true;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A click needs the left button pressed and released in the canvas; dragging out before
        // the release cancels it. button() names the button just released, which buttons() no
        // longer contains.
        const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click)
            box_->clicked();
    }

private:
    static int buttonsOf(Qt::MouseButtons buttons)
    {
        return (buttons & Qt::LeftButton ? vbLeftButton : 0) | (buttons & Qt::RightButton ? vbRightButton : 0)
            | (buttons & Qt::MiddleButton ? vbMiddleButton : 0);
    }

    static int shiftOf(Qt::KeyboardModifiers modifiers)
    {
        return (modifiers & Qt::ShiftModifier ? vbShiftMask : 0) | (modifiers & Qt::ControlModifier ? vbCtrlMask : 0)
            | (modifiers & Qt::AltModifier ? vbAltMask : 0);
    }

    PictureBox* box_;
    bool pressed_ = false;
};

namespace {

QFrame* frameOf(const Control& control)
{
    return static_cast<QFrame*>(control.widget());
}

} // namespace

PictureBox::PictureBox(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new QFrame(container.containerWidget()))
    , backColor_(static_cast<long>(win32::GetSysColor(win32::COLOR_BTNFACE)))
{
    // The order matters: the window is made on the canvas, setBorderStyle() gives the canvas its
    // place, and fillBackground() draws through hDC(), which needs hwnd_.
    canvas_ = new PictureCanvas(this, widget());
    hwnd_ = win32::createWindow(canvas_, [](win32::HWND hwnd, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam) {
        return win32::DefWindowProcA(hwnd, message, wParam, lParam);
    });
    setBorderStyle(1);
    fillBackground();
}

void PictureBox::setBorderStyle(int style)
{
    QFrame* frame = frameOf(*this);
    if (style == 0) {
        frame->setFrameStyle(QFrame::NoFrame);
    } else {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(2);
    }
    // The border width changes the room inside: with the two-pixel border a frame 100 pixels wide
    // leaves a canvas of 96, without it 100.
    canvas_->setGeometry(frame->contentsRect());
}

void PictureBox::setPixelGeometry(int left, int top, int width, int height)
{
    Control::setPixelGeometry(left, top, width, height);
    // Set here rather than by a layout, so a box that is never shown has its size too.
    canvas_->setGeometry(frameOf(*this)->contentsRect());
}

void PictureBox::setBackColor(long colour)
{
    backColor_ = colour;
    Cls();
}

void PictureBox::setPicture(const StdPicture& picture)
{
    picture_ = picture;
    Cls();
}

StdPicture PictureBox::Image() const
{
    return StdPicture::ofBitmap(win32::windowBitmap(hwnd_));
}

win32::HDC PictureBox::hDC() const
{
    return win32::windowDC(hwnd_);
}

void PictureBox::Cls()
{
    fillBackground();
    Refresh();
}

void PictureBox::Refresh()
{
    canvas_->update();
}

long PictureBox::Point(double x, double y) const
{
    // Rounding down keeps positions just outside from landing on pixel 0. At 15 twips per pixel, x
    // = 44 gives 2.93 and so pixel 2, while x = -1 gives -0.07 and so -1, which is refused; a
    // plain cast would make it 0.
    const int px = static_cast<int>(std::floor(ScaleX(x, ScaleMode(), vbPixels)));
    const int py = static_cast<int>(std::floor(ScaleY(y, ScaleMode(), vbPixels)));
    if (px < 0 || py < 0 || px >= canvas_->width() || py >= canvas_->height())
        raiseError(errInvalidProcedureCall);
    return static_cast<long>(win32::GetPixel(hDC(), px, py));
}

double PictureBox::ScaleWidth() const
{
    return fromPixelsX(canvas_->width());
}

double PictureBox::ScaleHeight() const
{
    return fromPixelsY(canvas_->height());
}

QWidget* PictureBox::containerWidget() const
{
    return canvas_;
}

void PictureBox::fillBackground()
{
    // The palette is replaced only when the colour differs, so an ordinary Cls() leaves it alone.
    if (canvas_->palette().color(QPalette::Window) != qColorOf(backColor_)) {
        QPalette palette = canvas_->palette();
        palette.setColor(QPalette::Window, qColorOf(backColor_));
        canvas_->setPalette(palette);
    }
    const win32::HDC dc = hDC();
    const QImage background = picture_.image();
    // A canvas without any size counts as one pixel, so the rectangle to fill is never empty.
    const int width = std::max(1, canvas_->width());
    const int height = std::max(1, canvas_->height());
    const bool opaque = !background.isNull() && !background.hasAlphaChannel();
    // The fill is skipped only when an opaque picture covers the whole inside. For an inside of
    // 100 by 80, a picture of 120 by 80 needs no fill, but one of 120 by 60 leaves 20 rows that
    // would keep their old drawing.
    if (!opaque || background.width() < width || background.height() < height) {
        const win32::RECT all{0, 0, width, height};
        const win32::HBRUSH brush = win32::CreateSolidBrush(static_cast<win32::COLORREF>(backColor_));
        win32::FillRect(dc, &all, brush);
        win32::DeleteObject(brush);
    }
    if (background.isNull())
        return;
    // An opaque picture comes from its own bitmap at the display depth, made once:
    // the previews load a layer into their work picture for every layer they draw.
    if (opaque && copyBitmap(dc, picture_.Handle(), background.size()))
        return;
    // The picture over the back colour, so its transparent parts show the colour.
    QImage composed(background.size(), QImage::Format_RGB32);
    composed.fill(qColorOf(backColor_));
    // The temporary painter is destroyed at the end of this statement, so composed is finished
    // before the bitmap is made from it.
    QPainter(&composed).drawImage(0, 0, background);
    const win32::HBITMAP bitmap = win32::createBitmapFromImage(composed);
    copyBitmap(dc, bitmap, composed.size());
    win32::DeleteObject(bitmap);
}

// False when the bitmap cannot be selected for copying (a window's own).
bool PictureBox::copyBitmap(win32::HDC dc, win32::HBITMAP bitmap, QSize size)
{
    const win32::HDC source = win32::CreateCompatibleDC(dc);
    const win32::HGDIOBJ previous = win32::SelectObject(source, bitmap);
    if (previous != 0) {
        win32::BitBlt(dc, 0, 0, size.width(), size.height(), source, 0, 0, win32::SRCCOPY);
        // The bitmap must be out of the DC before the DC is deleted: the caller deletes it next or
        // keeps it for later copies.
        win32::SelectObject(source, previous);
    }
    win32::DeleteDC(source);
    return previous != 0;
}

void PictureBox::mouseMoved(QPoint position, int button, int shift)
{
    // Kept in pixels, so the comparison at the next press does not depend on ScaleMode.
    lastMove_ = position;
    const auto x = static_cast<float>(fromPixelsX(position.x()));
    const auto y = static_cast<float>(fromPixelsY(position.y()));
    dispatch([=, this] { MouseMove(button, shift, x, y); });
}

void PictureBox::clicked()
{
    dispatch([this] { Click(); });
}

} // namespace forms
