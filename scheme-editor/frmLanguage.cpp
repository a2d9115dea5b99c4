/*
 * Shows three flag buttons in a fixed dialog; a click hands that language's word to choose, which
 * stores it, empties the recent-file slots and closes the window. Closing through the hidden
 * cancel button only unloads, so the stored language and recent files stay as they were.
 */
#include "scheme-editor/frmLanguage.h"

#include "scheme-editor/modReg.h"

#include "assets/tavikAssets.h"

namespace tavik {
namespace {

// Square buttons of 975 twips, a flag above the language's own name.
constexpr double ButtonSize = 975;
constexpr double Gap = 150;

} // namespace

frmLanguage::frmLanguage()
{
    setCaption(QStringLiteral("Tavik"));
    setBorderStyle(BorderStyle::FixedDialog);
    setStartUpPosition(StartUpPosition::CenterScreen);
    // The frame plus a margin of 120 on every side: 3525 + 240 = 3765 wide, 1485 + 240 = 1725
    // high.
    setClientSize(4 * Gap + 3 * ButtonSize + 2 * 120, 2 * 120 + 360 + ButtonSize + Gap);

    Frame1.setCaption(QStringLiteral("Jazyk / Language / Sprache"));
    Frame1.Move(120, 120, 4 * Gap + 3 * ButtonSize, 360 + ButtonSize + Gap);
    struct {
        forms::CommandButton& button;
        const char* caption;
        const char* flag;
    } const buttons[] = {
        {cmdCzech, "Česky", assets::tavik::FlagCzechPath},
        {cmdEnglish, "English", assets::tavik::FlagEnglishPath},
        {cmdDeutsch, "Deutsch", assets::tavik::FlagDeutschPath},
    };
    // Positions count from Frame1, the buttons' parent: lefts of 150, 1275 and 2400, so the last
    // ends at 3375 and leaves one Gap inside the frame's 3525.
    double left = Gap;
    for (const auto& entry : buttons) {
        entry.button.setCaption(QString::fromUtf8(entry.caption));
        entry.button.setPicture(forms::LoadPicture(QString::fromLatin1(entry.flag)));
        entry.button.Move(left, 360, ButtonSize, ButtonSize);
        left += ButtonSize + Gap;
    }
    cmdCzech.Click = [this] { cmdCzech_Click(); };
    cmdEnglish.Click = [this] { cmdEnglish_Click(); };
    cmdDeutsch.Click = [this] { cmdDeutsch_Click(); };
    // Return presses the button with the focus, the first language at the start.
    cmdClose.setVisible(false);
    cmdClose.setCancel(true);
    cmdClose.Click = [this] { Unload(); };
}

void frmLanguage::cmdCzech_Click()
{
    choose(QStringLiteral("Czech"));
}

void frmLanguage::cmdEnglish_Click()
{
    choose(QStringLiteral("English"));
}

void frmLanguage::cmdDeutsch_Click()
{
    choose(QStringLiteral("Deutsch"));
}

// The start-up reads the stored word itself once the window has closed.
void frmLanguage::choose(const QString& word)
{
    // Stores the fixed word that ApplyLanguage compares in the other windows, not the caption:
    // "Czech", never "Česky".
    SaveRegValue(SettingsKey, QStringLiteral("Language"), ValueKind::Text, word);
    ResetRecentFiles();
    Unload();
}

void frmLanguage::ResetRecentFiles()
{
    // Slots count from 1, File1 to File5; each is overwritten with empty text, not deleted.
    for (int slot = 1; slot <= 5; ++slot)
        SaveRegValue(RecentKey, QStringLiteral("File%1").arg(slot), ValueKind::Text, QString());
}

} // namespace tavik
