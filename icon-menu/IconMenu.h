#pragma once

// IconMenu: the owner-drawn icon menu control. A form carries it as a small square at
// design time; on a running form it hooks the form's window (MSubclass) while the form
// loads, and SubClassMenu makes every entry of the form's menu bar and popups an
// owner-drawn entry with a record of its own (tMenuItem), keyed by the menu control's
// name. It then measures and draws the entries with icons from an image list, check
// marks, one of three highlight styles and, in popups, a tiled background picture, and
// raises its events from the window's menu messages. The form's own window procedure
// runs first for every hooked message, so menu commands still reach its menu controls.
//
//     IconMenu ctlMenu{*this, "ctlMenu",
//                     forms::PropertyBag{{"HighlightCheckedItems", false}, {"TickIconIndex", 0}}};
//     ...
//     ctlMenu.setBackgroundPicture(picBackground.Picture());
//     ctlMenu.setImageList(&ilsIcons);
//     ctlMenu.setHighlightStyle(IconMenu::HighlightStyleFlat);
//     ctlMenu.SubClassMenu(this);
//
// Items are addressed by their 1-based index or by key (ItemKey). Members that take a
// key raise error 9 (source ".cIconMenu") for one that names no item, before changing
// anything; a key already in use raises 457. Failures of the system's menu calls are
// not reported, but for SystemMenuAppendItem's 0.

#include "icon-menu/ISubclass.h"
#include "icon-menu/cNCMetrics.h"
#include "icon-menu/cStoreMenu.h"
#include "icon-menu/tMenuItem.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/UserControl.h"
#include "platform/win32/Messages.h"

#include <QVariant>

#include <concepts>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace forms {
class Form;
}

// An item argument: its 1-based index, or its key. A number, or a text that reads as a
// number, is always an index; a text key is compared exactly, letter case included.
class ItemKey {
public:
    template <std::integral Number>
    ItemKey(Number index)
        : number_(static_cast<double>(index))
    {
    }
    template <std::floating_point Number>
    ItemKey(Number index)
        : number_(static_cast<double>(index))
    {
    }
    ItemKey(const QString& key);
    ItemKey(const char* key)
        : ItemKey(QString::fromUtf8(key))
    {
    }

    // The index it reads as, before the range of the list is applied.
    const std::optional<double>& number() const { return number_; }
    const QString& text() const { return text_; }

private:
    std::optional<double> number_;
    QString text_;
};

class IconMenu : public forms::UserControl, public ISubclass {
public:
    enum : std::int32_t {
        HighlightStyleStandard = 0, // the system's highlight colours
        HighlightStyleButton = 1,   // raised and sunken edges
        HighlightStyleFlat = 2,     // a flat coloured highlight with a border and a shadow
    };

    // What ImageList takes: an image-list handle, an image-list control, or anything
    // else, which leaves the control without icons.
    using ImageListValue = std::variant<std::monostate, win32::HIMAGELIST, forms::Control*, QString, double>;

    IconMenu(forms::Container& container, QString name, std::optional<forms::PropertyBag> saved,
            std::optional<int> index = std::nullopt);
    ~IconMenu() override;

    using forms::Control::Enabled;
    using forms::Control::Parent;
    using forms::Control::setEnabled;

    // Appearance; colours with red in the lowest byte. Each change is reported to the property bag and shows when an entry
    // is drawn next.
    std::int32_t HighlightStyle() const { return highlightStyle_; }
    void setHighlightStyle(std::int32_t eStyle);
    long HighlightColor() const { return highlightColor_; }
    void setHighlightColor(long hColor);
    long BorderColor() const { return borderColor_; }
    void setBorderColor(long bColor);
    long ForeColor() const override { return foreColor_; }
    void setForeColor(long fColor) override;
    long HighlightForeColor() const { return highlightForeColor_; }
    void setHighlightForeColor(long fHColor);
    long LineColor() const { return lineColor_; }
    void setLineColor(long lColor);
    long ShadowColor() const { return shadowColor_; }
    void setShadowColor(long sColor);
    bool ShadowXPHighlight() const { return shadowXPHighlight_; }
    void setShadowXPHighlight(bool eSHighlight);
    bool ShadowXPHighlightTopMenu() const { return shadowXPHighlightTopMenu_; }
    void setShadowXPHighlightTopMenu(bool eSHighlightTop);
    bool HighlightCheckedItems() const { return highlightCheckedItems_; }
    void setHighlightCheckedItems(bool bState);
    std::int32_t TickIconIndex() const { return tickIconIndex_; }
    void setTickIconIndex(std::int32_t lIconIndex);

