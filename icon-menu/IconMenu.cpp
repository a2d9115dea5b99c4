// IconMenu's life as a control: its property bag, the hook-up to the host window, the
// design-time face, termination, and its appearance properties.

#include "icon-menu/IconMenu.h"

#include "platform/forms/Basic.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/ImageList.h"
#include "platform/win32/Menu.h"
#include "platform/win32/Metrics.h"

namespace {

// The control's bitmap resources: the design-time face and the check-cell pattern.
constexpr win32::WORD DesignFaceResource = 48;
constexpr win32::WORD CheckerResource = 49;

win32::HBITMAP loadResourceBitmap(win32::WORD id)
{
    return static_cast<win32::HBITMAP>(win32::LoadImageA(forms::App::hInstance(), win32::MAKEINTRESOURCEA(id),
                                                         win32::IMAGE_BITMAP, 0, 0, win32::LR_LOADMAP3DCOLORS));
}

QVariant colourValue(long colour)
{
    return QVariant(static_cast<int>(colour));
}

long readColour(const forms::PropertyBag& bag, const QString& key, long defaultValue)
{
    return static_cast<long>(bag.ReadProperty(key, colourValue(defaultValue)).toLongLong());
}

} // namespace

ItemKey::ItemKey(const QString& key)
    : number_(forms::numberIn(key))
    , text_(key)
{
}

IconMenu::IconMenu(forms::Container& container, QString name, std::optional<forms::PropertyBag> saved,
                 std::optional<int> index)
    : forms::UserControl(container, std::move(name), std::move(saved), index)
{
    setInvisibleAtRuntime(true);
    picTest.setBorderStyle(0);
    picTest.setVisible(false);
}

IconMenu::~IconMenu()
{
    // A form destroyed without being unloaded never terminated its controls; the host
    // window must not keep this handler.
    releaseResources();
}

void IconMenu::UserControl_Initialize()
{
    nextSystemMenuID_ = FirstSystemMenuID;
    RowHeight = 22;
    IconSize = 16;
    Metrics = std::make_unique<cNCMetrics>();
}

void IconMenu::UserControl_InitProperties()
{
    highlightStyle_ = HighlightStyleStandard;
    highlightColor_ = DefaultHighlightColor;
    borderColor_ = DefaultBorderColor;
    foreColor_ = 0;
    highlightForeColor_ = 0;
    lineColor_ = 0;
    shadowColor_ = 0;
    shadowXPHighlight_ = true;
    shadowXPHighlightTopMenu_ = true;
    highlightCheckedItems_ = false;
    tickIconIndex_ = 0;
}

void IconMenu::UserControl_ReadProperties(forms::PropertyBag& PropBag)
{
    highlightColor_ = readColour(PropBag, QStringLiteral("HighlightColor"), DefaultHighlightColor);
    borderColor_ = readColour(PropBag, QStringLiteral("BorderColor"), DefaultBorderColor);
    setHighlightCheckedItems(PropBag.ReadProperty(QStringLiteral("HighlightCheckedItems"), true).toBool());
    setTickIconIndex(PropBag.ReadProperty(QStringLiteral("TickIconIndex"), -1).toInt());
    setHighlightStyle(PropBag.ReadProperty(QStringLiteral("HighlightStyle"), HighlightStyleStandard).toInt());
    shadowXPHighlight_ = PropBag.ReadProperty(QStringLiteral("ShadowXPHighlight"), true).toBool();
    shadowXPHighlightTopMenu_ = PropBag.ReadProperty(QStringLiteral("ShadowXPHighlightTopMenu"), true).toBool();
    foreColor_ = readColour(PropBag, QStringLiteral("ForeColor"), 0);
    highlightForeColor_ = readColour(PropBag, QStringLiteral("HForeColor"), 0);
    lineColor_ = readColour(PropBag, QStringLiteral("LineColor"), 0);
    shadowColor_ = readColour(PropBag, QStringLiteral("ShadowColor"), 0);
    if (Ambient().UserMode) {
        HostWnd = Parent().hwnd();
        MemoryDC = win32::CreateCompatibleDC(hDC());
        UpdateMenuFont();
        CheckerBitmap = loadResourceBitmap(CheckerResource);
        AttachMessages(HostWnd);
    } else {
        LoadDesignBitmap();
    }
}

