#pragma once

#include <QFrame>

#include <functional>

namespace vcl {

// One panel of a status bar: a sunken frame with a text, or drawn by its owner.
class StatusPanel : public QFrame {
    Q_OBJECT
public:
    using DrawHandler = std::function<void(QPainter&, const QRect&)>;

    explicit StatusPanel(int width, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                         QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // Owner-drawn: the handler paints the panel's inner rectangle instead of the text.
    void setDrawHandler(DrawHandler handler);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Qt::Alignment alignment_;
    DrawHandler draw_;
};

} // namespace vcl
