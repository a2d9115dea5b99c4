#pragma once

// List boxes: plain, or with a tick box in front of every row (Style vbListBoxCheckbox,
// where Selected(k) is the row's tick).
//
// Click is the selection: raised for every click on a row and every change of the
// selected row by the keyboard, and when the program sets ListIndex to another row
// (setting the selected row again raises nothing). ItemCheck(Item) follows a real
// change of a tick, by a click on a tick box, the space key or the program's
// Selected(k). Every tick the user changes, by a click on a tick box or by Space on
// the current row, is reported alike: the row is selected first, then ItemCheck runs
// and then Click, so a handler of Click sees every user's tick (a program's
// Selected(k) raises ItemCheck alone). Space with a modifier changes nothing.
// Replacing the text of the selected row (List(k)) leaves no row selected, so the
// program's next selection of it raises Click.

#include "platform/forms/Control.h"

namespace forms {

constexpr int vbListBoxStandard = 0;
constexpr int vbListBoxCheckbox = 1;

class ListWidget;

class ListBox : public Control {
public:
    ListBox(Container& container, QString name, std::optional<int> index = std::nullopt);

    void setStyle(int style);
    int Style() const { return style_; }

    void AddItem(const QString& item, std::optional<int> index = std::nullopt);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    // "" for a row that does not exist; setting one raises error 381.
    QString List(int index) const;
    void setList(int index, const QString& text);
    // -1 for none; a value outside -1 to ListCount - 1 raises error 380.
    int ListIndex() const;
    void setListIndex(int index);
    // The tick (with tick boxes) or whether the row is selected; error 381 outside.
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    void Refresh();

    Event<> Click;
    Event<int> ItemCheck; // Item

private:
    friend class ListWidget;

    void checkRow(int index) const;
    void select(int row);
    void flipTick(int row);
    void userClicked(int row, bool onTickBox);
    void userMoved();

    ListWidget* list_;
    int style_ = vbListBoxStandard;
    bool assigning_ = false;
};

} // namespace forms