    // The picture tiled behind popup entries; a picture that cannot be taken leaves
    // none.
    forms::StdPicture BackgroundPicture() const { return picTest.Picture(); }
    void setBackgroundPicture(const forms::StdPicture& sPic);
    void ClearBackgroundPicture();
    // The icons, and with their height the height of popup rows.
    void setImageList(const ImageListValue& vImageList);

    // Takes the host's menus over: one record per entry, keyed by the menu control's
    // name (the name and "(index)" for a member of a control array) when the form is
    // given; with bLeaveTopLevelMenus the menu bar's own entries stay the system's.
    void SubClassMenu(forms::Form* oForm = nullptr, bool bLeaveTopLevelMenus = false);
    // Adds records for entries that others added to the menus (RequestNewMenuDetails
    // asks the host for their details) and drops those whose entry is gone.
    void CheckForNewItems();
    // Destroys the popup menus the control created for the current frame menu.
    void UnsubclassMenu();
    // Shows the item's submenu at (x, y) of objTo, in its scale mode (twips for an
    // object without one); a choice raises Click. Always 0.
    std::int32_t ShowPopupMenu(forms::Windowed& objTo, const ItemKey& vKeyParent, float x, float y,
                               std::int32_t eOptions = 0);

    // The handler of the host's menu messages: the host's procedure runs first.
    EMsgResponse MsgResponse() const override { return ResponseCallBefore; }
    void setMsgResponse(EMsgResponse) override {}
    win32::LRESULT WindowProc(win32::HWND hwnd, win32::UINT iMsg, win32::WPARAM wParam, win32::LPARAM lParam) override;

    // Items.
    std::int16_t Count() const;
    std::int32_t MenuIndex(const ItemKey& vKey) const;
    bool MenuExists(const ItemKey& vKey) const;
    // By index only; error 9 outside the list.
    QString MenuKey(std::int32_t lIndex) const;
    void setMenuKey(std::int32_t lIndex, QString sKey);
    QString MenuTag(const ItemKey& vKey) const;
    void setMenuTag(const ItemKey& vKey, const QString& sTag);
    bool MenuDefault(const ItemKey& vKey) const;
    void setMenuDefault(const ItemKey& vKey, bool bState);
    QString Caption(const ItemKey& vKey) const;
    // Without a tab the entry keeps its shortcut text; the whole menu is measured again.
    void setCaption(const ItemKey& vKey, const QString& sCaption);
    // Both read the entry's state back from its menu and keep it in the record. Either
    // grayed bit reads as disabled; disabling sets both, as the form's menu controls do.
    bool Enabled(const ItemKey& vKey);
    void setEnabled(const ItemKey& vKey, bool bEnabled);
    bool Checked(const ItemKey& vKey);
    void setChecked(const ItemKey& vKey, bool bChecked);
    QString HelpText(const ItemKey& vKey) const;
    void setHelpText(const ItemKey& vKey, const QString& sHelptext);
    std::int32_t ItemIcon(const ItemKey& vKey) const;
    void setItemIcon(const ItemKey& vKey, std::int32_t lIconIndex);
    std::int32_t ItemData(const ItemKey& vKey) const;
    void setItemData(const ItemKey& vKey, std::int32_t lItemData);
    // The submenu the entry opens, 0 for none.
    win32::HMENU hPopupMenu(const ItemKey& vKey) const;
    std::int32_t IDForIndex(const ItemKey& vKey) const;
    // Popup rows that fit in the desktop's work area.
    std::int32_t MenuItemsPerScreen() const;

