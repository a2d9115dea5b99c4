/*
 * Drives the buttons as real widgets: one test renders their icons and compares the pixels, the
 * other sends mouse clicks and reads the effect from the player's mode(). The buttons object is
 * built on a player, so the player is made first and outlives it. The click test plays a tone that
 * it writes to a temporary folder.
 */
#include "SoundFiles.h"

#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MediaPlayerButtons.h"

#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using media::MediaPlayer;
using Mode = MediaPlayer::Mode;

// Each button shows a picture of its own, in the disabled look too.
TEST(MediaPlayerButtons, EachButtonHasItsOwnPicture)
{
    MediaPlayer player;
    media::MediaPlayerButtons buttons(player);
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        // Starts anew for each mode, so the three buttons are compared within one look, not the
        // normal look with the disabled one.
        QList<QImage> pictures;
        for (QToolButton* button : {buttons.playButton(), buttons.pauseButton(), buttons.stopButton()}) {
            const QImage picture = button->icon().pixmap(QSize(16, 16), mode).toImage();
            ASSERT_EQ(picture.size(), QSize(16, 16));
            int drawn = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    drawn += qAlpha(picture.pixel(x, y)) > 128;
            // More than 30 of the 256 pixels must be over half opaque, so a blank or barely
            // visible icon fails.
            EXPECT_GT(drawn, 30);
            EXPECT_FALSE(pictures.contains(picture));
            pictures << picture;
        }
    }
}

TEST(MediaPlayerButtons, PlayPauseAndStopActOnThePlayer)
{
    QTemporaryDir dir;
    mediatest::writeWav(dir.filePath("tone.wav"));
    dialogs::ScriptedDialogHost host;
    MediaPlayer player;
    media::MediaPlayerButtons buttons(player);
    // Without this isVisible() would be false below.
    buttons.show();
    for (QToolButton* button : {buttons.playButton(), buttons.pauseButton(), buttons.stopButton()}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
    }

    // Nothing open: nothing happens, and nothing is reported.
    QTest::mouseClick(buttons.playButton(), Qt::LeftButton);
    EXPECT_EQ(player.mode(), Mode::NotOpen);

    player.setFileName(dir.filePath("tone.wav"));
    player.open();
    QTest::mouseClick(buttons.playButton(), Qt::LeftButton);
    EXPECT_EQ(player.mode(), Mode::Playing);
    QTest::mouseClick(buttons.pauseButton(), Qt::LeftButton);
    EXPECT_EQ(player.mode(), Mode::Paused);
    QTest::mouseClick(buttons.stopButton(), Qt::LeftButton);
    EXPECT_EQ(player.mode(), Mode::Stopped);
    // Covers the whole test: neither the click with nothing open nor the later ones asked for a
    // dialog.
    EXPECT_TRUE(host.requests().empty());
}

} // namespace
