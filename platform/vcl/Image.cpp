#include "platform/vcl/Image.h"

#include <QPaintEvent>
#include <QPainter>

namespace vcl {

Image::Image(int width, int height, QWidget* parent)
    : QWidget(parent)
    , picture_(width, height, QImage::Format_RGB32)
{
    picture_.fill(Qt::white);
    setFixedSize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Image::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

} // namespace vcl
