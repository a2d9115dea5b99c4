/*
 * Presents a QTreeWidget as a flat table whose columns and rows are numbered from 1. The tree
 * holds the texts, widths and ticks; the header and item objects are thin handles that read and
 * write it through a column number or a row pointer. The vectors of handles define the numbering,
 * so handles and the tree's own columns and rows have to be added and cleared together.
 */
#include "platform/forms/ListView.h"

#include "platform/forms/ImageList.h"

#include <QHeaderView>
#include <QIcon>
#include <QTreeWidget>

namespace forms {

QString ColumnHeader::Text() const
{
    return view_.tree()->headerItem()->text(column_);
}

void ColumnHeader::setText(const QString& text)
{
    view_.tree()->headerItem()->setText(column_, text);
}

double ColumnHeader::Width() const
{
    return toTwipsX(view_.tree()->columnWidth(column_));
}

void ColumnHeader::setWidth(double width)
{
    view_.tree()->setColumnWidth(column_, toPixelsX(width));
}

ColumnHeader& ColumnHeaders::operator()(int index)
{
    if (index < 1 || index > Count())
        raiseError(errIndexOutOfBounds);
    return *headers_[static_cast<size_t>(index - 1)];
}

ColumnHeader& ColumnHeaders::Add(const QString& text, double width)
{
    // Count is read before the push, so the first header gets tree column 0. Each header is
    // allocated separately, which keeps returned references valid as the vector grows.
    headers_.push_back(std::unique_ptr<ColumnHeader>(new ColumnHeader(view_, Count())));
    // The tree must have the column before its width can be set.
    view_.columnsChanged();
    headers_.back()->setText(text);
    headers_.back()->setWidth(width);
    return *headers_.back();
}

QString ListItem::Text() const
{
    return row_->text(0);
}

void ListItem::setText(const QString& text)
{
    row_->setText(0, text);
}

QString ListItem::SubItems(int index) const
{
    // Column 0 holds Text, so the index is the tree column itself: with 3 columns, 1 and 2 are
    // valid.
    if (index < 1 || index >= view_.ColumnHeaders.Count())
        raiseError(errInvalidPropertyValue);
    return row_->text(index);
}

void ListItem::setSubItems(int index, const QString& text)
{
    if (index < 1 || index >= view_.ColumnHeaders.Count())
        raiseError(errInvalidPropertyValue);
    row_->setText(index, text);
}

bool ListItem::Checked() const
{
    return row_->checkState(0) == Qt::Checked;
}

void ListItem::setChecked(bool checked)
{
    row_->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void ListItem::setSmallIcon(int index)
{
    ImageList* icons = view_.SmallIcons();
    if (index == 0 || !icons) {
        smallIcon_ = 0;
        row_->setIcon(0, QIcon());
        return;
    }
    // The picture is fetched first, so an error raised by the lookup would leave the old icon and
    // number in place. The row keeps its own pixmap and does not follow later changes to the image
    // list.
    const QImage picture = icons->ListImages(index).Picture().image();
    smallIcon_ = index;
    row_->setIcon(0, QIcon(QPixmap::fromImage(picture)));
}

ListItem& ListItems::operator()(int index)
{
    if (index < 1 || index > Count())
        raiseError(errIndexOutOfBounds);
    return *items_[static_cast<size_t>(index - 1)];
}

ListItem& ListItems::Add(const QString& text, int smallIcon)
{
    // The tree appends the row and owns it; the ListItem only points to it.
    auto* row = new QTreeWidgetItem(view_.tree());
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | (view_.Checkboxes() ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    if (view_.Checkboxes())
        row->setCheckState(0, Qt::Unchecked);
    items_.push_back(std::unique_ptr<ListItem>(new ListItem(view_, row)));
    ListItem& item = *items_.back();
    item.setText(text);
    if (smallIcon != 0)
        item.setSmallIcon(smallIcon);
    return item;
}

void ListItems::Clear()
{
    // The handles go before the rows they point to. References from earlier calls are invalid
    // afterwards.
    items_.clear();
    view_.tree()->clear();
}

ListView::ListView(Container& container, QString name, std::optional<int> index)
    : Control(container, std::move(name), index, new QTreeWidget(container.containerWidget()))
{
    QTreeWidget* view = tree();
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    // A QTreeWidget starts with one column, but ColumnHeaders starts empty.
    view->setColumnCount(0);
    // Stretching would override the width set for the last column.
    view->header()->setStretchLastSection(false);
}

ListView::~ListView() = default;

void ListView::setCheckboxes(bool checkboxes)
{
    checkboxes_ = checkboxes;
    // Setting the property again clears the ticks, even if its value is unchanged.
    for (const auto& item : ListItems.items_) {
        item->row_->setFlags(item->row_->flags().setFlag(Qt::ItemIsUserCheckable, checkboxes));
        if (checkboxes)
            item->row_->setCheckState(0, Qt::Unchecked);
        else
            item->row_->setData(0, Qt::CheckStateRole, QVariant());
    }
}

QTreeWidget* ListView::tree() const
{
    return static_cast<QTreeWidget*>(widget());
}

void ListView::columnsChanged()
{
    tree()->setColumnCount(ColumnHeaders.Count());
}

} // namespace forms
