/*
 * Holds the fixed table that pairs menu item names with the resource paths of their icons, and
 * hands it out as a read-only view. The paths only resolve once initTavikAssetsResource() has
 * registered the pictures; reading the table itself needs no such call.
 */
#include "assets/tavikAssets.h"

#include <array>

namespace assets::tavik {
namespace {

// The position is the icon index, so inserting or reordering entries shifts the pictures of the
// items behind them. The size is written out: an entry too many does not compile, while a missing
// one would leave null pointers at the end.
constexpr std::array<MenuIcon, 26> MenuIcons = {{
    {"mnuNovyIco", ":/tavik/icons/mnuNovyIco.png"},
    {"mnuOtevritIco", ":/tavik/icons/mnuOtevritIco.png"},
    {"mnuOtevritPosledniIco", ":/tavik/icons/mnuOtevritPosledniIco.png"},
    {"mnuMobilExplorerIco", ":/tavik/icons/mnuMobilExplorerIco.png"},
    {"mnuUlozitIco", ":/tavik/icons/mnuUlozitIco.png"},
    {"mnuSaveAsIco", ":/tavik/icons/mnuSaveAsIco.png"},
    {"mnuKonecIco", ":/tavik/icons/mnuKonecIco.png"},
    {"mnuSecureIco", ":/tavik/icons/mnuSecureIco.png"},
    {"mnuFlashIco", ":/tavik/icons/mnuFlashIco.png"},
    {"mnuLinksIco", ":/tavik/icons/mnuLinksIco.png"},
    {"mnuAboutIco", ":/tavik/icons/mnuAboutIco.png"},
    {"mnuCzechIco", ":/tavik/icons/mnuCzechIco.png"},
    {"mnuEnglishIco", ":/tavik/icons/mnuEnglishIco.png"},
    {"mnuDeutschIco", ":/tavik/icons/mnuDeutschIco.png"},
    {"mnuLanguageIco", ":/tavik/icons/mnuLanguageIco.png"},
    {"mnuAsoIco", ":/tavik/icons/mnuAsoIco.png"},
    {"mnuBlueIco", ":/tavik/icons/mnuBlueIco.png"},
    {"mnuRedIco", ":/tavik/icons/mnuRedIco.png"},
    {"mnuGreenIco", ":/tavik/icons/mnuGreenIco.png"},
    {"mnuRecent1Ico", ":/tavik/icons/mnuRecent1Ico.png"},
    {"mnuRecent2Ico", ":/tavik/icons/mnuRecent2Ico.png"},
    {"mnuRecent3Ico", ":/tavik/icons/mnuRecent3Ico.png"},
    {"mnuRecent4Ico", ":/tavik/icons/mnuRecent4Ico.png"},
    {"mnuRecent5Ico", ":/tavik/icons/mnuRecent5Ico.png"},
    {"mnuUndoIco", ":/tavik/icons/mnuUndoIco.png"},
    {"mnuRedoIco", ":/tavik/icons/mnuRedoIco.png"},
}};

} // namespace

// The view points into static storage, so it stays valid for the whole run and callers may keep
// it.
std::span<const MenuIcon> menuIcons()
{
    return MenuIcons;
}

} // namespace assets::tavik
