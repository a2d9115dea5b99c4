#pragma once

#include <QWidget>

class QToolButton;

namespace media {

class MediaPlayer;

// The player's Play, Pause and Stop buttons, always shown and enabled; a failure goes to
// the default error box.
class MediaPlayerButtons : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayerButtons(MediaPlayer& player, QWidget* parent = nullptr);

    QToolButton* playButton() const { return play_; }
    QToolButton* pauseButton() const { return pause_; }
    QToolButton* stopButton() const { return stop_; }

private:
    QToolButton* addButton(const QString& name, int icon);

    MediaPlayer& player_;
    QToolButton* play_ = nullptr;
    QToolButton* pause_ = nullptr;
    QToolButton* stop_ = nullptr;
};

} // namespace media
