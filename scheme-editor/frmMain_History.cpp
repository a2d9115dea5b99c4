// The undo history of palette picks and the Edit menu's Undo and Redo, which walk it:
// each selects the element concerned, gives it the entry's colour and redraws it.
// Nothing here touches the modified mark.

#include "scheme-editor/frmMain.h"

#include <limits>

namespace tavik {
namespace {

// UndoPos is 16 bits wide.
constexpr qsizetype MostEntries = std::numeric_limits<std::int16_t>::max();

} // namespace

void frmMain::PushUndoEntry(int row, ColorValue oldColour, ColorValue newColour)
{
    // A full history forgets its oldest pick rather than overflow the position.
    if (UndoPos == MostEntries) {
        UndoItem.removeFirst();
        UndoOld.removeFirst();
        UndoNew.removeFirst();
        --UndoPos;
    }
    const qsizetype applied = UndoPos;
    UndoItem.resize(applied);
    UndoOld.resize(applied);
    UndoNew.resize(applied);
    UndoItem.append(QString::number(row));
    UndoOld.append(QString::number(oldColour));
    UndoNew.append(QString::number(newColour));
    UndoPos = static_cast<std::int16_t>(applied + 1);
    UpdateUndoRedoMenus();
}

// Both commands are disabled while there is nothing to do, so these return at once
// only when called directly.
void frmMain::mnuUndoIco_Click()
{
    if (UndoPos < 1)
        return;
    const int entry = UndoPos - 1;
    --UndoPos;
    applyUndoEntry(entry, UndoOld);
}

void frmMain::mnuRedoIco_Click()
{
    if (UndoPos >= UndoItem.size())
        return;
    const int entry = UndoPos;
    ++UndoPos;
    applyUndoEntry(entry, UndoNew);
}

// The row is selected first, so its selection handling shows the element before the
// colour comes back.
void frmMain::applyUndoEntry(int entry, const QStringList& colours)
{
    const int row = UndoItem[entry].toInt();
    const auto colour = static_cast<ColorValue>(colours[entry].toUInt());
    lstItem.setListIndex(row);
    Scheme.ItemColors[static_cast<std::size_t>(row + 1)] = colour;
    showCurrentColour(colour);
    UpdateUndoRedoMenus();
    RedrawPreview(QString::number(row + 1));
}

// The current element's swatch, and its figures as the swatch holds the colour.
void frmMain::showCurrentColour(ColorValue colour)
{
    Picture6.setBackColor(static_cast<long>(colour));
    const long shown = Picture6.BackColor();
    lblRS.setCaption(QString::number(shown % 256));
    lblGS.setCaption(QString::number(shown / 256 % 256));
    lblBS.setCaption(QString::number(shown / 65536));
}

void frmMain::UpdateUndoRedoMenus()
{
    const qsizetype entries = UndoItem.size();
    if (entries == 0 && UndoPos == 0) {
        mnuUndoIco.setEnabled(false);
        mnuRedoIco.setEnabled(false);
    } else if (entries > 0 && UndoPos == 0) {
        mnuUndoIco.setEnabled(false);
        mnuRedoIco.setEnabled(true);
    } else if (UndoPos >= 1 && UndoPos < entries) {
        mnuUndoIco.setEnabled(true);
        mnuRedoIco.setEnabled(true);
    } else if (UndoPos == entries) {
        mnuUndoIco.setEnabled(true);
        mnuRedoIco.setEnabled(false);
    }
}

void frmMain::DisableUndoRedo()
{
    UndoItem.clear();
    UndoOld.clear();
    UndoNew.clear();
    UndoPos = 0;
    mnuUndoIco.setEnabled(false);
    mnuRedoIco.setEnabled(false);
}

} // namespace tavik
