/*
 * Shows one of two Qt editors inside a plain holder widget: after construction exactly one of
 * line_ and lines_ is set, as multiLine_ says. Assignments by the program go through setText,
 * which raises Change directly, while typing arrives through edited(), which dispatches it. The
 * assigning_ flag mutes the editor's own signal during an assignment, so Change is not raised
 * twice.
 */
#include "platform/forms/TextBox.h"

#include "platform/forms/Program.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace forms {
namespace {

QString withLineFeeds(QString text)
{
    // The pairs go first: replacing lone CRs first would make two line ends of each CR LF.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

} // namespace

TextBox::TextBox(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new QWidget(container.containerWidget()))
{
    auto* layout = new QVBoxLayout(widget());
    layout->setContentsMargins(0, 0, 0, 0);
    useEditor();
}

QString TextBox::Text() const
{
    if (lines_)
        return lines_->toPlainText().replace(u'\n', QLatin1String("\r\n"));
    return line_->text();
}

void TextBox::setText(const QString& text)
{
    // The text is compared as it reads back, not as it was given: in a multi-line box "a\nb" reads
    // as "a\r\nb", so assigning one over the other raises nothing.
    const QString before = Text();
    putText(text);
    // The program's assignment raises Change inside the assigning statement.
    if (Text() != before)
        Change();
}

void TextBox::putText(const QString& text)
{
    assigning_ = true;
    if (lines_)
        lines_->setPlainText(withLineFeeds(text));
    else
        line_->setText(text);
    assigning_ = false;
}

void TextBox::setMultiLine(bool multiLine)
{
    if (multiLine == multiLine_)
        return;
    // Read before useEditor deletes the editor that holds the text. Carrying it over with putText
    // raises no Change.
    const QString text = Text();
    multiLine_ = multiLine;
    useEditor();
    putText(text);
}

void TextBox::setLocked(bool locked)
{
    locked_ = locked;
    if (lines_)
        lines_->setReadOnly(locked);
    else
        line_->setReadOnly(locked);
}

void TextBox::setScrollBars(int scrollBars)
{
    // Kept for a one-line box too, and applied once MultiLine creates an editor that has scroll
    // bars.
    scrollBars_ = scrollBars;
    if (!lines_)
        return;
    lines_->setVerticalScrollBarPolicy(scrollBars == vbVertical || scrollBars == vbBoth ? Qt::ScrollBarAsNeeded
                                                                                        : Qt::ScrollBarAlwaysOff);
    lines_->setHorizontalScrollBarPolicy(scrollBars == vbBoth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    lines_->setLineWrapMode(scrollBars == vbBoth ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TextBox::useEditor()
{
    delete line_;
    delete lines_;
    line_ = nullptr;
    lines_ = nullptr;
    QWidget* editor = nullptr;
    if (multiLine_) {
        lines_ = new QPlainTextEdit(widget());
        // With the editor as context object, the connection ends when the editor is deleted.
        QObject::connect(lines_, &QPlainTextEdit::textChanged, lines_, [this] { edited(); });
        editor = lines_;
    } else {
        line_ = new QLineEdit(widget());
        QObject::connect(line_, &QLineEdit::textChanged, line_, [this] { edited(); });
        editor = line_;
    }
    widget()->layout()->addWidget(editor);
    widget()->setFocusProxy(editor);
    // A new editor starts with Qt's defaults, so the kept settings are applied again.
    setLocked(locked_);
    setScrollBars(scrollBars_);
}

void TextBox::edited()
{
    if (!assigning_)
        dispatch([this] { Change(); });
}

} // namespace forms
