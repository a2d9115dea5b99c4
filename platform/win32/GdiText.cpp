// DrawTextA: lines, mnemonic prefixes, measuring and drawing.

#include "platform/text/CodePage.h"
#include "platform/win32/GdiObjects.h"

#include <QFontMetrics>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <vector>

namespace win32 {
namespace {

// A line as it is shown: the prefix characters taken out, and the positions of the
// characters they underline.
struct ShownLine {
    QString text;
    std::vector<int> underlined;
};

ShownLine withoutPrefixes(const QString& line)
{
    ShownLine shown;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] != u'&') {
            shown.text += line[i];
            continue;
        }
        if (++i >= line.size())
            break; // a lone "&" at the end shows nothing
        if (line[i] != u'&')
            shown.underlined.push_back(static_cast<int>(shown.text.size()));
        shown.text += line[i];
    }
    return shown;
}

std::vector<ShownLine> shownLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    std::vector<ShownLine> lines;
    for (const QString& line : text.split(lineBreak))
        lines.push_back(withoutPrefixes(line));
    return lines;
}

void drawLine(QPainter& painter, const QFontMetrics& metrics, const detail::LineBox& box, const ShownLine& line,
              QPoint topLeft, const detail::DeviceContext& dc)
{
    const QColor ink = detail::toQColor(dc.textColour);
    if (dc.backgroundMode == OPAQUE)
        painter.fillRect(QRect(topLeft, QSize(metrics.horizontalAdvance(line.text), box.height)),
                         detail::toQColor(dc.backgroundColour));
    const int baseline = topLeft.y() + box.ascent;
    painter.setPen(ink);
    painter.drawText(QPoint(topLeft.x(), baseline), line.text);
    const int thickness = std::max(1, metrics.lineWidth());
    const int underline = std::min(baseline + metrics.underlinePos(), topLeft.y() + box.height - thickness);
    for (int position : line.underlined) {
        const int left = topLeft.x() + metrics.horizontalAdvance(line.text.left(position));
        const int width = metrics.horizontalAdvance(line.text.mid(position, 1));
        painter.fillRect(QRect(left, underline, width, thickness), ink);
    }
}

} // namespace

namespace detail {

LineBox lineBoxOf(const QFont& font)
{
    // The accented capitals of the code pages' languages, Western and Central European.
    static const QString capitals = QString::fromUtf8("ÁÂÄÅÉÊÍÎÓÔÖÚÜÝČĎĚŇŘŠŤŮŽŐŰ");
    static QHash<QString, LineBox> boxes;
    const QString key = font.key();
    if (const auto known = boxes.constFind(key); known != boxes.constEnd())
        return *known;
    const QFontMetrics metrics(font);
    const int ascent = std::max(metrics.ascent(), -metrics.boundingRect(capitals).top());
    const LineBox box{ascent, ascent + metrics.descent()};
    boxes.insert(key, box);
    return box;
}

} // namespace detail

using namespace detail;

int DrawTextA(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format)
{
    const DeviceContext* dc = deviceContext(hdc);
    Bitmap* surface = dc ? bitmapOf(*dc) : nullptr;
    if (!surface || !text || !rect)
        return 0;
    const QByteArray bytes = count < 0 ? QByteArray(text) : QByteArray(text, static_cast<int>(strnlen(text, static_cast<size_t>(count))));
    const std::vector<ShownLine> lines = shownLines(text::fromAnsi(bytes));
    const QFont& font = fontOf(*dc);
    const QFontMetrics metrics(font);
    const LineBox box = lineBoxOf(font);
    const int height = static_cast<int>(lines.size()) * box.height;
    if (format & DT_CALCRECT) {
        int width = 0;
        for (const ShownLine& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line.text));
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    if (rect->right <= rect->left || rect->bottom <= rect->top)
        return height;
    const QRect clip = toQRect(*rect);
    SurfacePainter paint(*surface);
    paint.painter().setClipRect(clip);
    paint.painter().setFont(font);
    for (size_t i = 0; i < lines.size(); ++i)
        drawLine(paint.painter(), metrics, box, lines[i],
                 QPoint(rect->left, rect->top + static_cast<int>(i) * box.height), *dc);
    paint.touched(clip);
    return height;
}

} // namespace win32
