#pragma once

#include <QImage>
#include <QWidget>

namespace vcl {

// A picture box with a persistent picture of its own size: the owner draws on
// picture() and calls update(); a paint only copies the picture to the screen.
class Image : public QWidget {
    Q_OBJECT
public:
    Image(int width, int height, QWidget* parent = nullptr);

    QImage& picture() { return picture_; }
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// Reads a picture file as the given format ("jpeg", "gif"), whatever its content looks
// like; for an animation, its first frame. Raises text::Failure when it does not decode.
QImage loadPicture(const QString& path, const QByteArray& format);

} // namespace vcl