    // An entry of the menu bar (lParentIndex 0) or of the parent item's submenu, made
    // when the parent has none yet. Returns the new index.
    std::int32_t AddItem(const QString& sCaption, QString sKey = {}, const QString& sHelptext = {},
                         std::int32_t lItemData = 0, std::int32_t lParentIndex = 0, std::int32_t lIconIndex = -1,
                         bool bChecked = false, bool bEnabled = true);
    // A new record, the last of the list, whose entry stands before vKeyBefore's.
    std::int32_t InsertItem(const QString& sCaption, const ItemKey& vKeyBefore, QString sKey = {},
                            const QString& sHelptext = {}, std::int32_t lItemData = 0, std::int32_t lIconIndex = -1,
                            bool bChecked = false, bool bEnabled = true);
    // Changes the fields given and issues the entry again at its place. Returns 0.
    std::int32_t ReplaceItem(const ItemKey& vKey, const std::optional<QString>& sCaption = std::nullopt,
                             const std::optional<QString>& sHelptext = std::nullopt,
                             std::optional<std::int32_t> lItemData = std::nullopt,
                             std::optional<std::int32_t> lIconIndex = std::nullopt,
                             std::optional<bool> bChecked = std::nullopt, std::optional<bool> bEnabled = std::nullopt);
    // The item, everything below it and the submenus that held them.
    void RemoveItem(const ItemKey& vKey);
    // Everything in the item's submenu; returns the item's index afterwards.
    std::int32_t ClearSubMenusOfItem(const ItemKey& vKey);
    // Forgets every record; the menus and the ids handed out stay.
    void Clear();
    void EnsureMenuSeparators(win32::HMENU hMenu);
    void GetVersion(std::int32_t& lMajor, std::int32_t& lMinor, std::int32_t& lRevision) const;

    // The host window's system menu; its entries stay the system's.
    std::int32_t SystemMenuCount() const;
    QString SystemMenuCaption(std::int32_t lPosition) const;
    void SystemMenuRemoveItem(std::int32_t lPosition);
    // Returns the entry's command id, from 8192 up, or 0 when it could not be appended;
    // "-" appends a separator.
    std::int32_t SystemMenuAppendItem(const QString& sCaption);
    void SystemMenuRestore();

    // The item tree. Positions count from 1 within a menu, separators included; paths
    // run from the menu bar (level 1) down to the item.
    std::int32_t Parent(const ItemKey& vKey) const;
    std::int32_t UltimateParent(const ItemKey& vKey) const;
    std::int32_t FirstChild(const ItemKey& vKey) const;
    bool HasChildren(const ItemKey& vKey) const;
    std::int32_t SiblingCount(const ItemKey& vKey) const;
    std::int32_t NextSibling(const ItemKey& vKey) const;
    std::int32_t PositionInMenu(const ItemKey& vKey) const;
    QString HierarchyPath(const ItemKey& vKey, std::int32_t lStartLevel, const QString& sSeparator) const;
    void GetHierarchyForIndexPosition(const ItemKey& vKey, std::vector<std::int32_t>& lHierarchy) const;
    std::int32_t IndexForMenuHierarchy(const std::vector<std::int32_t>& lHierarchy) const;
    // Each argument a number or a text that reads as one (error 13 otherwise).
    std::int32_t IndexForMenuHierarchyParamArray(const std::vector<QVariant>& vHierarchy) const;

