/*
 * Shows "key=value" lines as a two-column table whose value column alone can be current and
 * edited. The selection model asks allowRow() before the current row changes, the delegate writes
 * each keystroke into the item, and the itemChanged connection turns that into stringsChanged().
 * Methods that change items from code hold a QuietChanges meanwhile, and setStrings() and
 * setValueAt() then send the signal once themselves. The ellipsis is a flag in the value item: the
 * delegate paints it as a button, and the mouse handlers test the same rectangle.
 */
#include "platform/vcl/ValueListEditor.h"

#include "platform/vcl/Application.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStyledItemDelegate>

namespace vcl {
namespace {

constexpr int keyColumn = 0;
constexpr int valueColumn = 1;
constexpr int ellipsisRole = Qt::UserRole + 1;

// A value is one line, but QLineEdit takes line breaks from pasted or dropped text; a
// value with them would not come back from the files it is saved in as it went in.
QString joinedLines(const QString& text)
{
    QString joined = text;
    // The pair goes first, so "a\r\nb" becomes "a b" with one blank instead of two.
    joined.replace(QLatin1String("\r\n"), QLatin1String(" "));
    joined.replace(u'\r', u' ').replace(u'\n', u' ');
    return joined;
}

void keepOnOneLine(QLineEdit* line, const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return;
    // setText() puts the cursor at the end, so its place is worked out by joining the text before
    // it: in "ab\r\ncd" a cursor at 4 lands at 3 in "ab cd".
    const QString beforeCursor = joinedLines(text.left(line->cursorPosition()));
    line->setText(joinedLines(text));
    line->setCursorPosition(static_cast<int>(beforeCursor.size()));
}

// Silences the itemChanged connection while it lives. It counts instead of setting a flag, so
// scopes may nest, and the destructor lowers the count on early returns and exceptions as well. It
// keeps a reference, so the counter must outlive it.
class QuietChanges {
public:
    explicit QuietChanges(int& depth) : depth_(depth) { ++depth_; }
    ~QuietChanges() { --depth_; }
    QuietChanges(const QuietChanges&) = delete;
    QuietChanges& operator=(const QuietChanges&) = delete;

private:
    int& depth_;
};

// Qt's header measures every title in bold, as it draws a highlighted section; this
// list highlights none, so its titles are measured in the face they are drawn in, and
// no bold face is loaded only to measure.
class ValueListHeader : public QHeaderView {
public:
    explicit ValueListHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
    }

protected:
    // Computes the size from the header item's own data: an explicit size hint wins, then the
    // item's font or else the header's, its text, and its icon or pixmap. Room for a sort arrow is
    // added only when the indicator is shown.
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        ensurePolished();
        const QAbstractItemModel* data = model();
        const QVariant size = data->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
        if (size.isValid())
            return size.toSize();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        const QVariant font = data->headerData(logicalIndex, orientation(), Qt::FontRole);
        option.fontMetrics = QFontMetrics(font.canConvert<QFont>() ? qvariant_cast<QFont>(font) : this->font());
        option.text = data->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const QVariant decoration = data->headerData(logicalIndex, orientation(), Qt::DecorationRole);
        option.icon = qvariant_cast<QIcon>(decoration);
        if (option.icon.isNull())
            option.icon = qvariant_cast<QPixmap>(decoration);
        if (isSortIndicatorShown())
            option.sortIndicator = QStyleOptionHeader::SortDown;
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

} // namespace

// Lets the current cell move only where the editor's handler allows, always onto the value
// column, and keeps the selection on the current cell.
class ValueListSelectionModel : public QItemSelectionModel {
public:
    ValueListSelectionModel(QAbstractItemModel* model, ValueListEditor* editor)
        : QItemSelectionModel(model, editor)
        , editor_(editor)
    {
    }

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        // A click on a key is redirected to the value beside it. An invalid index passes
        // unchanged, so the current cell can still be cleared without asking the handler, and a
        // move within the same row does not ask either.
        const QModelIndex target = index.isValid() ? index.siblingAtColumn(valueColumn) : index;
        if (target.isValid() && target.row() != currentIndex().row() && !editor_->allowRow(target.row()))
            return;
        QItemSelectionModel::setCurrentIndex(target, command);
    }

