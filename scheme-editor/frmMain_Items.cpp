// The element list and the scheme options: selecting an element shows its name,
// swatch and figures; a row's tick is the element's shown state, kept for the
// protected elements while the safe scheme is on; the provider-name option unticks
// elements 23 and 24 together.

#include "scheme-editor/frmMain.h"

namespace tavik {
namespace {

constexpr int ProviderInnerRow = 22; // element 23
constexpr int ProviderBorderRow = 23; // element 24

} // namespace

void frmMain::connectElementList()
{
    lstItem.Click = [this] { lstItem_Click(); };
    lstItem.ItemCheck = [this](int Item) { lstItem_ItemCheck(Item); };
    chkOP.Click = [this] { chkOP_Click(); };
    chkSecure.Click = [this] { chkSecure_Click(); };
    chkAuto.Click = [this] { chkAuto_Click(); };
    chkLCD.Click = [this] { chkLCD_Click(); };
    cmdRefresh.Click = [this] { cmdRefresh_Click(); };
    cmdFlash.Click = [this] { cmdFlash_Click(); };
    cmdSecure.Click = [this] { cmdSecure_Click(); };
}

// Never redraws and never marks the scheme modified. The figures come from the
// colour read back from the swatch, as shown.
void frmMain::lstItem_Click()
{
    if (SuppressListClick)
        return;
    const int row = lstItem.ListIndex();
    // With no row selected only the option follows the ticks.
    if (row >= 0) {
        lblSelItem.setCaption(lstItem.List(row));
        showCurrentColour(Scheme.ItemColors[static_cast<std::size_t>(row + 1)]);
    }
    SuppressOptionClick = true;
    const bool providerHidden = !lstItem.Selected(ProviderInnerRow) && !lstItem.Selected(ProviderBorderRow);
    chkOP.setValue(providerHidden ? forms::vbChecked : forms::vbUnchecked);
    SuppressOptionClick = false;
    // A click that unticked a protected element gets its tick back here; the
    // tick-change handling this raises does nothing.
    if (row >= 0 && chkSecure.Value() == forms::vbChecked && isProtected(row + 1) && !lstItem.Selected(row))
        lstItem.setSelected(row, true);
}

// The changed row decides: the safe scheme's own ticks redraw nothing singly (its
// full redraw follows), and the provider-name rows are exempt.
void frmMain::lstItem_ItemCheck(int Item)
{
    if (chkSecure.Value() == forms::vbChecked && isProtected(Item + 1))
        return;
    if (!ProjectOpen)
        return;
    RedrawPreview(QString::number(Item + 1));
    Modified = true;
}

// Element 23 changes with the setting-up mark on, so only the change of element 24
// redraws preview 0 (where both are drawn) and marks the scheme modified.
void frmMain::chkOP_Click()
{
    if (SuppressOptionClick)
        return;
    SuppressListClick = true;
    const bool hide = chkOP.Value() == forms::vbChecked;
    const bool wasOpen = ProjectOpen;
    ProjectOpen = false;
    lstItem.setSelected(ProviderInnerRow, !hide);
    ProjectOpen = wasOpen;
    lstItem.setSelected(ProviderBorderRow, !hide);
    if (hide)
        lstItem.setListIndex(ProviderBorderRow);
    SuppressListClick = false;
    lstItem_Click();
    lstItem.Refresh();
}

// Unticking the option leaves every tick as it is.
void frmMain::chkSecure_Click()
{
    if (chkSecure.Value() != forms::vbChecked)
        return;
    const int selected = lstItem.ListIndex();
    for (int row = 0; row < lstItem.ListCount(); ++row)
        if (isProtected(row + 1))
            lstItem.setSelected(row, true);
    lstItem.setListIndex(selected);
    lstItem.Refresh();
    RedrawPreview(QStringLiteral("all"));
}

void frmMain::chkAuto_Click()
{
    if (chkAuto.Value() == forms::vbChecked)
        RedrawPreview(QStringLiteral("all"));
}

// The renderer reads the option itself.
void frmMain::chkLCD_Click()
{
    RedrawPreview(QStringLiteral("all"));
}

void frmMain::cmdRefresh_Click()
{
    RedrawPreview(QStringLiteral("all"));
}

void frmMain::cmdFlash_Click()
{
    mnuFlashIco_Click();
}

void frmMain::cmdSecure_Click()
{
    mnuSecureIco_Click();
}

} // namespace tavik
