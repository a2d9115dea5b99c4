// The larger pictures: the splash banner and the pictures of the About, Safe
// scheme and Flash on select dialogs. The phone screens on them are the previews
// composed with the blue scheme, so they show what the program shows.
#include "assets/TavikCompose.h"
#include "assets/TavikDrawing.h"
#include "assets/tavikAssets.h"

#include <QPainter>
#include <QPainterPath>

namespace assets::tavik {
namespace {

constexpr QRgb Navy = 0xFF102070;

QImage composedPreview(int preview)
{
    const std::vector<QImage> layers = drawPreviewLayers(preview);
    return composePreview(preview, layers, blueScheme());
}

// A phone's front with a preview on its screen; (x, y) is the body's top left.
// Returns the body's size.
QSize drawPhone(QPainter& p, int x, int y, int preview, bool keypad)
{
    const int width = PreviewWidth + 20;
    const int height = keypad ? 196 : PreviewHeight + 34;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 32, 40), 2));
    p.setBrush(QColor(64, 70, 86));
    p.drawRoundedRect(QRectF(x + 1, y + 1, width - 2, height - 2), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 54));
    p.drawRoundedRect(QRectF(x + 6, y + 12, width - 12, PreviewHeight + 8), 3, 3);
    p.setBrush(QColor(150, 156, 170));
    p.drawRoundedRect(QRectF(x + width / 2.0 - 10, y + 5, 20, 3), 1.5, 1.5);
    if (keypad) {
        p.setBrush(QColor(200, 204, 214));
        const int top = y + PreviewHeight + 30;
        p.drawRoundedRect(QRectF(x + 14, top, 26, 9), 4, 4);
        p.drawRoundedRect(QRectF(x + width - 40, top, 26, 9), 4, 4);
        p.drawEllipse(QRectF(x + width / 2.0 - 9, top - 4, 18, 18));
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column)
                p.drawRoundedRect(QRectF(x + 16 + column * 31, top + 22 + row * 15, 26, 10), 4, 4);
    }
    p.restore();
    p.drawImage(x + 10, y + 16, composedPreview(preview));
    return QSize(width, height);
}

void pixelText(QImage& image, int x, int y, std::string_view text, QRgb colour, int scale,
               const PixelFont& font = smallFont())
{
    Canvas canvas(image, colour);
    canvas.text(x, y, text, font, scale);
    image = canvas.image;
}

// The splash banner: the program's name and purpose beside the phone's icon menu.
QImage splash()
{
    QImage image(380, 124, QImage::Format_RGB32);
    image.fill(White);
    pixelText(image, 12, 14, "Tavik", Navy, 6);
    pixelText(image, 14, 66, "Colour Scheme Editor", qRgb(60, 60, 60), 2);
    pixelText(image, 14, 90, "for the Orvalin Y44", qRgb(110, 110, 110), 1);
    {
        QPainter p(&image);
        const QRgb swatches[] = {qRgb(0, 0, 192), qRgb(224, 0, 0), qRgb(0, 192, 0)};
        for (int i = 0; i < 3; ++i)
            p.fillRect(14 + i * 16, 106, 12, 6, QColor(swatches[i]));
        drawPhone(p, 380 - 8 - (PreviewWidth + 20), 5, 1, false);
    }
    return image;
}

// The phone the program serves, on its standby screen.
QImage aboutPhone()
{
    QImage image = transparentImage(PreviewWidth + 20, 196);
    QPainter p(&image);
    drawPhone(p, 0, 0, 0, true);
    return image;
}

// A shield with a tick: the safe scheme keeps the screen readable.
QImage secureShield()
{
    QImage image = transparentImage(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(24, 3);
    shield.cubicTo(31, 8, 37, 9, 43, 9);
    shield.cubicTo(43, 26, 37, 38, 24, 45);
    shield.cubicTo(11, 38, 5, 26, 5, 9);
    shield.cubicTo(11, 9, 17, 8, 24, 3);
    QLinearGradient fill(0, 3, 0, 45);
    fill.setColorAt(0, QColor(70, 120, 230));
    fill.setColorAt(1, QColor(10, 40, 140));
    p.setPen(QPen(QColor(10, 20, 70), 2));
    p.setBrush(fill);
    p.drawPath(shield);
    p.setPen(QPen(QColor(255, 255, 255), 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(15, 24), QPointF(22, 31), QPointF(34, 17)}));
    return image;
}

// A lightning bolt over a processor: the flash costs a slow computer time.
QImage flashBolt()
{
    QImage image = transparentImage(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    for (int i = 0; i < 5; ++i) {
        const double at = 12 + i * 6;
        p.drawLine(QPointF(at, 4), QPointF(at, 44));
        p.drawLine(QPointF(4, at), QPointF(44, at));
    }
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(QColor(60, 64, 72));
    p.drawRoundedRect(QRectF(9, 9, 30, 30), 3, 3);
    QPainterPath bolt;
    bolt.moveTo(28, 2);
    bolt.lineTo(14, 26);
    bolt.lineTo(23, 26);
    bolt.lineTo(18, 46);
    bolt.lineTo(35, 19);
    bolt.lineTo(26, 19);
    bolt.lineTo(32, 2);
    bolt.closeSubpath();
    p.setPen(QPen(QColor(120, 70, 0), 1.5));
    p.setBrush(QColor(255, 212, 0));
    p.drawPath(bolt);
    return image;
}

} // namespace

void drawPictures(Output& out)
{
    addResource(out, SplashPath, splash());
    addResource(out, AboutPicture1Path, programIcon());
    addResource(out, AboutPicture2Path, aboutPhone());
    addResource(out, SecurePicture1Path, secureShield());
    addResource(out, FlashPicture1Path, flashBolt());
}

} // namespace assets::tavik