    // Wrapped as a range so that both overloads obey the rule below.
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        select(QItemSelection(index, index), command);
    }

    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        // A command with neither Select nor Clear passes through as it is. For the others the
        // requested range is ignored: the current cell is selected instead, or nothing when there
        // is none, so even a plain Clear leaves the current cell selected.
        if (!(command & (Select | Clear)))
            return QItemSelectionModel::select(selection, command);
        const QModelIndex current = currentIndex();
        if (!current.isValid())
            return QItemSelectionModel::select(QItemSelection(), Clear);
        QItemSelectionModel::select(QItemSelection(current, current), ClearAndSelect);
    }

private:
    ValueListEditor* editor_;
};

// One-line value editors that write every keystroke through, and the ellipsis buttons.
class ValueListDelegate : public QStyledItemDelegate {
public:
    explicit ValueListDelegate(ValueListEditor* editor)
        : QStyledItemDelegate(editor)
        , list_(editor)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        // textEdited comes from the user's input and not from setText(), so neither
        // keepOnOneLine() nor an update from the model starts this again. Line breaks are joined
        // before commitData, so the model receives the cleaned text. The cast is needed because
        // createEditor() is const and the signal is not.
        connect(line, &QLineEdit::textEdited, this, [this, line](const QString& text) {
            keepOnOneLine(line, text);
            emit const_cast<ValueListDelegate*>(this)->commitData(line);
        });
        Q_UNUSED(option);
        Q_UNUSED(index);
        return line;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Each keystroke comes back from the model; setting the same text again would
        // move the cursor to the end.
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && line->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The editor stops short of the ellipsis button, which would otherwise be covered and out
        // of the mouse's reach.
        QRect rect = option.rect;
        if (list_->hasEllipsis(index.row()))
            rect.setRight(rect.right() - list_->buttonWidth());
        editor->setGeometry(rect);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() != valueColumn || !index.data(ellipsisRole).toBool())
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem text = option;
        text.rect.setRight(text.rect.right() - list_->buttonWidth());
        QStyledItemDelegate::paint(painter, text, index);

        QStyleOptionButton button;
        // Taken from the list instead of option.rect, so the painted button and the area that
        // reacts to clicks are the same.
        button.rect = list_->buttonRect(index.row());
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | (list_->pressedButton_ == index.row() ? QStyle::State_Sunken
                                                                                      : QStyle::State_Raised);
        button.palette = option.palette;
        button.fontMetrics = option.fontMetrics;
        QStyle* style = list_->style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, list_);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        // An open editor has the keyboard focus, so the list's own keyPressEvent() does not get
        // these keys first. Ctrl+Enter is therefore handled here as well, and returning true keeps
        // the base delegate from taking Enter as the end of the edit.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && (key->modifiers() & Qt::ControlModifier) && list_->hasEllipsis(list_->currentRow())) {
                emit list_->editButtonClicked();
                return true;
            }
            // Moving to another row leaves the editor, as in the list itself.
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // The list moves its current cell in reply, which still passes through allowRow(),
                // so the handler can keep the editor where it is.
                QApplication::sendEvent(list_, event);
                return true;
            default:
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    ValueListEditor* list_;
};

