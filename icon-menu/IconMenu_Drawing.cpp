// IconMenu measures and draws its entries: the menu font and row height, the sizes it
// gives the system, and the entries in the three highlight styles with icons, check
// cells, caption, shortcut column and the tiled background picture.

#include "icon-menu/IconMenu.h"

#include "icon-menu/mDeclares.h"
#include "platform/forms/Basic.h"
#include "platform/text/CodePage.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Metrics.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace {

// Top-level entries: the caption's left edge without and with an icon, and the icon
// column it gets. Popup entries: the caption's left edge, and the width of an entry
// before its caption is added.
constexpr int BarTextLeft = 4;
constexpr int BarIconWidth = 18;
// Right of a top-level caption, as much room as left of it without an icon: the
// system gives an owner-drawn bar entry no room of its own, so the caption would
// otherwise be cut at its end.
constexpr int BarTextRight = 4;
constexpr int PopupTextLeft = 26;
constexpr int PopupLeadWidth = 32;
constexpr int ShortcutGap = 8;
constexpr int SeparatorWidth = 32;
constexpr int SeparatorHeight = 6;
constexpr int EmptyBarEntryWidth = 4;
// The flat style moves popup captions further right, past its highlight border.
constexpr int FlatTextIndent = 3;
constexpr int IconTop = 4;
constexpr int DisabledIconSize = 16;

void fill(win32::HDC hdc, const win32::RECT& rect, long colour)
{
    const win32::HBRUSH brush = win32::CreateSolidBrush(static_cast<win32::COLORREF>(colour));
    win32::FillRect(hdc, &rect, brush);
    win32::DeleteObject(brush);
}

void fillSystem(win32::HDC hdc, const win32::RECT& rect, int colour)
{
    fill(hdc, rect, static_cast<long>(win32::GetSysColor(colour)));
}

void drawEdge(win32::HDC hdc, win32::RECT rect, win32::UINT edge, win32::UINT flags)
{
    win32::DrawEdge(hdc, &rect, edge, flags);
}

void drawText(win32::HDC hdc, const QString& text, win32::RECT rect)
{
    const QByteArray ansi = text::toAnsi(text);
    win32::DrawTextA(hdc, ansi.constData(), -1, &rect, 0);
}

win32::RECT moved(win32::RECT rect, int by)
{
    rect.left += by;
    rect.top += by;
    rect.right += by;
    rect.bottom += by;
    return rect;
}

win32::RECT shrunk(win32::RECT rect, int by)
{
    rect.left += by;
    rect.top += by;
    rect.right -= by;
    rect.bottom -= by;
    return rect;
}

// A bold variant of the menu font selected into a DC for one entry, and put back.
class BoldFont {
public:
    BoldFont(win32::HDC hdc, cNCMetrics& metrics, bool bold)
        : hdc_(hdc)
        , metrics_(metrics)
    {
        if (!bold)
            return;
        font_ = metrics.BoldenedFontHandle(FontMenu);
        replaced_ = win32::SelectObject(hdc, font_);
    }
    ~BoldFont()
    {
        if (!font_)
            return;
        win32::SelectObject(hdc_, replaced_ ? replaced_ : metrics_.FontHandle(FontMenu));
        win32::DeleteObject(font_);
    }
    BoldFont(const BoldFont&) = delete;
    BoldFont& operator=(const BoldFont&) = delete;

private:
    win32::HDC hdc_;
    cNCMetrics& metrics_;
    win32::HFONT font_ = 0;
    win32::HGDIOBJ replaced_ = 0;
};

} // namespace

void IconMenu::UpdateMenuFont()
{
    if (!Metrics || !MemoryDC)
        return;
    if (OldFont)
        win32::SelectObject(MemoryDC, OldFont);
    Metrics->GetMetrics();
    OldFont = win32::SelectObject(MemoryDC, Metrics->FontHandle(FontMenu));
    win32::RECT measured;
    win32::DrawTextA(MemoryDC, "yY", -1, &measured, win32::DT_CALCRECT);
    const int textHeight = measured.bottom - measured.top;
    RowHeight = textHeight > IconSize + 6 ? textHeight + 6 : IconSize + 6;
    win32::DrawMenuBar(HostWnd);
}

int IconMenu::textWidth(win32::HDC hdc, const QString& text) const
{
    const QByteArray ansi = text::toAnsi(text);
    win32::RECT measured;
    win32::DrawTextA(hdc, ansi.constData(), -1, &measured, win32::DT_CALCRECT);
    return measured.right - measured.left;
}

bool IconMenu::IsTopLevelItem(const tMenuItem& item) const
{
    return item.hMenu == win32::GetMenu(HostWnd);
}

