// Lumarq's pictures: the two check-box glyphs of the colour table, the window icon
// and the preview's layers.
#include "assets/Generator.h"

#include <QDir>
#include <QPainter>

namespace assets {
namespace {

QImage checkBox(bool ticked)
{
    QImage image(12, 12, QImage::Format_RGB888);
    image.fill(QColor(255, 255, 255));
    QPainter p(&image);
    // A sunken 12 x 12 box: dark grey outer edge, black inner edge on top and left.
    p.fillRect(0, 0, 12, 1, QColor(128, 128, 128));
    p.fillRect(0, 0, 1, 12, QColor(128, 128, 128));
    p.fillRect(1, 1, 10, 1, QColor(0, 0, 0));
    p.fillRect(1, 1, 1, 10, QColor(0, 0, 0));
    p.fillRect(11, 0, 1, 12, QColor(255, 255, 255));
    p.fillRect(0, 11, 12, 1, QColor(255, 255, 255));
    p.fillRect(10, 1, 1, 10, QColor(212, 208, 200));
    p.fillRect(1, 10, 10, 1, QColor(212, 208, 200));
    if (ticked) {
        // The classic seven-pixel tick, three pixels thick.
        static const int tick[][2] = {{3, 5}, {4, 6}, {5, 7}, {6, 6}, {7, 5}, {8, 4}, {9, 3}};
        for (const auto& point : tick)
            p.fillRect(point[0], point[1], 1, 3, QColor(0, 0, 0));
    }
    return image;
}

// Drawn on a 32-pixel grid, scaled to the size.
QImage windowIcon(int size = 32)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // A phone with a coloured screen and a palette of three swatches.
    p.setPen(QPen(QColor(40, 40, 48), 1.5));
    p.setBrush(QColor(70, 74, 86));
    p.drawRoundedRect(QRectF(7.5, 1.5, 17, 29), 3, 3);
    p.setPen(Qt::NoPen);
    QLinearGradient screen(0, 5, 0, 19);
    screen.setColorAt(0, QColor(0, 84, 128));
    screen.setColorAt(1, QColor(32, 160, 192));
    p.setBrush(screen);
    p.drawRect(QRectF(10, 5, 12, 15));
    const QColor swatches[] = {QColor(224, 160, 0), QColor(160, 0, 0), QColor(248, 252, 248)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(swatches[i]);
        p.drawRect(QRectF(10 + i * 4, 22, 3, 3));
    }
    p.setBrush(QColor(200, 200, 208));
    p.drawRect(QRectF(12, 27, 8, 1.5));
    return image;
}

} // namespace

void drawLumarq(Output& out)
{
    QDir(out.folder).mkpath(QStringLiteral("bitmaps"));
    out.addBitmap(QStringLiteral("bitmaps/INT_CHECKED"), checkBox(true));
    out.addBitmap(QStringLiteral("bitmaps/INT_UNCHECKED"), checkBox(false));
    out.addBitmap(QStringLiteral("icon"), windowIcon());
    out.addDesktopIcons(QStringLiteral("lumarq"), [](int size) { return windowIcon(size); });
    drawLumarqScenes(out);
}

} // namespace assets
