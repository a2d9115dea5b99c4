#pragma once

#include <QTableWidget>

#include <functional>

namespace vcl {

// The value list editor: a two-column list of "key=value" rows whose keys the user cannot
// add, delete or rename. Values are one line of text (the line breaks of pasted text become
// blanks); a row can be read-only and can carry an ellipsis (browse) button in its value
// cell. Rows count from 0.
//
// Every move of the current row, by mouse, keyboard or program, first asks the select-cell
// handler, which can refuse it: a refused row is never current, selected or edited.
class ValueListEditor : public QTableWidget {
    Q_OBJECT
public:
    // Answers whether the row may become the current one. A failure raised inside it is
    // shown in the default error box and the move goes ahead, so that a row whose handling
    // fails can still be reached and mended.
    using SelectCellHandler = std::function<bool(int row)>;

    explicit ValueListEditor(QWidget* parent = nullptr);

    void setColumnTitles(const QString& keyTitle, const QString& valueTitle);
    void setColumnWidths(int keyWidth, int valueWidth);

    // The rows as "key=value" lines, in row order.
    QStringList strings() const;
    // Replaces the rows with the lines (a line without "=" is a key with an empty value);
    // every row is editable again and loses its button. stringsChanged() comes once.
    void setStrings(const QStringList& lines);

    // Keys are found without regard to letter case; the first row of the key counts.
    int findRow(const QString& key) const; // -1 when there is none
    QString key(int row) const;
    QString value(const QString& key) const;
    QString valueAt(int row) const;
    // Sets the value of the key's row; false, and nothing changes, when there is none.
    // stringsChanged() comes even when the value stays the same.
    bool setValue(const QString& key, const QString& value);
    void setValueAt(int row, const QString& value);

    void setReadOnly(int row, bool readOnly);
    bool isReadOnly(int row) const;
    void setEllipsis(int row, bool ellipsis);
    bool hasEllipsis(int row) const;

    // The current row's value editor opens whenever the row becomes current while the list
    // has the focus, and when the list gets the focus.
    void setAlwaysShowEditor(bool always);
    bool alwaysShowEditor() const { return alwaysShowEditor_; }

    void setSelectCellHandler(SelectCellHandler handler) { selectCell_ = std::move(handler); }

    // Makes the row current, through the select-cell handler; true when it is current now.
    bool setCurrentRow(int row);
    // Opens the current row's value editor unless the row is read-only.
    void showEditor();

    using QTableWidget::edit;

signals:
    // Any change of any value, by the user (each keystroke) or by the program.
    void stringsChanged();
    // The ellipsis button of the current row was clicked (or Ctrl+Enter pressed on it).
    void editButtonClicked();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class ValueListSelectionModel;
    friend class ValueListDelegate;

    bool allowRow(int row);
    QTableWidgetItem* valueItem(int row) const;
    void setRow(int row, const QString& key, const QString& value);
    QRect buttonRect(int row) const;
    int buttonWidth() const;
    bool pressOnButton(QMouseEvent* event);
    bool listHasFocus() const;
    void openEditorIfAsked();

    SelectCellHandler selectCell_;
    bool alwaysShowEditor_ = false;
    bool askingHandler_ = false;
    int quiet_ = 0;           // > 0 while the program changes items itself
    int pressedButton_ = -1;  // the row whose button is held down
    QString valueBeforeEdit_;
};

} // namespace vcl
