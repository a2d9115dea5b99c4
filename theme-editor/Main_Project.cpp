// The project file: Save, Save As, Open and the question about unsaved changes.
#include "theme-editor/Main.h"

#include "platform/text/TextFile.h"
#include "platform/vcl/IniFile.h"
#include "platform/vcl/StatusPanel.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/ProjectFile.h"
#include "theme-editor/Utils.h"

namespace lumarq {

// Keeps the project's name, its file and the Modified flag in step. Saving asks for a name only
// when there is none, and opening first passes ConfirmSaveChanges, so a cancel there leaves the
// present theme alone. An opened project is merged and parsed before the form's lists, name and
// scenes take it over.
void TMForm::SetProjectFileName(const QString& FileName)
{
    ProjectFileName = FileName;
    mStatusBarPanels[2]->setText(FileName);
}

// A cancel returns false and keeps the old name.
bool TMForm::ChooseProjectFileName()
{
    dlgSave.title = QStringLiteral("Save Theme As...");
    dlgSave.filter = QLatin1String(ProjectFileFilter);
    dlgSave.defaultExtension = QLatin1String(ProjectFileExtension);
    dlgSave.fileName = ProjectFileName;
    const auto chosen = dialogs::host().file(dlgSave);
    if (!chosen)
        return false;
    SetProjectFileName(*chosen);
    return true;
}

void TMForm::SaveProject()
{
    if (ProjectFileName.isEmpty() && !ChooseProjectFileName())
        return;
    text::writeLines(ProjectFileName, ProjectFileLines(GeneralDefs->strings(), ResourceList->strings()));
    // The theme counts as saved only if the file is really there; otherwise the next question
    // about changes still comes.
    if (FileExists(ProjectFileName))
        SetModified(false);
}

void TMForm::SaveProjectAs()
{
    if (ChooseProjectFileName())
        SaveProject();
}

bool TMForm::ConfirmSaveChanges()
{
    if (!Modified)
        return true;
    switch (dialogs::message(dialogs::Icon::Question, dialogs::Buttons::YesNoCancel,
                             QStringLiteral("The theme has unsaved changes. Do you want to save them now?"))) {
    case dialogs::Answer::No:
        return true;
    case dialogs::Answer::Yes:
        SaveProjectAs();
        // If the user cancels the file dialog, Modified is still set and the caller gives up too.
        return !Modified;
    default:
        return false;
    }
}

// The dialog is shared by opening and both imports, so every field used here is set anew and the
// last file name is cleared.
std::optional<QString> TMForm::chooseFileToOpen(const QString& title, const char* extension, const char* filter)
{
    dlgOpen.title = title;
    dlgOpen.defaultExtension = QLatin1String(extension);
    dlgOpen.fileName.clear();
    dlgOpen.filter = QLatin1String(filter);
    return dialogs::host().file(dlgOpen);
}

void TMForm::OpenProject()
{
    if (!ConfirmSaveChanges())
        return;
    const auto chosen = chooseFileToOpen(QStringLiteral("Open Theme"), ProjectFileExtension, ProjectFileFilter);
    if (!chosen)
        return;

    // Nothing is taken over unless all three sections are good.
    const vcl::IniFile file(*chosen, ProjectFileSizeLimit, WindowsCodePage);
    QStringList titleBlock = GeneralDefs->strings();
    QStringList slotEntries = ResourceList->strings();
    // Evaluation stops at the first bad section, so the colours are parsed only after both lists
    // have merged. The lists are copies, and a failure discards them.
    const bool loaded = MergeSectionValues(file.readSectionValues(QLatin1String(GeneralSection)), titleBlock)
        && MergeSectionValues(file.readSectionValues(QLatin1String(ResourcesSection)), slotEntries)
        && ParseColorSchemeLines(file.readSectionValues(QLatin1String(ColorDefinitionsSection)), true);
    if (!loaded) {
        dialogs::showError(QStringLiteral("Cannot load a theme from the file ") + *chosen
                           + QStringLiteral("\r\nThe file may be corrupt."));
        return;
    }
    ApplyColorsToScenes();
    GeneralDefs->setStrings(titleBlock);
    ResourceList->setStrings(slotEntries);
    SetProjectFileName(*chosen);
    setFixedRowStates();
    repaintEditor();
    // Comes last, so that changes marked while the lists were being filled do not count as the
    // user's.
    SetModified(false);
}

void TMForm::mmOpenThemeClick()
{
    OpenProject();
}

void TMForm::mmSaveThemeClick()
{
    SaveProject();
}

void TMForm::mmSaveThemeAsClick()
{
    SaveProjectAs();
}

} // namespace lumarq
