// The theme: the checks before a build, the theme configuration and the build itself.
#include "theme-editor/Main.h"

#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/LongCommand.h"
#include "theme-editor/ResourceSlots.h"
#include "theme-editor/ThemeConfig.h"
#include "theme-editor/Utils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace lumarq {
namespace {

const char* const ThemeFilter = "Orvalin Desktop Theme|*.wtz";
const char* const ThemeExtension = ".wtz";

} // namespace

// Stops at the first problem, shows it at the row concerned and returns false. The names are
// compared last, when every slot is known to hold the path of an existing file.
bool TMForm::ValidateTheme()
{
    const QString title = QStringLiteral("Title");
    // The title is more than a label: the file names of the colour skin and of the suggested theme
    // archive are made from it.
    if (GeneralDefs->value(title).isEmpty()) {
        showProblem(dialogs::Icon::Warning, QStringLiteral("Cannot build theme. The title of the theme must be specified."),
                    GeneralPage, GeneralDefs, GeneralDefs->findRow(title));
        GeneralDefs->showEditor();
        return false;
    }
    // Covers all the slots, the two skin pictures included, although checkMemberNames leaves those
    // out.
    for (int row = 0; row < ResourceList->rowCount(); ++row) {
        const QString path = ResourceList->valueAt(row);
        QString problem;
        // Emptiness is tested first so that the message can name the slot; a missing file is named
        // by its path instead.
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
    return checkMemberNames();
}

bool TMForm::checkMemberNames()
{
    // Members go in under their bare names, which phones and the archives made where
    // letter case does not count take alike. The skin pictures travel renamed.
    struct Member {
        QString key;
        QString name;
        // -1 marks the two files the build makes itself, which have no row in the list.
        int row;
    };
    std::vector<Member> members;
    for (const char* key : ThemeMemberKeys) {
        const int row = ResourceList->findRow(QLatin1String(key));
        // Folders drop out of the comparison: "a/Tune.mid" and "b/tune.mid" count as the same
        // name.
        members.push_back({QLatin1String(key), archive::memberKey(archive::bareName(ResourceList->valueAt(row))), row});
    }
    members.push_back({QStringLiteral("Configuration information"), archive::memberKey(QLatin1String(ThemeConfigFileName)), -1});
    members.push_back({QLatin1String(ColorSkinKey),
                       archive::memberKey(FileNameFromTitle(GeneralDefs->value(QStringLiteral("Title")),
                                                            QLatin1String(ColorSkinExtension))),
                       -1});
    // Sorting by row makes the first clash reported the topmost one in the list. The two generated
    // files stay at the end, out of the sort, because their -1 would bring them to the front.
    std::sort(members.begin(), members.end() - 2, [](const Member& a, const Member& b) { return a.row < b.row; });
    // With ten slots and two generated files, i runs from 0 to 9 and j up to 11. The first of a
    // pair is therefore always a slot, and a resource named like the configuration file is
    // reported at a real row, not at -1.
    for (size_t i = 0; i + 2 < members.size(); ++i) {
        for (size_t j = i + 1; j < members.size(); ++j) {
            if (members[i].name != members[j].name)
                continue;
            showProblem(dialogs::Icon::Warning,
                        QStringLiteral("Cannot build theme. The files of \"%1\" and \"%2\" have the same name.")
                            .arg(members[i].key, members[j].key),
                        ResourcesPage, ResourceList, members[i].row);
            return false;
        }
    }
    return true;
}

// Failure is told by an empty ConfigPath, not by an exception for text::Failure. Reason may be
// null and is written only on failure.
void TMForm::WriteThemeConfig(const QString& Folder, const QString& SkinArchive, QString& ConfigPath, QString* Reason)
{
    ConfigPath = QDir(Folder).filePath(QLatin1String(ThemeConfigFileName));
    // UTF-8 whatever the code page: the declaration names no encoding, so that is
    // what XML readers take.
    try {
        text::writeLines(ConfigPath, ThemeConfigLines(GeneralDefs->strings(), ResourceList->strings(), SkinArchive),
                         "UTF-8", text::Sync::Scratch);
    } catch (const text::Failure& failure) {
        ConfigPath.clear();
        if (Reason)
            *Reason = failure.message();
    }
}

QString TMForm::buildFolderBase() const
{
    // The folder of the saved project, "D:/themes" for "D:/themes/a.qxe", or the system's
    // temporary folder while the project has no file.
    return ProjectFileName.isEmpty() ? QDir::tempPath() : QFileInfo(ProjectFileName).absolutePath();
}

// Makes the skin, then the configuration that names it, then packs both with the slots' files. The
// icon of the outcome also tells BuildTheme how to show it. A folder that cannot be removed is
// reported apart, through cleanupFailure.
TMForm::BuildOutcome TMForm::writeTheme(const QString& archivePath, QString& cleanupFailure)
{
    LongCommand command(*this, QStringLiteral("Build theme"));
    const auto cannotBuild = [](const QString& reason) {
        return BuildOutcome{dialogs::Icon::Error, WithReason(QStringLiteral("Cannot build theme."), reason)};
    };
    // The colour skin and the configuration are made where nothing else lives.
    std::optional<TemporaryFolder> work;
    // The optional lets the folder be created inside the try block and still live on after it.
    try {
        work.emplace(buildFolderBase());
    } catch (const text::Failure& failure) {
        return cannotBuild(failure.message());
    }
    QString skinArchive;
    QString reason;
    MakeColorSkin(false, skinArchive, work->path(), &reason);
    if (skinArchive.isEmpty())
        return {dialogs::Icon::Warning, WithReason(QStringLiteral("Cannot create color skin."), reason)};
    QString configPath;
    WriteThemeConfig(work->path(), skinArchive, configPath, &reason);
    if (configPath.isEmpty())
        return {dialogs::Icon::Warning, WithReason(QStringLiteral("Cannot create configuration file."), reason)};

    // The two skin pictures are not added here, since they travel inside the colour skin. That
    // makes twelve files: the two generated ones and the ten of ThemeMemberKeys.
    QStringList files{configPath, skinArchive};
    for (const char* key : ThemeMemberKeys)
        files << ResourceList->value(QLatin1String(key));
    Zipper.setArchiveName(archivePath);
    Zipper.setFiles(files);
    Zipper.setMode(archive::Zipper::Mode::Create);
    Zipper.setSync(text::Sync::Durable);
    try {
        // A count short of the whole list is a failure too, even when nothing was thrown.
        if (Zipper.zip() != files.size())
            reason = Zipper.problem();
    } catch (const text::Failure& failure) {
        reason = failure.message();
    }
    // The folder holds two of the files being packed, so it can go only after zip() has returned.
    // It goes before the result is looked at, so a failed packing is cleaned up as well.
    try {
        work->remove();
    } catch (const text::Failure& failure) {
        cleanupFailure = failure.message();
    }
    if (!reason.isEmpty())
        return cannotBuild(reason);
    return {dialogs::Icon::Information, QStringLiteral("Theme was successfully built.")};
}

void TMForm::BuildTheme()
{
    // Answering anything but Yes ends the build; there is no building with unsaved changes left
    // aside.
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
    // Only a suggestion, made from the title that ValidateTheme has just found not to be empty.
    dlgSave.fileName = FileNameFromTitle(GeneralDefs->value(QStringLiteral("Title")), QLatin1String(ThemeExtension));
    const auto chosen = dialogs::host().file(dlgSave);
    if (!chosen)
        return;

    QString cleanupFailure;
    const BuildOutcome outcome = writeTheme(*chosen, cleanupFailure);
    // A check of the colour skin may have shown another page meanwhile.
    UpdateEditMenu();
    if (outcome.icon == dialogs::Icon::Error)
        dialogs::showError(outcome.text);
    else
        dialogs::message(outcome.icon, dialogs::Buttons::Ok, outcome.text);
    // Shown after the outcome and independent of it: a theme can be built successfully and still
    // leave its work folder behind.
    if (!cleanupFailure.isEmpty())
        dialogs::showError(cleanupFailure);
}

void TMForm::mmBuildClick()
{
    BuildTheme();
}

void TMForm::mmValidateClick()
{
    // Nothing is said here on failure, because ValidateTheme has already shown the problem.
    if (ValidateTheme())
        dialogs::message(dialogs::Icon::Information, dialogs::Buttons::Ok,
                         QStringLiteral("Theme validated successfully."));
}

} // namespace lumarq