ValueListEditor::ValueListEditor(QWidget* parent)
    : QTableWidget(parent)
{
    setHorizontalHeader(new ValueListHeader(this));
    setColumnCount(2);
    // Replaces the model QTableWidget made for itself; without it the key column could become
    // current and the row handler would not be asked.
    setSelectionModel(new ValueListSelectionModel(model(), this));
    setItemDelegate(new ValueListDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    setDragEnabled(false);
    // Callers address entries by row number and strings() returns them in row order, so rows must
    // stay where setStrings() put them.
    setSortingEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows as compact as the class library's, which the callers' column widths assume.
    verticalHeader()->setDefaultSectionSize(std::max(18, fontMetrics().height() + 4));
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);

    // itemChanged also fires for flags and custom data, not just text, which is why setReadOnly()
    // and setEllipsis() raise quiet_ too.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (quiet_ == 0 && item->column() == valueColumn)
            emit stringsChanged();
    });
}

void ValueListEditor::setColumnTitles(const QString& keyTitle, const QString& valueTitle)
{
    setHorizontalHeaderLabels({keyTitle, valueTitle});
}

void ValueListEditor::setColumnWidths(int keyWidth, int valueWidth)
{
    setColumnWidth(keyColumn, keyWidth);
    setColumnWidth(valueColumn, valueWidth);
}

QStringList ValueListEditor::strings() const
{
    QStringList lines;
    for (int row = 0; row < rowCount(); ++row)
        lines.append(key(row) + u'=' + valueAt(row));
    return lines;
}

// Existing items are reused, but their flags and ellipsis are reset, so setReadOnly() and
// setEllipsis() have to be applied again after setStrings(). The key item is neither selectable
// nor editable.
void ValueListEditor::setRow(int row, const QString& key, const QString& value)
{
    auto* keyItem = item(row, keyColumn);
    if (!keyItem) {
        keyItem = new QTableWidgetItem;
        setItem(row, keyColumn, keyItem);
    }
    keyItem->setFlags(Qt::ItemIsEnabled);
    keyItem->setText(key);

    auto* valueCell = item(row, valueColumn);
    if (!valueCell) {
        valueCell = new QTableWidgetItem;
        setItem(row, valueColumn, valueCell);
    }
    valueCell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    valueCell->setData(ellipsisRole, false);
    valueCell->setText(value);
}

void ValueListEditor::setStrings(const QStringList& lines)
{
    {
        QuietChanges quiet(quiet_);
        // An open editor belongs to the old list and is closed before rows change or vanish.
        // NoHint makes the base class neither restore a value nor move to another cell.
        if (QWidget* open = indexWidget(currentIndex()))
            QTableWidget::closeEditor(open, QAbstractItemDelegate::NoHint);
        setRowCount(static_cast<int>(lines.size()));
        for (int row = 0; row < rowCount(); ++row) {
            const QString& line = lines.at(row);
            // Split at the first "=" alone: "a=b=c" gives key "a" and value "b=c". A line "a" gets
            // an empty value and comes back from strings() as "a=".
            const qsizetype equals = line.indexOf(u'=');
            setRow(row, equals < 0 ? line : line.left(equals), equals < 0 ? QString() : line.mid(equals + 1));
        }
    }
    // Sent once for the whole list and after the block has lowered quiet_, so a change a listener
    // makes in reply is announced as well.
    emit stringsChanged();
    openEditorIfAsked();
}

