/*
 * Captions the main window's menu items in the language a word names, and puts recent file names
 * into their slots. Items are addressed by key: setMenuCaption sends a caption to the icon menu
 * control once that has entries, and otherwise to the window's own item, which menuItem looks up
 * by name. forEachMenuCaption only walks the caption tables and hands each pair to a callback, so
 * its caller decides where the captions go. It and captionRecentItems divide RecentFiles between
 * them: the first serves the empty slots, the second the filled ones.
 */
#include "scheme-editor/MainMenu.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"

#include "platform/forms/Basic.h"
#include "platform/forms/Errors.h"
#include "platform/forms/Menu.h"

#include <array>

namespace tavik {
namespace {

// Keys are read as Latin-1 but captions as UTF-8, so the caption literals must be compiled as
// UTF-8.
struct MenuCaption {
    const char* key;
    // In the order of InterfaceLanguage.
    std::array<const char*, 3> captions;
};

// Kept apart from OtherCaptions because the recent-file items come between the two tables in menu
// order.
constexpr MenuCaption FileMenuCaptions[] = {
    {"mnuSouborTOP", {"Soubor", "File", "Datei"}},
    {"mnuNovyIco", {"Nový", "New", "Neu"}},
    {"mnuBlueIco", {"Modrá", "Blue", "Blau"}},
    {"mnuRedIco", {"Červená", "Red", "Rot"}},
    {"mnuGreenIco", {"Zelená", "Green", "Grün"}},
    {"mnuOtevritIco", {"Otevřít", "Open", "Öffnen"}},
    {"mnuOtevritPosledniIco", {"Otevřít poslední", "Open Recent", "Öffnen rezent"}},
};

// The caption of each recent-file item whose slot is empty.
constexpr std::array<const char*, 3> NoFileCaption = {"(žádný)", "(none)", "(nichts)"};

constexpr MenuCaption OtherCaptions[] = {
    {"mnuMobilExplorerIco", {"Y44 Explorer", "Y44 Explorer", "Y44 Explorer"}},
    {"mnuUlozitIco", {"Uložit", "Save", "Speichern"}},
    {"mnuSaveAsIco", {"Uložit jako...", "Save As...", "Speichern als..."}},
    {"mnuKonecIco", {"Konec", "Exit", "Beenden"}},
    {"mnuEditTOP", {"Úpravy", "Edit", "Herrstellungen"}},
    {"mnuUndoIco", {"Zpět", "Undo", "Zurück"}},
    {"mnuRedoIco", {"Znovu", "Redo", "Wieder"}},
    {"mnuToolsTOP", {"Nástroje", "Tools", "Werkzeuge"}},
    {"mnuLanguageIco", {"Jazyk", "Language", "Sprache"}},
    {"mnuAsoIco", {"Asociace souboru", "File Association", "Datei Assoziation"}},
    {"mnuNapovedaTOP", {"Nápověda", "Help", "Hilfe"}},
    {"mnuSecureIco", {"Bezpečné schéma", "Safe Scheme", "Sicher Schema"}},
    {"mnuFlashIco", {"Bliknutí při...", "Flash on Select", "Beim Wählen aufblitzen"}},
    {"mnuLinksIco", {"Odkazy", "Links", "WWW"}},
    {"mnuAboutIco", {"O programu", "About", "Applikation"}},
};

} // namespace

QString recentItemKey(std::size_t slot)
{
    return QStringLiteral("mnuRecent%1Ico").arg(slot);
}

forms::Menu& menuItem(frmMain& window, const QString& key)
{
    for (forms::Control* control : window.Controls()) {
        if (control->Name() != key)
            continue;
        // A control of the right name that is no menu is passed over and the search goes on. Only
        // a search that finds nothing raises the error, so callers use the reference without a
        // check.
        if (auto* item = dynamic_cast<forms::Menu*>(control))
            return *item;
    }
    forms::raiseError(forms::errSubscriptOutOfRange);
}

void setMenuCaption(frmMain& window, const QString& key, const QString& caption)
{
    if (window.ctlMenu.Count() > 0)
        window.ctlMenu.setCaption(key, caption);
    else
        menuItem(window, key).setCaption(caption);
}

// A path without any folder, as a command line may give it, is its own file name.
void captionRecentItems(frmMain& window)
{
    for (std::size_t slot = 1; slot < RecentFiles.size(); ++slot) {
        if (RecentFiles[slot].isEmpty())
            continue;
        const QString key = recentItemKey(slot);
        setMenuCaption(window, key, forms::GetFileName(RecentFiles[slot]));
        menuItem(window, key).setVisible(true);
    }
}

void forEachMenuCaption(const QString& word, const std::function<void(const QString& key, const QString& caption)>& set)
{
    const std::optional<InterfaceLanguage> language = interfaceLanguage(word);
    if (!language)
        return;
    // The enumerator is the column: English is 1, so mnuNovyIco gets "New".
    const auto column = static_cast<std::size_t>(*language);
    for (const MenuCaption& item : FileMenuCaptions)
        set(QString::fromLatin1(item.key), QString::fromUtf8(item.captions[column]));
    // Filled slots are left out, so that a change of language does not replace a file's name with
    // the "none" text.
    for (std::size_t slot = 1; slot < RecentFiles.size(); ++slot)
        if (RecentFiles[slot].isEmpty())
            set(recentItemKey(slot), QString::fromUtf8(NoFileCaption[column]));
    for (const MenuCaption& item : OtherCaptions)
        set(QString::fromLatin1(item.key), QString::fromUtf8(item.captions[column]));
}

} // namespace tavik