void IconMenu::MeasureMenuItem(std::int32_t itemID, win32::UINT& width, win32::UINT& height)
{
    const std::int32_t index = IndexForMenuID(itemID);
    if (index == 0 || !Metrics)
        return;
    const tMenuItem& record = item(index);
    const QString caption = forms::Trim(record.sCaption);
    const bool topLevel = IsTopLevelItem(record);
    int measured = 0;
    if (topLevel) {
        height = static_cast<win32::UINT>(win32::GetSystemMetrics(win32::SM_CYMENU));
        if (caption.isEmpty() || caption == u'-') {
            width = EmptyBarEntryWidth;
            return;
        }
        measured = (record.lIconIndex >= 0 ? BarIconWidth : BarTextLeft) + BarTextRight;
    } else {
        height = static_cast<win32::UINT>(RowHeight);
        if (caption == u'-') {
            height = SeparatorHeight;
            width = SeparatorWidth;
            return;
        }
        measured = caption.isEmpty() ? IconSize - 6 : PopupLeadWidth;
    }
    if (topLevel) {
        const BoldFont bold(MemoryDC, *Metrics, record.bDefault);
        measured += textWidth(MemoryDC, record.sCaption);
        width = static_cast<win32::UINT>(std::max(0, measured));
        return;
    }
    // The menu's widest caption and widest shortcut in pixels, each in the font it is
    // drawn in, make every entry as wide and put the shortcut column clear of every
    // caption, in whichever of the menu's columns it stands.
    int widestCaption = 0;
    std::optional<int> widestShortcut;
    for (const tMenuItem& sibling : MenuItems) {
        if (sibling.hMenu != record.hMenu || isSeparator(sibling))
            continue;
        const BoldFont bold(MemoryDC, *Metrics, sibling.bDefault);
        widestCaption = std::max(widestCaption, textWidth(MemoryDC, sibling.sCaption));
        if (!sibling.sShortcut.isEmpty())
            widestShortcut = std::max(widestShortcut.value_or(0), textWidth(MemoryDC, sibling.sShortcut));
    }
    measured += widestCaption;
    if (widestShortcut) {
        const int column = PopupLeadWidth + widestCaption + ShortcutGap;
        for (tMenuItem& sibling : MenuItems)
            if (sibling.hMenu == record.hMenu)
                sibling.lShortcutX = column;
        measured += ShortcutGap + *widestShortcut;
    }
    width = static_cast<win32::UINT>(std::max(0, measured));
}

void IconMenu::GetItemTextRect(win32::HDC hdc, const tMenuItem& item, bool topLevel, win32::RECT& rect) const
{
    const int rowHeight = topLevel ? win32::GetSystemMetrics(win32::SM_CYMENU) - 2 : RowHeight;
    const QByteArray caption = text::toAnsi(forms::Trim(item.sCaption));
    win32::RECT measured;
    win32::DrawTextA(hdc, caption.constData(), -1, &measured, win32::DT_CALCRECT);
    const int textHeight = measured.bottom - measured.top;
    if (rowHeight > textHeight)
        rect.top += (rowHeight - textHeight) / 2;
    if (topLevel)
        rect.left += item.lIconIndex >= 0 ? BarIconWidth : BarTextLeft;
    else
        rect.left += PopupTextLeft;
}

void IconMenu::DrawItemText(win32::HDC hdc, const tMenuItem& item, const win32::RECT& rect, int entryLeft) const
{
    drawText(hdc, forms::Trim(item.sCaption), rect);
    const QString shortcut = forms::Trim(item.sShortcut);
    if (shortcut.isEmpty())
        return;
    // The shortcut column was measured from the entry's left edge, which lies further
    // right in a popup's later columns.
    win32::RECT column = rect;
    column.left = entryLeft + item.lShortcutX;
    drawText(hdc, shortcut, column);
}

