#pragma once

// Screen parts shared by several previews. Rows 0-10 hold the title bar, 11-12 its
// shadow, 69-79 the soft keys; the content lies between.

#include "assets/TavikDrawing.h"

#include <array>
#include <string_view>

namespace assets::tavik {

inline constexpr int TitleHeight = 11;
inline constexpr int ContentTop = 13;
inline constexpr int SoftkeyTop = 69;

// List entries of the menus: 14 rows each, one every 16 rows, from row 16.
inline constexpr int EntryPitch = 16;
inline constexpr int EntryHeight = 14;
inline constexpr int EntryWidth = 92;

void titleBar(PreviewSheets& s, std::string_view title, int textX = 3);
void titleNumber(PreviewSheets& s, std::string_view number);
void softkeys(PreviewSheets& s, std::string_view left, std::string_view right);
void scrollbar(PreviewSheets& s, int thumbTop);

int entryTop(int index);
// The selected entry: shadow (19), background (17) and border (18).
void selectionBar(PreviewSheets& s, int index, int shadowOccurrence = 1);
// Entry texts: the selected one in element 16, the others in element 20.
void entryTexts(PreviewSheets& s, const std::array<std::string_view, 3>& texts, int selected, int textX);

} // namespace assets::tavik
