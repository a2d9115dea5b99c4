/*
 * Keeps a picture in memory and copies the exposed part to the screen on each paint; also loads
 * picture files in a format the caller names.
 */
#include "platform/vcl/Image.h"

#include "platform/text/Failure.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>

namespace vcl {

Image::Image(int width, int height, QWidget* parent)
    : QWidget(parent)
    , picture_(width, height, QImage::Format_RGB32)
{
    // A new QImage has undefined pixels until it is filled.
    picture_.fill(Qt::white);
    setFixedSize(width, height);
    // Tells Qt not to clear the background first, which holds because the picture has no alpha and
    // covers the whole fixed-size widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Image::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

QImage loadPicture(const QString& path, const QByteArray& format)
{
    QImageReader reader(path, format);
    // Keeps the reader to the given format; by default it may pick another one from the file's
    // content.
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw text::Failure(QStringLiteral("The picture \"%1\" cannot be read as %2: %3")
                                .arg(path, QString::fromLatin1(format.toUpper()), reader.errorString()));
    return image;
}

} // namespace vcl