void IconMenu::LoadDesignBitmap()
{
    MemoryDC = win32::CreateCompatibleDC(hDC());
    if (!MemoryDC)
        return;
    DesignBitmap = loadResourceBitmap(DesignFaceResource);
    if (DesignBitmap)
        OldBitmap = win32::SelectObject(MemoryDC, DesignBitmap);
}

void IconMenu::UserControl_WriteProperties(forms::PropertyBag& PropBag)
{
    PropBag.WriteProperty(QStringLiteral("HighlightCheckedItems"), HighlightCheckedItems(), true);
    PropBag.WriteProperty(QStringLiteral("TickIconIndex"), TickIconIndex(), -1);
    PropBag.WriteProperty(QStringLiteral("HighlightStyle"), HighlightStyle(), HighlightStyleStandard);
    PropBag.WriteProperty(QStringLiteral("HighlightColor"), colourValue(HighlightColor()), colourValue(DefaultHighlightColor));
    PropBag.WriteProperty(QStringLiteral("BorderColor"), colourValue(BorderColor()), colourValue(DefaultBorderColor));
    PropBag.WriteProperty(QStringLiteral("ForeColor"), colourValue(ForeColor()), colourValue(0));
    PropBag.WriteProperty(QStringLiteral("HForeColor"), colourValue(HighlightForeColor()), colourValue(0));
    PropBag.WriteProperty(QStringLiteral("ShadowXPHighlight"), ShadowXPHighlight(), true);
    PropBag.WriteProperty(QStringLiteral("ShadowXPHighlightTopMenu"), ShadowXPHighlightTopMenu(), true);
    PropBag.WriteProperty(QStringLiteral("LineColor"), colourValue(LineColor()), colourValue(0));
    PropBag.WriteProperty(QStringLiteral("ShadowColor"), colourValue(ShadowColor()), colourValue(0));
}

void IconMenu::UserControl_Paint()
{
    const win32::HDC face = hDC();
    win32::RECT edge{0, 0, 40, 40};
    win32::DrawEdge(face, &edge, win32::EDGE_RAISED, win32::BF_RECT);
    win32::BitBlt(face, 4, 4, 32, 32, MemoryDC, 0, 0, win32::SRCCOPY);
}

void IconMenu::UserControl_Resize()
{
    setWidth(40 * forms::Screen::TwipsPerPixelX());
    setHeight(40 * forms::Screen::TwipsPerPixelY());
}

void IconMenu::UserControl_Terminate()
{
    releaseResources();
}

void IconMenu::releaseResources()
{
    if (released_)
        return;
    released_ = true;
    Clear();
    DestroyCreatedMenus(0);
    DetachMessages();
    if (MemoryDC) {
        if (DesignBitmap) {
            win32::SelectObject(MemoryDC, OldBitmap);
            win32::DeleteObject(DesignBitmap);
            DesignBitmap = 0;
        }
        if (OldFont)
            win32::SelectObject(MemoryDC, OldFont);
        OldFont = 0;
        win32::DeleteDC(MemoryDC);
        MemoryDC = 0;
    }
    if (CheckerBitmap)
        win32::DeleteObject(CheckerBitmap);
    CheckerBitmap = 0;
    Metrics.reset();
}

void IconMenu::setHighlightStyle(std::int32_t eStyle)
{
    highlightStyle_ = eStyle;
    PropertyChanged(QStringLiteral("HighlightStyle"));
}

void IconMenu::setHighlightColor(long hColor)
{
    highlightColor_ = hColor;
    PropertyChanged(QStringLiteral("HighlightColor"));
}

