/*
 * Paints a picture in a plain widget and turns its mouse input into MouseMove and Click. The
 * setters store their values in the control and ask for a repaint, and paintEvent reads them back
 * from there. A press only makes sure that its position has been reported; the click itself comes
 * with the release.
 */
#include "platform/forms/ImageControl.h"

#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"

#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace forms {

class ImageWidget : public QWidget {
public:
    ImageWidget(Image* image, QWidget* parent)
        : QWidget(parent)
        , image_(image)
    {
        // Without tracking, Qt reports moves only while a button is held, so hovering would raise
        // no MouseMove.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int border = image_->border_ ? 1 : 0;
        // With the border, a widget of 100 by 50 leaves 98 by 48 from (1, 1).
        const QRect inside = rect().adjusted(border, border, -border, -border);
        if (!image_->shown_.isNull()) {
            if (image_->stretch_)
                painter.drawImage(inside, image_->shown_);
            else
                painter.drawImage(inside.topLeft(), image_->shown_);
        }
        if (border) {
            painter.setPen(Qt::black);
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the
            // right and bottom edges need the -1 to stay visible.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override { moved(event); }

    // A click uses the position of the last move: a press where no move was reported
    // reports one first.
    void mousePressEvent(QMouseEvent* event) override
    {
        // Before the first move lastMove_ is empty and equals no point, so that press reports too.
        if (lastMove_ != event->position().toPoint())
            moved(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt sends the release to the widget that was pressed, even when the pointer has left it;
        // that is no click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            dispatch([this] { image_->Click(); });
    }

private:
    void moved(QMouseEvent* event)
    {
        const QPoint at = event->position().toPoint();
        lastMove_ = at;
        const auto x = static_cast<float>(toTwipsX(at.x()));
        const auto y = static_cast<float>(toTwipsY(at.y()));
        const int button = event->buttons() & Qt::LeftButton ? vbLeftButton : 0;
        dispatch([=, this] { image_->MouseMove(button, 0, x, y); });
    }

    Image* image_;
    std::optional<QPoint> lastMove_;
};

Image::Image(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new ImageWidget(this, container.containerWidget()))
{
}

void Image::setPicture(const StdPicture& picture)
{
    picture_ = picture;
    shown_ = picture.image();
    // Without stretching the control takes the picture's size.
    if (!stretch_ && !shown_.isNull()) {
        // One pixel on either side: a 32 by 32 picture makes the control 34 by 34.
        const int border = border_ ? 2 : 0;
        takeSize(shown_.width() + border, shown_.height() + border);
    }
    widget()->update();
}

void Image::setStretch(bool stretch)
{
    stretch_ = stretch;
    widget()->update();
}

void Image::setBorderStyle(int style)
{
    border_ = style != 0;
    widget()->update();
}

} // namespace forms
