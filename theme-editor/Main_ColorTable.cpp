// The colour table: its cells, the opacity toggle, the colour dialog, copy and paste.
#include "theme-editor/Main.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/StatusPanel.h"
#include "theme-editor/Utils.h"

#include <QAction>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace lumarq {
namespace {

// Qt counts a grid line into its section; the cells themselves keep the sizes the
// window's layout is given in (rows 18 pixels, columns 20, 16 and 40).
constexpr int GridLine = 1;
// With the grid line added, a row's section is 18 + 1 = 19 pixels high.
constexpr int RowHeight = 18;

// Lets the form draw the two columns that show state instead of text. The colours and the opacity
// live in the form's arrays, not in the table's items, so the delegate needs the form and must not
// outlive it.
class ColorCellDelegate : public QStyledItemDelegate {
public:
    ColorCellDelegate(TMForm* form, QObject* parent)
        : QStyledItemDelegate(parent)
        , form_(form)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class paints first, so that the selection's background lies under the form's
        // drawing; columns 0 and 1 need nothing more.
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() < 2)
            return;
        vcl::handlePaintExceptions([&] {
            // The view uses the same painter for the cells that follow, so pen or brush changes
            // must not leak out of this one.
            painter->save();
            form_->ColorGridDrawCell(index.column(), index.row(), option.rect, *painter);
            painter->restore();
        });
    }

private:
    TMForm* form_;
};

} // namespace

ColorGridView::ColorGridView(QWidget* parent)
    : QTableWidget(parent)
{
    // The table has no headers; hidden before the rows and columns come, they measure no
    // titles.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A row number doubles as the index into ElementColors, ElementOpaque and ElementScenes, so
    // the rows must stay in element order.
    setRowCount(ElementCount);
    setColumnCount(4);
}

void ColorGridView::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    // The reason travels with the signal because ColorGridChangeFocus has to tell a lasting loss
    // of focus from a passing one.
    emit focusChanged(true, event->reason());
}

void ColorGridView::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    emit focusChanged(false, event->reason());
}

void ColorGridView::keyPressEvent(QKeyEvent* event)
{
    // Copying and pasting colours is the Edit menu's; the item view would otherwise
    // put the cell's text on the system clipboard.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)) {
        // An ignored key event goes on to the parent widget instead of ending here.
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ColorGridView::mousePressEvent(QMouseEvent* event)
{
    // The release after a double click may go elsewhere, for instance to a dialog the double click
    // opened. Clearing the flag here keeps it from swallowing the next ordinary click.
    afterDoubleClick_ = false;
    if (event->button() == Qt::LeftButton)
        pressedCell_ = indexAt(event->position().toPoint());
    QTableWidget::mousePressEvent(event);
}

// Qt delivers a double click as press, release, double click, release. The first release finds its
// own cell in pressedCell_ and emits cellClickedAt; the second finds afterDoubleClick_ set and
// emits nothing. One double click on the opacity column thus flips the element once, not twice.
void ColorGridView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The release that ends a double click is no click of its own, and neither is a
    // press dragged onto another cell: it would flip an element the press never meant.
    const QPoint position = event->position().toPoint();
    const QModelIndex released = indexAt(position);
    if (!afterDoubleClick_ && released.isValid() && pressedCell_ == released)
        emit cellClickedAt(position);
    afterDoubleClick_ = false;
    // Forgotten after use, so that a release without a press of its own matches no cell.
    pressedCell_ = QPersistentModelIndex();
}

void ColorGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    afterDoubleClick_ = true;
}

void ColorGridView::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    emit resized();
}

void TMForm::createColorGrid()
{
    ColorGrid = new ColorGridView(ColorDefs);
    ColorGrid->setObjectName(QStringLiteral("ColorGrid"));
    ColorGrid->verticalHeader()->setMinimumSectionSize(1);
    ColorGrid->verticalHeader()->setDefaultSectionSize(RowHeight + GridLine);
    ColorGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Resizing a section is bounded by the header's minimum, which otherwise comes from the style
    // and could widen the 17 pixel column.
    ColorGrid->horizontalHeader()->setMinimumSectionSize(1);
    ColorGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ColorGrid->setShowGrid(true);
    ColorGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ColorGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ColorGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ColorGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ColorGrid->setWordWrap(false);
    // The view does not take ownership of a delegate, so the table is given as its parent to
    // delete it.
    ColorGrid->setItemDelegate(new ColorCellDelegate(this, ColorGrid));
    for (int row = 0; row < ElementCount; ++row)
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem;
            // The flags leave out editing and checking; changes go through the form's handlers,
            // which also mark the theme modified.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            ColorGrid->setItem(row, column, item);
        }
    // Made current before the signals are connected, so building the table does not run
    // ColorGridSelectCell.
    ColorGrid->setCurrentCell(0, 0);

    connect(ColorGrid, &ColorGridView::cellClickedAt, this,
            [this](const QPoint& position) { vcl::handleExceptions([&] { ColorGridClick(position); }); });
    connect(ColorGrid, &QAbstractItemView::doubleClicked, this, vcl::guard([this] { ColorGridDblClick(); }));
    // The signal gives the row first, while the handler takes the column first.
    connect(ColorGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        vcl::handleExceptions([&] { ColorGridSelectCell(column, row); });
    });
    connect(ColorGrid, &ColorGridView::focusChanged, this, [this](bool focused, Qt::FocusReason reason) {
        vcl::handleExceptions([&] { ColorGridChangeFocus(focused, reason); });
    });
    connect(ColorGrid, &ColorGridView::resized, this, vcl::guard([this] { tabColorShemeResize(); }));
}

int TMForm::currentRow() const
{
    return ColorGrid->currentRow();
}

