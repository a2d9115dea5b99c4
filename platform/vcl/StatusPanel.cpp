/*
 * Draws a sunken frame and inside it either the stored text or whatever the owner's draw handler
 * paints; setting an empty handler brings the text back.
 */
#include "platform/vcl/StatusPanel.h"

#include "platform/vcl/Application.h"

#include <QPainter>

namespace vcl {

StatusPanel::StatusPanel(int width, Qt::Alignment alignment, QWidget* parent)
    : QFrame(parent)
    , alignment_(alignment)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // A width of zero or less leaves the width to the layout.
    if (width > 0)
        setFixedWidth(width);
    setMinimumHeight(fontMetrics().height() + 4);
}

void StatusPanel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

void StatusPanel::setDrawHandler(DrawHandler handler)
{
    draw_ = std::move(handler);
    update();
}

void StatusPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inner = contentsRect();
    if (draw_) {
        // An exception from the handler is dealt with here, not passed on into Qt's event
        // delivery.
        handlePaintExceptions([&] { draw_(painter, inner); });
        return;
    }
    painter.drawText(inner.adjusted(2, 0, -2, 0), static_cast<int>(alignment_), text_);
}

} // namespace vcl
