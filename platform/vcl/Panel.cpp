/*
 * Fills the area inside the frame, centres the caption on it, and turns a left-button release
 * within the widget's bounds into clicked(); the colour setters store a value and schedule a
 * repaint.
 */
#include "platform/vcl/Panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace vcl {

Panel::Panel(const QString& caption, QWidget* parent)
    : QFrame(parent)
    , caption_(caption)
    , color_(palette().color(QPalette::Button))
    , fontColor_(palette().color(QPalette::ButtonText))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void Panel::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void Panel::setFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void Panel::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QFrame::paintEvent() opens its own on the same
        // widget.
        QPainter painter(this);
        painter.fillRect(contentsRect(), color_);
        painter.setPen(fontColor_);
        painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
    }
    QFrame::paintEvent(event);
}

void Panel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace vcl
