#pragma once

// The list view, in report view: column headers, rows (ListItems, from 1) with sub-items
// in the further columns, an optional tick box and a small icon from an image list.

#include "platform/forms/Control.h"

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace forms {

class ImageList;
class ListView;

class ColumnHeader {
public:
    QString Text() const;
    void setText(const QString& text);
    double Width() const;
    void setWidth(double width);

private:
    friend class ColumnHeaders;
    ColumnHeader(ListView& view, int column)
        : view_(view)
        , column_(column)
    {
    }

    ListView& view_;
    int column_;
};

class ColumnHeaders {
public:
    int Count() const { return static_cast<int>(headers_.size()); }
    // From 1; error 35600 outside.
    ColumnHeader& operator()(int index);
    ColumnHeader& Add(const QString& text, double width = 1440);

private:
    friend class ListView;
    explicit ColumnHeaders(ListView& view)
        : view_(view)
    {
    }

    ListView& view_;
    std::vector<std::unique_ptr<ColumnHeader>> headers_;
};

class ListItem {
public:
    QString Text() const;
    void setText(const QString& text);
    // The text in column index + 1, from 1; error 380 beyond the columns.
    QString SubItems(int index) const;
    void setSubItems(int index, const QString& text);
    bool Checked() const;
    void setChecked(bool checked);
    // The picture's position in the view's SmallIcons, from 1; 0 for none.
    int SmallIcon() const { return smallIcon_; }
    void setSmallIcon(int index);

private:
    friend class ListItems;
    friend class ListView;
    ListItem(ListView& view, QTreeWidgetItem* row)
        : view_(view)
        , row_(row)
    {
    }

    ListView& view_;
    QTreeWidgetItem* row_;
    int smallIcon_ = 0;
};

class ListItems {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // From 1; error 35600 outside.
    ListItem& operator()(int index);
    ListItem& Add(const QString& text, int smallIcon = 0);
    void Clear();

private:
    friend class ListView;
    explicit ListItems(ListView& view)
        : view_(view)
    {
    }

    ListView& view_;
    std::vector<std::unique_ptr<ListItem>> items_;
};

class ListView : public Control {
public:
    ListView(Container& container, QString name, std::optional<int> index = std::nullopt);
    ~ListView() override;

    void setCheckboxes(bool checkboxes);
    bool Checkboxes() const { return checkboxes_; }
    void setSmallIcons(ImageList* icons) { smallIcons_ = icons; }
    ImageList* SmallIcons() const { return smallIcons_; }

    forms::ColumnHeaders ColumnHeaders{*this};
    forms::ListItems ListItems{*this};

private:
    friend class forms::ColumnHeaders;
    friend class ColumnHeader;
    friend class ListItem;
    friend class forms::ListItems;

    QTreeWidget* tree() const;
    void columnsChanged();

    bool checkboxes_ = false;
    ImageList* smallIcons_ = nullptr;
};

} // namespace forms
