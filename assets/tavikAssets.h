#pragma once

// Tavik's generated pictures, registered under ":/tavik" by initTavikAssetsResource().
// Every resource is named here, so callers need no paths of their own.

#include "assets/TavikLayers.h"

#include <span>

void initTavikAssetsResource();

namespace assets::tavik {

// Background of every preview: 8 x 8 squares, grey (204, 204, 204) where
// (x div 8 + y div 8) is even, white elsewhere; 101 x 80.
inline constexpr char CheckerboardPath[] = ":/tavik/backgrounds/checker.png";

// The palette tabs, 133 x 133 each: "Y44" swatches, the 256-colour spectrum and the
// smooth 16-bit spectrum.
inline constexpr char PaletteY44Path[] = ":/tavik/palettes/y44.png";
inline constexpr char Palette256Path[] = ":/tavik/palettes/256.png";
inline constexpr char Palette16BitPath[] = ":/tavik/palettes/16bit.png";

// The popup background the menu control tiles behind its entries, 500 x 1.
inline constexpr char MenuBackgroundPath[] = ":/tavik/menu/background.png";

struct MenuIcon {
    const char* key; // the menu item's name
    const char* path;
};

// The 26 menu icons (16 x 16), in the order of the icon list: the icon index the
// menu control takes is the position here.
std::span<const MenuIcon> menuIcons();

// Flags of the language window (on its 65 x 65 buttons).
inline constexpr char FlagCzechPath[] = ":/tavik/flags/czech.png";
inline constexpr char FlagEnglishPath[] = ":/tavik/flags/english.png";
inline constexpr char FlagDeutschPath[] = ":/tavik/flags/deutsch.png";

// frmSplash Picture1.
inline constexpr char SplashPath[] = ":/tavik/splash.png";

// Dialog pictures: frmAbout Picture1 and Picture2, frmSecure Picture1, frmFlash Picture1.
inline constexpr char AboutPicture1Path[] = ":/tavik/dialogs/about1.png";
inline constexpr char AboutPicture2Path[] = ":/tavik/dialogs/about2.png";
inline constexpr char SecurePicture1Path[] = ":/tavik/dialogs/secure.png";
inline constexpr char FlashPicture1Path[] = ":/tavik/dialogs/flash.png";

// frmAssociation: the icon of the "COL" row (16 x 16).
inline constexpr char AssociationIconPath[] = ":/tavik/association/col.png";

// The program's icon (window and desktop entry), 64 x 64.
inline constexpr char ProgramIconPath[] = ":/tavik/icon.png";

// Pictures of the main window's picture buttons (16 x 16); both help buttons show
// the same one.
inline constexpr char RefreshButtonPath[] = ":/tavik/buttons/refresh.png";
inline constexpr char FlashHelpButtonPath[] = ":/tavik/buttons/help.png";
inline constexpr char SecureHelpButtonPath[] = ":/tavik/buttons/help.png";
inline constexpr char ColorMixedButtonPath[] = ":/tavik/buttons/mix.png";

} // namespace assets::tavik
