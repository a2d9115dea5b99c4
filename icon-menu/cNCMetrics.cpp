/*
 * Reads the system's font descriptions and turns them into GDI fonts on request. GetMetrics
 * empties the font cache before it reads, so no cached handle outlasts the description it was made
 * from. FontHandle fills the cache slot by slot, while BoldenedFontHandle alters a copy and leaves
 * the cache alone.
 */
#include "icon-menu/cNCMetrics.h"

cNCMetrics::~cNCMetrics()
{
    ClearUp();
}

bool cNCMetrics::GetMetrics()
{
    ClearUp();
    win32::NONCLIENTMETRICSA read;
    // The system checks cbSize, so it is set before the call. Reading into a local leaves ncm_
    // whole on failure.
    read.cbSize = sizeof(read);
    if (!win32::SystemParametersInfoA(win32::SPI_GETNONCLIENTMETRICS, sizeof(read), &read, 0))
        return false;
    ncm_ = read;
    return win32::SystemParametersInfoA(win32::SPI_GETICONTITLELOGFONT, sizeof(iconTitle_), &iconTitle_, 0) != win32::FALSE;
}

const win32::LOGFONTA* cNCMetrics::logFont(std::int32_t eFontNum) const
{
    switch (eFontNum) {
    case FontIconTitle:
        return &iconTitle_;
    case FontCaption:
        return &ncm_.lfCaptionFont;
    case FontSmallCaption:
        return &ncm_.lfSmCaptionFont;
    case FontMenu:
        return &ncm_.lfMenuFont;
    case FontStatus:
        return &ncm_.lfStatusFont;
    case FontMessage:
        return &ncm_.lfMessageFont;
    default:
        return nullptr;
    }
}

win32::HFONT cNCMetrics::FontHandle(std::int32_t eFontNum)
{
    const win32::LOGFONTA* font = logFont(eFontNum);
    if (!font)
        return 0;
    // Numbers start at 1 and slots at 0, so FontMenu (4) uses slot 3; logFont has already turned
    // away numbers without a slot.
    win32::HFONT& cached = fonts_[static_cast<size_t>(eFontNum - 1)];
    if (cached == 0)
        cached = win32::CreateFontIndirectA(font);
    return cached;
}

win32::HFONT cNCMetrics::BoldenedFontHandle(std::int32_t eFontNum) const
{
    const win32::LOGFONTA* font = logFont(eFontNum);
    if (!font)
        return 0;
    win32::LOGFONTA bold = *font;
    bold.lfWeight = bold.lfWeight >= win32::FW_BOLD ? 900 : win32::FW_BOLD;
    return win32::CreateFontIndirectA(&bold);
}

QVariant cNCMetrics::ClearUp()
{
    for (win32::HFONT& font : fonts_) {
        if (font)
            win32::DeleteObject(font);
        font = 0;
    }
    return {};
}