    // Events, raised inside the host's message handling; all arguments by reference.
    forms::Event<std::int32_t&> Click;
    forms::Event<std::int32_t&> SystemMenuClick;
    forms::Event<std::int32_t&, bool&, bool&> ItemHighlight; // ItemNumber, bEnabled (the record's), bSeparator
    forms::Event<std::int32_t&, bool&, bool&> SystemMenuItemHighlight;
    forms::Event<> MenuExit;
    forms::Event<std::int32_t&> InitPopupMenu; // ParentItemNumber
    forms::Event<> WinIniChange;
    forms::Event<> NewMDIMenu;
    // sCaption, sKey, iIcon, lItemData, sHelptext, sTag
    forms::Event<QString&, QString&, std::int32_t&, std::int32_t&, QString&, QString&> RequestNewMenuDetails;

protected:
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(forms::PropertyBag& PropBag) override;
    void UserControl_WriteProperties(forms::PropertyBag& PropBag) override;
    void UserControl_Paint() override;
    void UserControl_Resize() override;
    void UserControl_Terminate() override;

private:
    // Defaults of the property bag, used both when reading and when writing it.
    static constexpr long DefaultHighlightColor = 0xD6BEB5;
    static constexpr long DefaultBorderColor = 0x6B2408;
    // The command id of the first entry appended to the system menu.
    static constexpr std::int32_t FirstSystemMenuID = 8192;

    struct CreatedMenu {
        win32::HMENU menu = 0;
        win32::HMENU frameMenu = 0;
    };

    // Lifecycle.
    void LoadDesignBitmap();
    void releaseResources();

    // Takeover and message dispatch.
    void AttachMessages(win32::HWND hwnd);
    void DetachMessages();
    // earlier: the records before this takeover, whose entries may have no text left.
    void SubclassMenuLevel(win32::HMENU hMenu, std::int32_t lParentID, const std::vector<tMenuItem>& earlier);
    // Returns the submenu the entry opens.
    win32::HMENU ConvertMenuItem(win32::HMENU hMenu, int position, std::int32_t lParentID,
                                 const std::vector<tMenuItem>& earlier);
    void makeOwnerDrawn(win32::HMENU hMenu, int position, std::int32_t index, bool hasSubmenu, std::int32_t lParentID);
    void ScanMenuForNewItems(win32::HMENU hMenu, std::int32_t lParentID);
    win32::LRESULT HandleMessage(win32::UINT iMsg, win32::WPARAM wParam, win32::LPARAM lParam);
    void HandleMenuCommand(std::int32_t id);
    bool IsSystemMenuCommand(std::int32_t id) const;
    void HandleMenuSelect(std::int32_t id);
    void RaiseMenuExit();
    void RaiseInitPopupMenu(win32::HMENU hMenu);
    win32::LRESULT HandleMenuChar(win32::HMENU hMenu, win32::WORD character) const;
    void switchFrameMenu(win32::HMENU newFrameMenu);
    void settingsChanged();

    // Fonts, measuring and drawing.
    void UpdateMenuFont();
    void MeasureMenuItem(std::int32_t itemID, win32::UINT& width, win32::UINT& height);
    void DrawMenuItem(const win32::DRAWITEMSTRUCT& ds);
    void DrawItemText(win32::HDC hdc, const tMenuItem& item, const win32::RECT& rect, int entryLeft) const;
    bool IsTopLevelItem(const tMenuItem& item) const;
    void GetItemTextRect(win32::HDC hdc, const tMenuItem& item, bool topLevel, win32::RECT& rect) const;
    int textWidth(win32::HDC hdc, const QString& text) const;

