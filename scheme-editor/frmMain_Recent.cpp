// The File menu's Open and the five recent files.

#include "scheme-editor/frmMain.h"

#include "scheme-editor/MainMenu.h"
#include "scheme-editor/Module1.h"
#include "scheme-editor/SettingsNotices.h"

#include "platform/forms/Basic.h"
#include "platform/forms/Errors.h"

#include <array>

namespace tavik {
namespace {

struct OpenDialogTexts {
    const char* title;
    const char* filter;
};

// In the order of InterfaceLanguage.
constexpr std::array<OpenDialogTexts, 3> OpenTexts = {{
    {"Otevřít", "Soubory barevného schéma (*.col)|*.col"},
    {"Open", "Files colour Scheme (*.col)|*.col"},
    {"Öffnen", "Datei farbig Schema (*.col)|*.col"},
}};

// The path is taken before the read, which moves the list.
void openRecentFile(frmMain& window, std::size_t slot)
{
    const QString path = RecentFiles[slot];
    if (path.isEmpty())
        return;
    if (!window.TestMakeProject())
        return;
    window.DisableUndoRedo();
    if (!window.LoadScheme(path))
        return;
    window.UpdateRecentMenu();
    window.CurrentFile = path;
    window.lblFile.setCaption(forms::GetFileName(path));
    TellSettingsNotices(Language);
}

} // namespace

void frmMain::mnuOtevritIco_Click()
{
    if (!TestMakeProject())
        return;
    if (const OpenDialogTexts* texts = textsFor(Language, OpenTexts)) {
        cd1.setDialogTitle(QString::fromUtf8(texts->title));
        cd1.setFilter(QString::fromUtf8(texts->filter));
    }
    cd1.setFlags(forms::cdlOFNHideReadOnly);
    // After Save As the dialog reports Cancel as a failure: it ends Open as silently.
    if (!forms::exitOnError([this] { cd1.ShowOpen(); }))
        return;
    const QString chosen = cd1.FileName();
    if (chosen.isEmpty())
        return;
    if (!LoadScheme(chosen))
        return;
    UpdateRecentMenu();
    DisableUndoRedo();
    CurrentFile = chosen;
    lblFile.setCaption(forms::GetFileName(chosen));
    TellSettingsNotices(Language);
}

void frmMain::mnuRecent1Ico_Click()
{
    openRecentFile(*this, 1);
}

void frmMain::mnuRecent2Ico_Click()
{
    openRecentFile(*this, 2);
}

void frmMain::mnuRecent3Ico_Click()
{
    openRecentFile(*this, 3);
}

void frmMain::mnuRecent4Ico_Click()
{
    openRecentFile(*this, 4);
}

void frmMain::mnuRecent5Ico_Click()
{
    openRecentFile(*this, 5);
}

void frmMain::UpdateRecentMenu()
{
    captionRecentItems(*this);
    RefreshMenu();
}

} // namespace tavik