void IconMenu::setBorderColor(long bColor)
{
    borderColor_ = bColor;
    PropertyChanged(QStringLiteral("BorderColor"));
}

void IconMenu::setForeColor(long fColor)
{
    foreColor_ = fColor;
    PropertyChanged(QStringLiteral("ForeColor"));
}

void IconMenu::setHighlightForeColor(long fHColor)
{
    highlightForeColor_ = fHColor;
    PropertyChanged(QStringLiteral("HForeColor"));
}

void IconMenu::setLineColor(long lColor)
{
    lineColor_ = lColor;
    PropertyChanged(QStringLiteral("LineColor"));
}

void IconMenu::setShadowColor(long sColor)
{
    shadowColor_ = sColor;
    PropertyChanged(QStringLiteral("ShadowColor"));
}

void IconMenu::setShadowXPHighlight(bool eSHighlight)
{
    shadowXPHighlight_ = eSHighlight;
    PropertyChanged(QStringLiteral("ShadowXPHighlight"));
}

void IconMenu::setShadowXPHighlightTopMenu(bool eSHighlightTop)
{
    shadowXPHighlightTopMenu_ = eSHighlightTop;
    PropertyChanged(QStringLiteral("ShadowXPHighlightTopMenu"));
}

void IconMenu::setHighlightCheckedItems(bool bState)
{
    highlightCheckedItems_ = bState;
    PropertyChanged(QStringLiteral("HighlightCheckedItems"));
}

void IconMenu::setTickIconIndex(std::int32_t lIconIndex)
{
    tickIconIndex_ = lIconIndex;
    PropertyChanged(QStringLiteral("TickIconIndex"));
}

void IconMenu::setBackgroundPicture(const forms::StdPicture& sPic)
{
    // A picture without a bitmap to tile counts as one that could not be taken: a
    // tile without size would leave nothing to repeat.
    win32::BITMAP bitmap;
    if (sPic.isNull() || win32::GetObjectA(sPic.Handle(), sizeof(bitmap), &bitmap) != sizeof(bitmap)
        || bitmap.bmWidth <= 0 || bitmap.bmHeight <= 0) {
        ClearBackgroundPicture();
        return;
    }
    // The box holds the picture at its natural size.
    picTest.Move(0, 0, bitmap.bmWidth * forms::Screen::TwipsPerPixelX(), bitmap.bmHeight * forms::Screen::TwipsPerPixelY());
    picTest.setPicture(sPic);
    BackgroundDC = picTest.hDC();
    TileWidth = bitmap.bmWidth;
    TileHeight = bitmap.bmHeight;
}

void IconMenu::ClearBackgroundPicture()
{
    picTest.setPicture({});
    BackgroundDC = 0;
    TileWidth = 0;
    TileHeight = 0;
}

void IconMenu::setImageList(const ImageListValue& vImageList)
{
    ImageListHandle = 0;
    if (const auto* handle = std::get_if<win32::HIMAGELIST>(&vImageList)) {
        ImageListHandle = *handle;
    } else if (const auto* object = std::get_if<forms::Control*>(&vImageList)) {
        // Any object is accepted; one that is no image list gives no handle.
        if (auto* list = dynamic_cast<forms::ImageList*>(*object)) {
            forms::resumeNext([list] { list->ListImages(1).Draw(0, 0, 0, win32::ILD_TRANSPARENT); });
            ImageListHandle = list->hImageList();
        }
    }
    int width = 0;
    int height = 0;
    if (ImageListHandle != 0 && win32::ImageList_GetIconSize(ImageListHandle, &width, &height)) {
        IconSize = height;
        UpdateMenuFont();
    }
}

void IconMenu::GetVersion(std::int32_t& lMajor, std::int32_t& lMinor, std::int32_t& lRevision) const
{
    lMajor = forms::App::Major();
    lMinor = forms::App::Minor();
    lRevision = forms::App::Revision();
}
