/*
 * Keeps a line's ends in twips and converts them to pixels both to place the widget and to paint
 * it. setPoints makes the widget the bounding box of the ends, and paintEvent shifts them from
 * container to widget coordinates.
 */
#include "platform/forms/Line.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace forms {

class LineWidget : public QWidget {
public:
    LineWidget(Line* line, QWidget* parent)
        : QWidget(parent)
        , line_(line)
    {
        // Otherwise the whole bounding box would take clicks, not just the stroke.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The widget spans the two ends, both of which are drawn.
    void paintEvent(QPaintEvent*) override
    {
        const QPoint origin = pos();
        const QPoint from(toPixelsX(line_->x1_), toPixelsY(line_->y1_));
        const QPoint to(toPixelsX(line_->x2_), toPixelsY(line_->y2_));
        QPainter painter(this);
        painter.setPen(QPen(qColorOf(line_->borderColor_), 0));
        // Ends that differ in twips can still share a pixel.
        if (from == to)
            painter.drawPoint(from - origin);
        else
            painter.drawLine(from - origin, to - origin);
    }

private:
    Line* line_;
};

Line::Line(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new LineWidget(this, container.containerWidget()))
{
}

void Line::setPoints(double x1, double y1, double x2, double y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    const int left = std::min(toPixelsX(x1), toPixelsX(x2));
    const int top = std::min(toPixelsY(y1), toPixelsY(y2));
    // Both end pixels count: x from 10 to 14 is 5 wide, and a horizontal line is 1 high.
    setPixelGeometry(left, top, std::abs(toPixelsX(x2) - toPixelsX(x1)) + 1, std::abs(toPixelsY(y2) - toPixelsY(y1)) + 1);
    // Flipping a diagonal can leave the geometry unchanged, so the repaint is requested
    // explicitly.
    widget()->update();
}

void Line::setBorderColor(long colour)
{
    borderColor_ = colour;
    widget()->update();
}

} // namespace forms