void TMForm::tabColorShemeResize()
{
    LayoutColorGrid();
}

void TMForm::LayoutColorGrid()
{
    ColorGrid->setColumnWidth(0, 20 + GridLine);
    ColorGrid->setColumnWidth(2, 16 + GridLine);
    ColorGrid->setColumnWidth(3, 40 + GridLine);
    // The second column takes what the fixed ones leave: they use 21 + 17 + 41 = 79 pixels, so a
    // viewport of 300 gives it 300 - 80 + 1 = 221. At least one pixel is kept when the window is
    // very narrow.
    ColorGrid->setColumnWidth(1, std::max(1, ColorGrid->viewport()->width() - 80 + GridLine));
}

void TMForm::ColorGridDrawCell(int Column, int Row, const QRect& Rect, QPainter& Canvas)
{
    if (Row < 0 || Row >= ElementCount)
        return;
    const auto index = static_cast<size_t>(Row);
    if (Column == 2) {
        const QImage& glyph = ElementOpaque[index] ? CheckedBitmap : UncheckedBitmap;
        Canvas.drawImage(InflateRectBy(Rect, -2).topLeft(), glyph);
    } else if (Column == 3) {
        QRect r = InflateRectBy(Rect, -2);
        vcl::frameRect(Canvas, r, Qt::black);
        r = InflateRectBy(r, -1);
        vcl::fillRect(Canvas, r, ToQColor(ElementColors[index]));
    }
}

// Only the opacity column reacts to a single click; a click elsewhere merely selects the row.
void TMForm::ColorGridClick(const QPoint& Position)
{
    const QModelIndex index = ColorGrid->indexAt(Position);
    if (index.isValid() && index.column() == 2)
        ToggleElementOpaque(index.row());
}

void TMForm::ColorGridDblClick()
{
    EditElementColor(currentRow());
    repaintEditor();
}

void TMForm::ColorGridSelectCell(int /*Column*/, int Row)
{
    if (Row < 0 || Row >= ElementCount)
        return;
    // A scene number of zero or less leaves the preview as it is. Moving between elements of the
    // scene already shown does not repaint either.
    const int scene = ElementScenes[static_cast<size_t>(Row)];
    if (scene > 0 && scene != CurrentScene) {
        CurrentScene = scene;
        repaintEditor();
    }
}

void TMForm::ColorGridChangeFocus(bool Focused, Qt::FocusReason Reason)
{
    // A menu or a dialog taking the keyboard for a while leaves the table focused as
    // far as the user is concerned; opening the Edit menu must not disable its items.
    if (!Focused && (Reason == Qt::PopupFocusReason || Reason == Qt::ActiveWindowFocusReason))
        return;
    colorGridFocused_ = Focused;
    UpdateEditMenu();
}

// Row must be a valid element, as it is not checked here. Scenes counts elements from one, so row
// 0 sets element 1. Without Scenes the array still keeps the colour, and ApplyColorsToScenes can
// pass it on later.
void TMForm::SetElementColor(int Row, ColorValue Color)
{
    ElementColors[static_cast<size_t>(Row)] = Color;
    if (Scenes)
        Scenes->SetColor(Row + 1, Color);
    repaintEditor();
    SetModified(true);
}

void TMForm::ToggleElementOpaque(int Row)
{
    auto& opaque = ElementOpaque[static_cast<size_t>(Row)];
    opaque = !opaque;
    if (Scenes)
        Scenes->SetVisible(Row + 1, opaque);
    repaintEditor();
    SetModified(true);
}

void TMForm::SetElementOpaque(int Row, bool Value)
{
    // An equal value must not reach the toggle, which would flip it and mark the theme modified.
    if (Value != ElementOpaque[static_cast<size_t>(Row)])
        ToggleElementOpaque(Row);
}

void TMForm::EditElementColor(int Row)
{
    if (Row < 0 || Row >= ElementCount)
        return;
    dlgColor.initial = ToQColor(ElementColors[static_cast<size_t>(Row)]);
    // A cancelled dialog leaves the colour and the modified state untouched.
    if (const auto chosen = dialogs::host().color(dlgColor))
        SetElementColor(Row, FromQColor(*chosen));
}

// Brings the scenes into line after the arrays were filled as a whole, as when a project or a skin
// is loaded. It neither repaints nor marks the theme modified; that is left to the caller.
void TMForm::ApplyColorsToScenes()
{
    if (!Scenes)
        return;
    for (int row = 0; row < ElementCount; ++row) {
        Scenes->SetColor(row + 1, ElementColors[static_cast<size_t>(row)]);
        Scenes->SetVisible(row + 1, ElementOpaque[static_cast<size_t>(row)]);
    }
}

void TMForm::UpdateEditMenu()
{
    const int row = currentRow();
    // Pasting needs everything copying needs, and a colour copied before.
    const bool canCopy = colorGridFocused_ && row >= 0 && row < ElementCount;
    mmCopyColor->setEnabled(canCopy);
    mmPasteColor->setEnabled(canCopy && ColorCopied);
}

// Needs a valid current row. The menu is updated after ColorCopied is set, which is what enables
// Paste after the first copy.
void TMForm::CopyColor()
{
    CopiedColor = ElementColors[static_cast<size_t>(currentRow())];
    ColorCopied = true;
    UpdateEditMenu();
    mStatusBarPanels[1]->update();
}

void TMForm::PasteColor()
{
    SetElementColor(currentRow(), CopiedColor);
    // The items themselves did not change, so Qt has no cause of its own to redraw the cell.
    ColorGrid->viewport()->update();
}

void TMForm::mmCopyColorClick()
{
    CopyColor();
}

void TMForm::mmPasteColorClick()
{
    PasteColor();
}

} // namespace lumarq