// Letter case is ignored and the first match wins. The -1 for a missing key finds no item in
// valueAt(), so value() returns an empty string for it, the same as for an empty value.
int ValueListEditor::findRow(const QString& key) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (this->key(row).compare(key, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

QString ValueListEditor::key(int row) const
{
    const QTableWidgetItem* cell = item(row, keyColumn);
    return cell ? cell->text() : QString();
}

QTableWidgetItem* ValueListEditor::valueItem(int row) const
{
    return item(row, valueColumn);
}

QString ValueListEditor::value(const QString& key) const
{
    return valueAt(findRow(key));
}

QString ValueListEditor::valueAt(int row) const
{
    const QTableWidgetItem* cell = valueItem(row);
    return cell ? cell->text() : QString();
}

bool ValueListEditor::setValue(const QString& key, const QString& value)
{
    const int row = findRow(key);
    if (row < 0)
        return false;
    setValueAt(row, value);
    return true;
}

void ValueListEditor::setValueAt(int row, const QString& value)
{
    // A row without a value item is ignored and no signal is sent. The read-only flag is not
    // consulted: it stops editing by the user, not changes from code.
    QTableWidgetItem* cell = valueItem(row);
    if (!cell)
        return;
    {
        QuietChanges quiet(quiet_);
        cell->setText(value);
        // An open editor shows the new value too.
        if (auto* line = qobject_cast<QLineEdit*>(indexWidget(indexFromItem(cell))))
            line->setText(value);
    }
    emit stringsChanged();
}

void ValueListEditor::setReadOnly(int row, bool readOnly)
{
    QTableWidgetItem* cell = valueItem(row);
    if (!cell)
        return;
    // Without this, changing the flag would report changed strings although no text differs.
    QuietChanges quiet(quiet_);
    cell->setFlags(readOnly ? cell->flags() & ~Qt::ItemIsEditable : cell->flags() | Qt::ItemIsEditable);
}

bool ValueListEditor::isReadOnly(int row) const
{
    const QTableWidgetItem* cell = valueItem(row);
    return cell && !(cell->flags() & Qt::ItemIsEditable);
}

void ValueListEditor::setEllipsis(int row, bool ellipsis)
{
    QTableWidgetItem* cell = valueItem(row);
    if (!cell)
        return;
    QuietChanges quiet(quiet_);
    cell->setData(ellipsisRole, ellipsis);
}

bool ValueListEditor::hasEllipsis(int row) const
{
    const QTableWidgetItem* cell = valueItem(row);
    return cell && cell->data(ellipsisRole).toBool();
}

void ValueListEditor::setAlwaysShowEditor(bool always)
{
    // Switching this off does not close an editor that is already open; switching it on opens one
    // only if the list has the focus.
    alwaysShowEditor_ = always;
    openEditorIfAsked();
}

bool ValueListEditor::setCurrentRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    setCurrentIndex(model()->index(row, valueColumn));
    // Read back instead of assumed, because the selection model drops the move when allowRow()
    // refuses it.
    return currentRow() == row;
}

void ValueListEditor::showEditor()
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && state() != EditingState)
        edit(current);
}

bool ValueListEditor::allowRow(int row)
{
    // A handler may itself move the current row; while it runs, such moves are allowed without
    // asking it again, which would recurse.
    if (!selectCell_ || askingHandler_)
        return true;
    askingHandler_ = true;
    bool allowed = true;
    try {
        allowed = selectCell_(row);
    } catch (const std::exception& error) {
        // The exception stops here instead of passing through Qt's selection code. allowed is
        // still true, so the move goes ahead after the message.
        showException(error);
    } catch (...) {
        showUnknownException();
    }
    askingHandler_ = false;
    return allowed;
}

bool ValueListEditor::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only the current row's value is edited; a click elsewhere has moved the current row
    // first, or was refused.
    if (!index.isValid() || index.column() != valueColumn || index.row() != currentIndex().row())
        return false;
    // Read before the base call: when typing starts the edit, Qt hands that key to the new editor,
    // which writes it through at once. With "old" in the cell and "x" typed, the item may already
    // hold "x" afterwards.
    const QString before = index.data().toString();
    if (!QTableWidget::edit(index, trigger, event))
        return false;
    // Stored only once the edit is accepted, so a refused attempt does not replace the text kept
    // for Escape.
    valueBeforeEdit_ = before;
    return true;
}

void ValueListEditor::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Every keystroke is already written through, so Escape puts the old value back.
    const QModelIndex index = currentIndex();
    // The index is taken before this call because hints such as EditNextItem move the current
    // cell.
    QTableWidget::closeEditor(editor, hint);
    // Written without QuietChanges, so listeners hear of the restored value; the comparison avoids
    // a signal when nothing was typed.
    if (hint == QAbstractItemDelegate::RevertModelCache && index.isValid() && valueAt(index.row()) != valueBeforeEdit_)
        valueItem(index.row())->setText(valueBeforeEdit_);
}

