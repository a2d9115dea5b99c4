/*
 * Clicks the real buttons with simulated mouse events and reads the result from the player's mode.
 * A scripted dialog host stands in for the error box, so a reported failure would show up as a
 * request.
 */
#include "SoundFiles.h"

#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MediaPlayerButtons.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using media::MediaPlayer;
using Mode = MediaPlayer::Mode;

// The same buttons are used before and after a file is opened, as they act on the player's current
// state. With a file open the modes go from Playing to Paused to Stopped.
TEST(MediaPlayerButtons, PlayPauseAndStopActOnThePlayer)
{
    QTemporaryDir dir;
    mediatest::writeWav(dir.filePath("tone.wav"));
    dialogs::ScriptedDialogHost host;
    MediaPlayer player;
    media::MediaPlayerButtons buttons(player);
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
    // Checked last, so it covers the clicks with nothing open as well as those on the open file.
    EXPECT_TRUE(host.requests().empty());
}

} // namespace
