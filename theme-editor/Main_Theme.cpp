// The theme: the checks before a build, the theme configuration and the build itself.
#include "theme-editor/Main.h"

#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/ThemeConfig.h"
#include "theme-editor/Utils.h"

#include <QDir>
#include <QFileInfo>

namespace lumarq {
namespace {

// Checks the theme and packs it into one archive. BuildTheme offers to save, validates, asks for
// the target, then creates the colour skin and the configuration in a temporary folder and zips
// them with the slot files. The configuration names the skin archive, so the skin has to be made
// first. Both helper steps report failure by leaving their output path empty, which ends the build
// with a message.
const char* const ThemeFilter = "Orvalin Desktop Theme|*.wtz";
const char* const ThemeExtension = ".wtz";

} // namespace

// Stops at the first problem and takes the user to the page, list and row concerned, so several
// faults are shown one call at a time.
bool TMForm::ValidateTheme()
{
    const QString title = QStringLiteral("Title");
    if (GeneralDefs->value(title).isEmpty()) {
        showProblem(dialogs::Icon::Warning, QStringLiteral("Cannot build theme. The title of the theme must be specified."),
                    GeneralPage, GeneralDefs, GeneralDefs->findRow(title));
        GeneralDefs->showEditor();
        return false;
    }
    for (int row = 0; row < ResourceList->rowCount(); ++row) {
        const QString path = ResourceList->valueAt(row);
        QString problem;
        // An unassigned slot is told apart from a missing file because there is no path to name:
        // the message gives the slot's key instead.
        if (path.isEmpty())
            problem = ResourceList->key(row) + QStringLiteral(" resource is not assigned.");
        else if (!FileExists(path))
            problem = path + QStringLiteral(" file does not exist.");
        else
            continue;
        showProblem(dialogs::Icon::Warning, QStringLiteral("Cannot build theme. ") + problem, ResourcesPage,
                    ResourceList, row);
        return false;
    }
    return true;
}

// ConfigPath carries the result: the full path of the written file, or empty if writing failed.
// The caller has to test it.
void TMForm::WriteThemeConfig(const QString& Folder, const QString& SkinArchive, QString& ConfigPath)
{
    ConfigPath = QDir(Folder).filePath(QLatin1String(ThemeConfigFileName));
    // UTF-8 whatever the code page: the declaration names no encoding, so that is
    // what XML readers take.
    try {
        text::writeLines(ConfigPath, ThemeConfigLines(GeneralDefs->strings(), ResourceList->strings(), SkinArchive),
                         "UTF-8", text::Sync::Scratch);
    } catch (const text::Failure&) {
        ConfigPath.clear();
    }
}

QString TMForm::buildFolderBase() const
{
    // A project saved as /themes/blue/my.file gives /themes/blue; an unnamed one falls back to the
    // system's temporary folder.
    return ProjectFileName.isEmpty() ? QDir::tempPath() : QFileInfo(ProjectFileName).absolutePath();
}

void TMForm::BuildTheme()
{
    if (Modified) {
        if (dialogs::message(dialogs::Icon::Question, dialogs::Buttons::YesNo,
                             QStringLiteral("Theme is not saved. Save the theme before build. "
                                            "Do you want to save it now?"))
            != dialogs::Answer::Yes)
            return;
        SaveProject();
    }
    if (!ValidateTheme())
        return;

    dlgSave.title = QStringLiteral("Build theme");
    dlgSave.filter = QLatin1String(ThemeFilter);
    dlgSave.defaultExtension = QLatin1String(ThemeExtension);
    // Validation has already made sure the title is not empty, so there is something to form a
    // name from.
    dlgSave.fileName = FileNameFromTitle(GeneralDefs->value(QStringLiteral("Title")), QLatin1String(ThemeExtension));
    const auto chosen = dialogs::host().file(dlgSave);
    if (!chosen)
        return;

    // The colour skin and the configuration are made where nothing else lives.
    TemporaryFolder work(buildFolderBase());
    QString skinArchive;
    MakeColorSkin(false, skinArchive, work.path());
    if (skinArchive.isEmpty())
        return ShowColorSkinError();
    QString configPath;
    WriteThemeConfig(work.path(), skinArchive, configPath);
    if (configPath.isEmpty()) {
        dialogs::message(dialogs::Icon::Warning, dialogs::Buttons::Ok,
                         QStringLiteral("Cannot create configuration file."));
        return;
    }

    // The two generated files come first, then one file for each member key; with five keys the
    // list would hold seven.
    QStringList files{configPath, skinArchive};
    for (const char* key : ThemeMemberKeys)
        files << ResourceList->value(QLatin1String(key));
    // Importing uses the same Zipper object, so the build sets its own archive name, files and
    // mode before zipping.
    Zipper.setArchiveName(*chosen);
    Zipper.setFiles(files);
    Zipper.setMode(archive::Zipper::Mode::Create);
    Zipper.setSync(text::Sync::Durable);
    // Starts at -1, which no list size can equal, so an exception from zip() ends up in the
    // failure branch below.
    int stored = -1;
    try {
        stored = Zipper.zip();
    } catch (const text::Failure&) {
    }
    // Two slots whose files share a name cannot both be stored: that fails too.
    if (stored == files.size())
        dialogs::message(dialogs::Icon::Information, dialogs::Buttons::Ok, QStringLiteral("Theme was successfully built."));
    else
        dialogs::showError(QStringLiteral("Cannot build theme."));
    // The archive is written from files in this folder, so it can go only after zip() has
    // finished.
    work.remove();
}

void TMForm::mmBuildClick()
{
    BuildTheme();
}

void TMForm::mmValidateClick()
{
    // ValidateTheme has already shown any problem itself, so only success needs a message here.
    if (ValidateTheme())
        dialogs::message(dialogs::Icon::Information, dialogs::Buttons::Ok,
                         QStringLiteral("Theme validated successfully."));
}

} // namespace lumarq
