// DrawTextA: lines, mnemonic prefixes, measuring and drawing.

#include "platform/text/CodePage.h"
#include "platform/win32/GdiObjects.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <vector>

namespace win32 {
namespace {

// A line as it is shown: the prefix characters taken out, and the positions of the
// characters they underline.
struct ShownLine {
    QString text;
    // Indexes into text, not into the original line: "Save &As" gives "Save As" and 5.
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
        // Steps past the "&", so the character after it is taken literally: "A&&B" becomes "A&B"
        // with nothing underlined.
        if (++i >= line.size())
            break; // a lone "&" at the end shows nothing
        // The size before the append is the index the character is about to get.
        if (line[i] != u'&')
            shown.underlined.push_back(static_cast<int>(shown.text.size()));
        shown.text += line[i];
    }
    return shown;
}

// Lines end at CR LF, LF or CR.
std::vector<ShownLine> shownLines(const QString& text)
{
    std::vector<ShownLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.push_back(withoutPrefixes(text.mid(start, i - start)));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(withoutPrefixes(text.mid(start)));
    return lines;
}

// A line's text shaped in a font: its advance and its glyphs, placed from the left
// end of its baseline. Shaping is most of what measuring and drawing a line costs,
// and menus draw the same few captions in the same fonts each time they open.
struct ShapedText {
    int width = 0;
    QList<QGlyphRun> glyphs;
};

ShapedText shapedText(const QFont& font, const QString& text)
{
    struct Shaped {
        QFont font;
        ShapedText text;
    };
    // Never destroyed, as its fonts and glyphs must not outlive Qt's font cache.
    static auto* known = new QHash<QString, std::vector<Shaped>>;
    if (known->size() > 4096)
        known->clear();
    std::vector<Shaped>& fonts = (*known)[text];
    for (const Shaped& shaped : fonts)
        if (shaped.font == font)
            return shaped.text;
    ShapedText shaped;
    shaped.width = QFontMetrics(font).horizontalAdvance(text);
    if (!text.isEmpty()) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const qreal baseline = line.position().y() + line.ascent();
        shaped.glyphs = layout.glyphRuns();
        for (QGlyphRun& run : shaped.glyphs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions)
                position.ry() -= baseline;
            run.setPositions(positions);
        }
    }
    fonts.push_back({font, shaped});
    return shaped;
}

void drawLine(QPainter& painter, const QFontMetrics& metrics, const detail::LineBox& box, const ShownLine& line,
              QPoint topLeft, const detail::DeviceContext& dc)
{
    const QColor ink = detail::toQColor(dc.textColour);
    const ShapedText shaped = shapedText(painter.font(), line.text);
    if (dc.backgroundMode == OPAQUE)
        painter.fillRect(QRect(topLeft, QSize(shaped.width, box.height)), detail::toQColor(dc.backgroundColour));
    const int baseline = topLeft.y() + box.ascent;
    painter.setPen(ink);
    for (const QGlyphRun& run : shaped.glyphs)
        painter.drawGlyphRun(QPointF(topLeft.x(), baseline), run);
    const int thickness = std::max(1, metrics.lineWidth());
    const int underline = std::min(baseline + metrics.underlinePos(), topLeft.y() + box.height - thickness);
    for (int position : line.underlined) {
        const int left = topLeft.x() + shapedText(painter.font(), line.text.left(position)).width;
        const int width = shapedText(painter.font(), line.text.mid(position, 1)).width;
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
    // A DC draws line after line in one font: that one is compared first, as its key
    // takes longer to make than the comparison. Never destroyed, as a font must not
    // outlive the font cache.
    static QFont* lastFont = nullptr;
    static LineBox lastBox;
    if (lastFont && font == *lastFont)
        return lastBox;
    const auto remember = [&font](LineBox box) {
        if (lastFont)
            *lastFont = font;
        else
            lastFont = new QFont(font);
        lastBox = box;
        return box;
    };
    const QString key = font.key();
    if (const auto found = boxes.constFind(key); found != boxes.constEnd())
        return remember(*found);
    const QFontMetrics metrics(font);
    const int ascent = std::max(metrics.ascent(), -metrics.boundingRect(capitals).top());
    const LineBox box{ascent, ascent + metrics.descent()};
    boxes.insert(key, box);
    return remember(box);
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
            width = std::max(width, shapedText(font, line.text).width);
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
