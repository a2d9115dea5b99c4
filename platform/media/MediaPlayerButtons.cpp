/*
 * Builds a row of three tool buttons and connects each click to the matching call on a player
 * owned elsewhere. The buttons keep no state of their own; the player decides whether a click has
 * an effect.
 */
#include "platform/media/MediaPlayerButtons.h"

#include "platform/media/MediaPlayer.h"
#include "platform/vcl/Application.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace media {

// The player is held by reference and must outlive this widget.
MediaPlayerButtons::MediaPlayerButtons(MediaPlayer& player, QWidget* parent)
    : QWidget(parent)
    , player_(player)
{
    // The layout must be installed before the first addButton, which adds to layout().
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    play_ = addButton(tr("Play"), QStyle::SP_MediaPlay);
    pause_ = addButton(tr("Pause"), QStyle::SP_MediaPause);
    stop_ = addButton(tr("Stop"), QStyle::SP_MediaStop);
    layout->addStretch();
    // The guard wrapper keeps an exception from play() out of Qt's signal delivery.
    connect(play_, &QToolButton::clicked, this, vcl::guard([this] { player_.play(); }));
    connect(pause_, &QToolButton::clicked, this, vcl::guard([this] { player_.pause(); }));
    connect(stop_, &QToolButton::clicked, this, vcl::guard([this] { player_.stop(); }));
}

QToolButton* MediaPlayerButtons::addButton(const QString& name, int icon)
{
    auto* button = new QToolButton(this);
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setAutoRaise(false);
    layout()->addWidget(button);
    return button;
}

} // namespace media
