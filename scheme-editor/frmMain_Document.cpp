// The colour scheme document of the main window: reading a scheme file, writing it,
// Save, Save As, the question before unsaved changes are replaced, and the name field.

#include "scheme-editor/frmMain.h"

#include "scheme-editor/Module1.h"
#include "scheme-editor/modReg.h"

#include "platform/forms/Basic.h"
#include "platform/forms/Errors.h"
#include "platform/forms/MessageBox.h"
#include "platform/text/Failure.h"

#include <QFileInfo>

namespace tavik {

// The whole file is read and checked before anything is taken over: a file that
// fails leaves the document exactly as it was.
bool frmMain::LoadScheme(const QString& path)
{
    const SchemeReadResult read = readSchemeFile(path);
    if (!read.ok()) {
        showFailure([&read](const SchemeMessages& m) { return readFailureText(m, read.failure); });
        return false;
    }
    return forms::onError(
        [&] {
            takeOverScheme(read.scheme);
            ProjectOpen = true;
            RedrawPreview(QStringLiteral("all"));
            putOnRecentList(path);
        },
        [this](const forms::Error&) {
            lstItem.setEnabled(true);
            ProjectOpen = true;
            showFailure([](const SchemeMessages& m) { return m.readError; });
        });
}

// Leaves ProjectOpen False: the caller ends the set-up.
void frmMain::takeOverScheme(const ColourScheme& read)
{
    lstItem.setEnabled(false);
    ProjectOpen = false;
    Scheme.SchemeKeyword = read.SchemeKeyword;
    Scheme.DataKeyword = read.DataKeyword;
    Scheme.SchemeName = read.SchemeName;
    txtName.setText(read.SchemeName);
    Scheme.ItemColors = read.ItemColors;
    Scheme.ItemFlags = read.ItemFlags;
    const ElementTicks shown = ticksFromFlags(read.ItemFlags);
    for (int row = 0; row < ElementCount; ++row)
        lstItem.setSelected(row, shown[static_cast<std::size_t>(row)]);
    lstItem.setEnabled(true);
    lstItem.Refresh();
    // Row 1 first, so that the selection handling runs for element 1 even when it
    // was selected already.
    lstItem.setListIndex(1);
    lstItem.setListIndex(0);
    // Never unticked here: a scheme with a transparent element leaves it as it was.
    if (!hasTransparentElement(shown))
        chkSecure.setValue(forms::vbChecked);
}

// Slots 1 to 4 move down, the former slot 5 goes; the same path may stand twice.
void frmMain::putOnRecentList(const QString& path)
{
    for (std::size_t slot = 5; slot >= 2; --slot)
        RecentFiles[slot] = RecentFiles[slot - 1];
    RecentFiles[1] = path;
    for (std::size_t slot = 1; slot <= 5; ++slot)
        SaveRegValue(RecentKey, QStringLiteral("File%1").arg(slot), ValueKind::Text, RecentFiles[slot]);
}

ElementTicks frmMain::ticks() const
{
    ElementTicks shown{};
    for (int row = 0; row < ElementCount; ++row)
        shown[static_cast<std::size_t>(row)] = lstItem.Selected(row);
    return shown;
}

std::int16_t frmMain::SaveScheme(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        // Czech in every language.
        const OverwriteQuestion question = overwriteQuestion();
        const int answer = forms::MsgBox(question.text, forms::vbYesNoCancel + forms::vbExclamation, question.title);
        if (answer == forms::vbNo)
            return 1;
        if (answer != forms::vbYes)
            return 2;
    }
    const QString target = path.isEmpty() ? CurrentFile : path;
    try {
        // The flags follow the ticks once the file is written; a failed write keeps
        // the old file's bytes.
        writeSchemeFile(target, Scheme, ticks());
    } catch (const text::Failure&) {
        showFailure([](const SchemeMessages& m) { return m.cannotSave; });
        return 0;
    }
    Modified = false;
    // What was picked before the write can no longer be taken back.
    DisableUndoRedo();
    if (!path.isEmpty())
        CurrentFile = path;
    lblFile.setCaption(forms::GetFileName(CurrentFile));
    return 0;
}

void frmMain::mnuUlozitIco_Click()
{
    if (Scheme.SchemeName.isEmpty()) {
        showFailure([](const SchemeMessages& m) { return m.nameMissing; });
        return;
    }
    if (CurrentFile.isEmpty())
        mnuSaveAsIco_Click();
    else
        SaveScheme(QString());
}

// No to the overwrite question shows the dialog again; Cancel there, and any
// failure of the command itself, end it silently.
void frmMain::mnuSaveAsIco_Click()
{
    forms::exitOnError([this] {
        std::int16_t result = 0;
        do {
            if (Scheme.SchemeName.isEmpty()) {
                showFailure([](const SchemeMessages& m) { return m.nameMissing; });
                return;
            }
            if (const SchemeMessages* messages = boxTexts()) {
                cd1.setDialogTitle(messages->saveAsTitle);
                cd1.setFilter(messages->saveAsFilter);
                cd1.setCancelError(true);
            }
            // The dialog keeps the path last chosen, with Open too.
            cd1.ShowSave();
            const QString chosen = cd1.FileName();
            if (chosen.isEmpty())
                return;
            result = SaveScheme(chosen);
        } while (result == 1);
    });
}

// A word without texts asks nothing and stops the caller.
bool frmMain::TestMakeProject()
{
    if (!Modified)
        return true;
    const SchemeMessages* messages = schemeMessages(Language);
    if (!messages)
        return false;
    return askToSave(*messages);
}

// Yes saves, and the caller goes on only when the scheme was saved: a missing name,
// a cancelled Save As or a failed write keep the changes and stop the caller.
bool frmMain::askToSave(const SchemeMessages& texts)
{
    const int answer =
        forms::MsgBox(texts.saveChanges, forms::vbYesNoCancel + forms::vbExclamation, texts.saveChangesTitle);
    if (answer == forms::vbYes) {
        mnuUlozitIco_Click();
        return !Modified;
    }
    if (answer == forms::vbNo) {
        Modified = false;
        return true;
    }
    return false;
}

void frmMain::txtName_Change()
{
    Scheme.SchemeName = txtName.Text();
    if (ProjectOpen)
        Modified = true;
}

// Error boxes speak as boxTexts() says; without texts none is shown.
void frmMain::showFailure(const std::function<QString(const SchemeMessages&)>& text)
{
    if (const SchemeMessages* messages = boxTexts())
        forms::MsgBox(text(*messages), forms::vbCritical, messages->errorTitle);
}

// The interface language's texts; while the exit asks, the Czech ones for a word that
// has none, so that a save the user asked for there reports what stopped it.
const SchemeMessages* frmMain::boxTexts() const
{
    const SchemeMessages* texts = schemeMessages(Language);
    return texts || !exiting_ ? texts : schemeMessages(QStringLiteral("Czech"));
}

} // namespace tavik
