/*
 * Keeps rows, ticks and selection in a QListWidget and raises Click and ItemCheck for them. Left
 * presses on a row, and Space with tick boxes, go to userClicked, which selects the row and then
 * dispatches the events. Other keys go to Qt, whose change of row comes back through userMoved.
 * While the code itself inserts, removes or selects, assigning_ is set, so userMoved does not take
 * those changes for the user's.
 */
#include "platform/forms/ListBox.h"

#include "platform/forms/Program.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyleOptionViewItem>

namespace forms {

// The rows' ticks are drawn by Qt's delegate but changed only here, so a click on a
// tick box selects, ticks and reports in the runtime's order.
class ListWidget : public QListWidget {
public:
    ListWidget(ListBox* box, QWidget* parent)
        : QListWidget(parent)
        , box_(box)
    {
        setSelectionMode(QAbstractItemView::SingleSelection);
        // Qt emits this for changes made by the program as well; userMoved sorts them out.
        connect(this, &QListWidget::currentRowChanged, this, [this] { box_->userMoved(); });
    }

    bool onTickBox(int row, QPoint position)
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(model()->index(row, 0));
        // The view's general option knows nothing of this row's tick, and the style needs the flag
        // to lay out the box.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        // The margin left of the box is counted again on its right: with the row at 0 and the box
        // from 3 to 15, positions up to 18 hit it.
        const QRect tick = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
        // The box and the margin around it.
        return position.x() <= tick.right() + tick.left() - option.rect.left();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint position = event->position().toPoint();
        const int row = indexAt(position).row();
        if (event->button() != Qt::LeftButton || row < 0)
            return QListWidget::mousePressEvent(event);
        setFocus(Qt::MouseFocusReason);
        box_->userClicked(row, box_->style_ == vbListBoxCheckbox && onTickBox(row, position));
    }

    // Qt delivers the second press of a double click as this event, so two quick clicks on a tick
    // box flip it twice.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

    // Space is the keyboard's click on the current row's tick box; with a modifier it
    // is no tick and no selection either.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space && box_->style_ == vbListBoxCheckbox) {
            // The keypad flag only tells where the key sits, so it does not count as a modifier.
            if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
                event->ignore();
                return;
            }
            if (currentRow() >= 0)
                box_->userClicked(currentRow(), true);
            // Space ends here even without a current row, so Qt's own handling of it never runs as
            // well.
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    ListBox* box_;
};

namespace {

Qt::CheckState tickOf(bool ticked)
{
    return ticked ? Qt::Checked : Qt::Unchecked;
}

} // namespace

ListBox::ListBox(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new ListWidget(this, container.containerWidget()))
    , list_(static_cast<ListWidget*>(widget()))
{
}

void ListBox::setStyle(int style)
{
    style_ = style == vbListBoxCheckbox ? vbListBoxCheckbox : vbListBoxStandard;
    // Every call with the tick box style clears all ticks, even if the style was already set.
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        if (style_ == vbListBoxCheckbox)
            item->setCheckState(Qt::Unchecked);
        else
            item->setData(Qt::CheckStateRole, QVariant());
    }
}

void ListBox::AddItem(const QString& item, std::optional<int> index)
{
    // An index equal to ListCount is allowed and appends: three rows accept 0 to 3.
    if (index && (*index < 0 || *index > ListCount()))
        raiseError(errInvalidPropertyArrayIndex);
    auto* row = new QListWidgetItem(item);
    // Without ItemIsUserCheckable Qt's delegate does not change the tick itself, which leaves that
    // to flipTick and setSelected.
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (style_ == vbListBoxCheckbox)
        row->setCheckState(Qt::Unchecked);
    assigning_ = true;
    list_->insertItem(index.value_or(ListCount()), row);
    assigning_ = false;
}

void ListBox::RemoveItem(int index)
{
    checkRow(index);
    // Taking out the current row makes Qt move to a neighbour, which must not raise Click.
    assigning_ = true;
    // takeItem hands the item over to the caller, so it is deleted here.
    delete list_->takeItem(index);
    assigning_ = false;
}

void ListBox::Clear()
{
    assigning_ = true;
    list_->clear();
    assigning_ = false;
}

int ListBox::ListCount() const
{
    return list_->count();
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* item = index >= 0 ? list_->item(index) : nullptr;
    return item ? item->text() : QString();
}

void ListBox::setList(int index, const QString& text)
{
    checkRow(index);
    list_->item(index)->setText(text);
    // The row is put in anew, keeping its tick and place but not the selection.
    if (index == ListIndex())
        select(-1);
}

int ListBox::ListIndex() const
{
    const QListWidgetItem* current = list_->currentItem();
    // Qt can have a current row that is not selected; that counts as no selection.
    return current && current->isSelected() ? list_->row(current) : -1;
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= ListCount())
        raiseError(errInvalidPropertyValue);
    if (index == ListIndex())
        return;
    select(index);
    // Clearing the selection with -1 raises nothing.
    if (index >= 0)
        Click();
}

bool ListBox::Selected(int index) const
{
    checkRow(index);
    if (style_ == vbListBoxCheckbox)
        return list_->item(index)->checkState() == Qt::Checked;
    return ListIndex() == index;
}

void ListBox::setSelected(int index, bool selected)
{
    checkRow(index);
    if (style_ == vbListBoxCheckbox) {
        QListWidgetItem* item = list_->item(index);
        // Setting a tick to the state it has ends here, without ItemCheck.
        if ((item->checkState() == Qt::Checked) == selected)
            return;
        item->setCheckState(tickOf(selected));
        ItemCheck(index);
        return;
    }
    // Selecting goes through setListIndex and so can raise Click; deselecting is silent and
    // affects only the selected row.
    if (selected)
        setListIndex(index);
    else if (ListIndex() == index)
        select(-1);
}

void ListBox::Refresh()
{
    list_->viewport()->update();
}

void ListBox::checkRow(int index) const
{
    if (index < 0 || index >= ListCount())
        raiseError(errInvalidPropertyArrayIndex);
}

void ListBox::select(int row)
{
    assigning_ = true;
    if (row < 0) {
        list_->clearSelection();
        // clearSelection leaves the current row in place, and Space would still tick it.
        list_->setCurrentItem(nullptr);
    } else {
        list_->setCurrentRow(row);
    }
    assigning_ = false;
}

void ListBox::userClicked(int row, bool onTickBox)
{
    // Selecting first lets handlers read the new ListIndex, and select keeps userMoved quiet, so
    // Click is not raised twice.
    select(row);
    dispatch([this, row, onTickBox] {
        if (onTickBox) {
            // Flipped before ItemCheck, whose handler thus reads the new tick through Selected.
            flipTick(row);
            ItemCheck(row);
        }
        Click();
    });
}

void ListBox::flipTick(int row)
{
    QListWidgetItem* item = list_->item(row);
    item->setCheckState(tickOf(item->checkState() != Qt::Checked));
}

void ListBox::userMoved()
{
    // A row that became current without being selected gives -1 here and raises no Click.
    if (!assigning_ && ListIndex() >= 0)
        dispatch([this] { Click(); });
}

} // namespace forms
