#pragma once

#include <QColor>
#include <QFrame>

namespace vcl {

// A raised panel with a centred caption, filled with its colour; a click on it with
// the left button emits clicked().
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    QColor color_;
    QColor fontColor_;
};

} // namespace vcl
