/*
 * Builds a row of three tool buttons that pass their clicks on to a MediaPlayer. The constructor
 * makes the layout, fills it through addButton and connects each button to one player call. The
 * pictures come from an icon engine that paints a glyph on request in the palette's button text
 * colour. The player is held by reference and must outlive the clicks; its mode is not read back
 * here.
 */
#include "platform/media/MediaPlayerButtons.h"

#include "platform/media/MediaPlayer.h"
#include "platform/vcl/Application.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QToolButton>

#include <algorithm>

namespace media {
namespace {

// Passed to addButton as an int, since the header cannot name a type local to this file.
enum class Glyph { Play, Pause, Stop };

// The buttons' pictures, drawn at whatever size the button asks for: the style's
// standard media icons cost a search of the icon themes at start-up.
class GlyphEngine : public QIconEngine {
public:
    explicit GlyphEngine(Glyph glyph)
        : glyph_(glyph)
    {
    }

    // QIcon calls this when it needs its own copy of the engine, and the caller owns the result.
    QIconEngine* clone() const override { return new GlyphEngine(glyph_); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QApplication::palette();
        // Only the disabled mode gets its own colour; the other modes share the active one.
        const QColor colour = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                            QPalette::ButtonText);
        // A square in the middle, an eighth of the size clear on each side.
        const qreal side = std::min(rect.width(), rect.height()) * 0.75;
        // A 24 by 16 rectangle gives a side of 12, set in by 6 at the left and 2 at the top.
        const QRectF box(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        switch (glyph_) {
        case Glyph::Play: {
            QPainterPath triangle;
            triangle.moveTo(box.left() + side * 0.15, box.top());
            triangle.lineTo(box.right() - side * 0.05, box.center().y());
            triangle.lineTo(box.left() + side * 0.15, box.bottom());
            triangle.closeSubpath();
            painter->drawPath(triangle);
            break;
        }
        case Glyph::Pause:
            // With a side of 20 the bars cover 2 to 8 and 12 to 18, leaving a gap of 4.
            painter->drawRect(QRectF(box.left() + side * 0.1, box.top(), side * 0.3, side));
            painter->drawRect(QRectF(box.right() - side * 0.4, box.top(), side * 0.3, side));
            break;
        case Glyph::Stop:
            painter->drawRect(box.adjusted(side * 0.1, side * 0.1, -side * 0.1, -side * 0.1));
            break;
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // A new pixmap's contents are undefined, and the glyph covers only part of it.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return picture;
    }

private:
    Glyph glyph_;
};

} // namespace

MediaPlayerButtons::MediaPlayerButtons(MediaPlayer& player, QWidget* parent)
    : QWidget(parent)
    , player_(player)
{
    // Passing this installs the layout, which addButton fetches through layout(), so it must exist
    // before the first button.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    play_ = addButton(tr("Play"), static_cast<int>(Glyph::Play));
    pause_ = addButton(tr("Pause"), static_cast<int>(Glyph::Pause));
    stop_ = addButton(tr("Stop"), static_cast<int>(Glyph::Stop));
    layout->addStretch();
    // MediaPlayer::play() can throw, and an exception must not escape from a slot into Qt's event
    // loop, hence the guard.
    connect(play_, &QToolButton::clicked, this, vcl::guard([this] { player_.play(); }));
    connect(pause_, &QToolButton::clicked, this, vcl::guard([this] { player_.pause(); }));
    connect(stop_, &QToolButton::clicked, this, vcl::guard([this] { player_.stop(); }));
}

QToolButton* MediaPlayerButtons::addButton(const QString& name, int icon)
{
    auto* button = new QToolButton(this);
    // The icon takes ownership of the engine.
    button->setIcon(QIcon(new GlyphEngine(static_cast<Glyph>(icon))));
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setAutoRaise(false);
    layout()->addWidget(button);
    return button;
}

} // namespace media