    // Records.
    // A number as the owner-draw data of an entry.
    static win32::LPCSTR ownerData(std::int32_t value);
    tMenuItem& item(std::int32_t index);
    const tMenuItem& item(std::int32_t index) const;
    std::int32_t ItemCount() const { return static_cast<std::int32_t>(MenuItems.size()); }
    std::int32_t IndexForKey(const ItemKey& key) const;
    void ValidateKey(QString& sKey) const;
    std::int32_t IndexForMenuID(std::int32_t lMenuID) const;
    std::optional<std::int32_t> FindItemByMenuID(std::int32_t lMenuID) const;
    std::int32_t NextFreeID();
    bool IsIDFree(std::int32_t id) const;
    void ParseCaption(std::int32_t index, QString sCaption, bool separator);
    static void ExtractCaptionMarker(QString& sCaption, QChar marker, bool& flag);
    static QString GetAccelerator(const QString& sCaption);
    void ParseShortcut(std::int32_t index, const QString& sShortcut);
    // A caption of "-", blanks around it allowed, is drawn and issued as a separator.
    static bool isSeparator(const tMenuItem& record);
    // Either grayed bit makes an entry disabled, whichever of them its maker set.
    static bool isEnabledState(win32::UINT state);
    win32::UINT ItemMenuFlags(std::int32_t index) const;
    void ModifyItemState(std::int32_t index, win32::UINT set, win32::UINT clear);
    win32::HMENU submenuOf(const tMenuItem& item) const;
    // The state of the item's entry; nothing when the menu holds no such entry.
    std::optional<win32::UINT> entryState(std::int32_t index) const;
    // The same, 0 for an entry not found.
    win32::UINT readState(std::int32_t index) const;
    // Appends a record with that id (a new one when none is given) and its caption.
    std::int32_t appendRecord(const QString& sCaption, std::optional<std::int32_t> id);
    std::int32_t newRecord(const QString& sCaption, const QString& sKey, const QString& sHelptext, std::int32_t lItemData,
                           std::int32_t lIconIndex, bool bChecked, bool bEnabled);
    void AppendToWindowsMenu(std::int32_t index);
    void InsertIntoWindowsMenu(std::int32_t index, std::int32_t before);
    void RemoveItemAt(std::int32_t index);
    void MarkChildrenDeleted(std::int32_t lParentID, std::vector<win32::HMENU>& handles);
    static void AddUniqueHandle(win32::HMENU handle, std::vector<win32::HMENU>& handles);
    void DestroyCreatedMenus(win32::HMENU frameMenu);
    void GetItemHierarchy(std::int32_t index, std::vector<std::int32_t>& positions, std::vector<QString>& captions) const;
    std::int32_t PositionInParentMenu(win32::HMENU hMenu, std::int32_t index) const;
    std::int32_t lastPosition(std::int32_t index) const;
    std::int32_t IndexAtMenuPosition(win32::HMENU hMenu, std::int32_t position) const;

    forms::PictureBox picTest{*this, "picTest"};

    // Appearance.
    std::int32_t highlightStyle_ = HighlightStyleStandard;
    long highlightColor_ = DefaultHighlightColor;
    long borderColor_ = DefaultBorderColor;
    long foreColor_ = 0;
    long highlightForeColor_ = 0;
    long lineColor_ = 0;
    long shadowColor_ = 0;
    bool shadowXPHighlight_ = true;
    bool shadowXPHighlightTopMenu_ = true;
    bool highlightCheckedItems_ = true;
    std::int32_t tickIconIndex_ = -1;

    // The host and its menus.
    win32::HWND HostWnd = 0;
    win32::HWND MDIClientWnd = 0;
    win32::HMENU FrameMenu = 0;
    bool LeaveTopLevel = false;
    std::vector<std::unique_ptr<cStoreMenu>> MenuStores;

    // Drawing.
    std::unique_ptr<cNCMetrics> Metrics;
    win32::HDC MemoryDC = 0;
    win32::HGDIOBJ OldFont = 0;
    win32::HBITMAP DesignBitmap = 0;
    win32::HGDIOBJ OldBitmap = 0;
    win32::HBITMAP CheckerBitmap = 0;
    std::int32_t RowHeight = 22;
    std::int32_t IconSize = 16;
    win32::HIMAGELIST ImageListHandle = 0;
    win32::HDC BackgroundDC = 0;
    std::int32_t TileWidth = 0;
    std::int32_t TileHeight = 0;

    // The records.
    std::vector<tMenuItem> MenuItems;
    std::int32_t LastItemID = 0;
    std::vector<CreatedMenu> CreatedMenus;
    std::int32_t nextSystemMenuID_ = FirstSystemMenuID;

    bool released_ = false;
};