void IconMenu::DrawMenuItem(const win32::DRAWITEMSTRUCT& ds)
{
    if (ds.CtlType != win32::ODT_MENU || !Metrics)
        return;
    const std::int32_t index = IndexForMenuID(static_cast<std::int32_t>(ds.itemID));
    if (index == 0)
        return;
    const tMenuItem record = item(index);
    const win32::HDC hdc = ds.hDC;
    const win32::RECT& whole = ds.rcItem;
    const int L = whole.left;
    const int T = whole.top;
    win32::SetBkMode(hdc, win32::TRANSPARENT);
    const BoldFont bold(hdc, *Metrics, record.bDefault);
    const bool disabled = ds.itemState & (win32::ODS_GRAYED | win32::ODS_DISABLED);
    const bool checked = ds.itemState & win32::ODS_CHECKED;
    const bool selected = ds.itemState & win32::ODS_SELECTED;
    const bool topLevel = IsTopLevelItem(record);
    const bool separator = isSeparator(record);
    const bool hasIcon = record.lIconIndex >= 0;
    const bool flat = highlightStyle_ == HighlightStyleFlat;
    const win32::RECT separatorLine{L, T + 2, whole.right, T + 4};

    if (!topLevel && BackgroundDC)
        mDeclares::TileArea(hdc, L, T, whole.right - L, whole.bottom - T, BackgroundDC, TileWidth, TileHeight);

    if (disabled) {
        if (!separator) {
            win32::RECT text = whole;
            GetItemTextRect(hdc, record, topLevel, text);
            win32::SetTextColor(hdc, win32::GetSysColor(win32::COLOR_3DHILIGHT));
            DrawItemText(hdc, record, moved(text, 1), L + 1);
            win32::SetTextColor(hdc, win32::GetSysColor(win32::COLOR_GRAYTEXT));
            DrawItemText(hdc, record, text, L);
            win32::SetTextColor(hdc, win32::GetSysColor(win32::COLOR_MENUTEXT));
        } else if (flat) {
            fill(hdc, win32::RECT{L + RowHeight + 5, T + 2, whole.right - 2, T + 3}, lineColor_);
        } else {
            drawEdge(hdc, separatorLine, win32::EDGE_ETCHED, win32::BF_TOP);
        }
    } else if (separator) {
        if (!topLevel)
            drawEdge(hdc, separatorLine, win32::EDGE_ETCHED, win32::BF_TOP);
    } else {
        const bool systemHighlight = selected && !topLevel && highlightStyle_ == HighlightStyleStandard;
        const int brushColour = systemHighlight ? win32::COLOR_HIGHLIGHT : win32::COLOR_MENU;
        const long textColour = systemHighlight ? highlightForeColor_ : foreColor_;
        int highlightLeft = L;
        if ((hasIcon || checked) && (!BackgroundDC || topLevel)) {
            fillSystem(hdc, win32::RECT{L, T, L + RowHeight - 1, whole.bottom}, win32::COLOR_MENU);
            highlightLeft = L + RowHeight;
        }
        if (systemHighlight || topLevel)
            fillSystem(hdc, win32::RECT{highlightLeft, T, whole.right, whole.bottom}, brushColour);
        else if (!BackgroundDC)
            fillSystem(hdc, whole, brushColour);
        win32::SetTextColor(hdc, static_cast<win32::COLORREF>(textColour));
        win32::RECT text = whole;
        if (flat && !topLevel)
            text.left += FlatTextIndent;
        GetItemTextRect(hdc, record, topLevel, text);
        DrawItemText(hdc, record, text, L);
        if (flat && selected) {
            if ((!topLevel && shadowXPHighlight_) || (topLevel && shadowXPHighlightTopMenu_))
                fill(hdc, win32::RECT{whole.left + 3, whole.top + 3, whole.right, whole.bottom}, shadowColor_);
            const win32::RECT highlight = shrunk(whole, 1);
            fill(hdc, highlight, borderColor_);
            fill(hdc, shrunk(highlight, 1), highlightColor_);
            win32::SetTextColor(hdc, static_cast<win32::COLORREF>(highlightForeColor_));
            DrawItemText(hdc, record, text, L);
        }
        if (selected && (topLevel || highlightStyle_ == HighlightStyleButton) && !flat) {
            win32::RECT edge = whole;
            edge.right -= 1;
            // A command entry being pressed looks pressed; a submenu's entry never does.
            const bool pressed = win32::GetAsyncKeyState(win32::VK_LBUTTON) != 0 && record.lMenuID == record.lID;
            if (topLevel || pressed)
                drawEdge(hdc, edge, win32::BDR_SUNKENOUTER, win32::BF_RECT);
            else
                drawEdge(hdc, edge, win32::BDR_RAISEDINNER, win32::BF_RECT);
        }
    }

    const int iconX = topLevel ? L + 1 : L + (RowHeight - 18) / 2 + 1;
    const int iconY = T + IconTop;
    const auto drawIcon = [&](std::int32_t icon) {
        if (disabled)
            mDeclares::ImageListDrawIconDisabled(hdc, ImageListHandle, icon, iconX, iconY, DisabledIconSize);
        else
            mDeclares::ImageListDrawIcon(hdc, ImageListHandle, icon, iconX, iconY, false, false);
    };
    if (!flat && checked) {
        drawEdge(hdc, win32::RECT{L, T + 2, L + RowHeight - 1, T + RowHeight}, win32::BDR_SUNKENOUTER, win32::BF_RECT);
        if (!disabled) {
            const win32::RECT inside{L + 1, T + 3, L + RowHeight - 3, T + RowHeight - 2};
            if (selected || !highlightCheckedItems_) {
                fillSystem(hdc, inside, win32::COLOR_BTNFACE);
            } else if (CheckerBitmap) {
                const win32::HBRUSH pattern = win32::CreatePatternBrush(CheckerBitmap);
                win32::FillRect(hdc, &inside, pattern);
                win32::DeleteObject(pattern);
            }
        }
        if (!hasIcon)
            drawIcon(tickIconIndex_);
    } else if (selected && !disabled && !topLevel && hasIcon && highlightStyle_ == HighlightStyleStandard) {
        drawEdge(hdc, win32::RECT{L, T, L + RowHeight - 1, T + RowHeight}, win32::BDR_RAISEDINNER, win32::BF_RECT);
    }
    if (flat && checked) {
        const win32::RECT square{L + 1, T + 1, L + RowHeight, T + RowHeight};
        fill(hdc, square, borderColor_);
        fill(hdc, shrunk(square, 1), highlightColor_);
    }
    if (hasIcon)
        drawIcon(record.lIconIndex);
}