void ValueListEditor::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The base class commits and closes the editor of the cell being left. It has to run first,
    // since openEditorIfAsked() does nothing while an edit is in progress.
    QTableWidget::currentChanged(current, previous);
    openEditorIfAsked();
}

void ValueListEditor::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    openEditorIfAsked();
}

bool ValueListEditor::listHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    // An open editor is a descendant of the list, so its focus counts as the list's.
    return focus && (focus == this || isAncestorOf(focus));
}

void ValueListEditor::openEditorIfAsked()
{
    // Called after list, row, focus and setting changes, which can overlap; the state check makes
    // the extra calls harmless. The focus condition keeps the list from pulling the focus away
    // from another widget.
    if (alwaysShowEditor_ && listHasFocus() && state() != EditingState) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && !isReadOnly(current.row()))
            edit(current);
    }
}

void ValueListEditor::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Serves the list while no editor is open; the delegate's event filter does the same for an
    // open one.
    if (enter && (event->modifiers() & Qt::ControlModifier) && hasEllipsis(currentRow())) {
        emit editButtonClicked();
        return;
    }
    // Rows are fixed: no key deletes or inserts one.
    QTableWidget::keyPressEvent(event);
}

int ValueListEditor::buttonWidth() const
{
    // As wide as a scroll bar, or wider if the dots need it: with an extent of 17 and dots of 9
    // pixels it is max(17, 15) = 17.
    return std::max(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this),
                    fontMetrics().horizontalAdvance(QStringLiteral("...")) + 6);
}

QRect ValueListEditor::buttonRect(int row) const
{
    const QRect cell = visualRect(model()->index(row, valueColumn));
    // right() is the last pixel inside the cell, hence the + 1. A cell over pixels 0 to 99 with a
    // 17-pixel button gives 99 - 17 + 1 = 83, so the button covers 83 to 99 and the text and
    // editor end at 82.
    return QRect(cell.right() - buttonWidth() + 1, cell.top(), buttonWidth(), cell.height());
}

// Returns true when the press has been dealt with and must not reach the base class.
bool ValueListEditor::pressOnButton(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || index.column() != valueColumn || !hasEllipsis(index.row())
        || !buttonRect(index.row()).contains(event->position().toPoint()))
        return false;
    event->accept();
    // A refused row still counts as dealt with; passing the press on would make the base class try
    // the same move and ask the handler again.
    if (index.row() != currentRow() && !setCurrentRow(index.row()))
        return true;
    setFocus(Qt::MouseFocusReason);
    pressedButton_ = index.row();
    viewport()->update(buttonRect(pressedButton_));
    return true;
}

void ValueListEditor::mousePressEvent(QMouseEvent* event)
{
    if (!pressOnButton(event))
        QTableWidget::mousePressEvent(event);
}

void ValueListEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second of two quick clicks arrives as a double click; it presses the button again
    // instead of opening the editor.
    if (!pressOnButton(event))
        QTableWidget::mouseDoubleClickEvent(event);
}

void ValueListEditor::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held, moves are kept from the base class, which would treat them as
    // dragging over cells. The button stays sunken wherever the pointer goes, and the release
    // decides.
    if (pressedButton_ < 0)
        QTableWidget::mouseMoveEvent(event);
}

void ValueListEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedButton_ < 0)
        return QTableWidget::mouseReleaseEvent(event);
    const int row = pressedButton_;
    // Cleared before the signal, so the button is drawn raised and mouse events work normally if
    // the receiver runs a dialog.
    pressedButton_ = -1;
    viewport()->update(buttonRect(row));
    // Letting go outside the button cancels the click.
    if (event->button() == Qt::LeftButton && buttonRect(row).contains(event->position().toPoint()))
        emit editButtonClicked();
}

} // namespace vcl
