// Importing a theme or a colour skin archive: extracted beside the archive, the
// editor pointed at what was extracted.
#include "theme-editor/Main.h"

#include "platform/text/Failure.h"
#include "platform/text/TextFile.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/LongCommand.h"
#include "theme-editor/ResourceSlots.h"
#include "theme-editor/ThemeConfig.h"
#include "theme-editor/Utils.h"

#include <QDir>

#include <cerrno>

namespace lumarq {
namespace {

const char* const ThemeImportFilter = "Orvalin Downloadable Theme|*.wtz";
const char* const ThemeImportExtension = ".wtz";
const char* const ColorSkinFolder = "ColorSkin";

// The archive's own name for a member: archives are packed where letter case does not
// count, so "ON.GIF" is the member a configuration names "on.gif". Empty when the
// archive holds no such member.
QString memberName(const QStringList& members, const QString& name)
{
    const QString key = archive::memberKey(name);
    for (const QString& member : members)
        if (archive::memberKey(member) == key)
            return member;
    return {};
}

// A file the configuration names, in the folder every member went to. A name this
// archive does not hold stands for a missing entry, whatever an earlier import left
// under it: the folder itself, which validation reports.
QString memberPath(const QString& folder, const QStringList& members, const QString& name)
{
    return folder + u'/' + memberName(members, archive::bareName(name));
}

} // namespace

void ShowThemeImportError()
{
    dialogs::showError(QStringLiteral("Cannot import .wtz file. The file may be corrupt."));
}

void ShowColorSkinFileError()
{
    dialogs::showError(QStringLiteral("Cannot import .ykm file. The file may be corrupt."));
}

void ShowThemeImportDiskFull(const QString& reason)
{
    dialogs::showError(QStringLiteral("Cannot import .wtz file. The disk is full.\n") + reason);
}

void ShowColorSkinDiskFull(const QString& reason)
{
    dialogs::showError(QStringLiteral("Cannot import .ykm file. The disk is full.\n") + reason);
}

std::optional<QStringList> TMForm::extractInto(const QString& title, const QString& archivePath,
                                               const QString& folder, void (*showError)(),
                                               void (*showDiskFull)(const QString&))
{
    if (!QDir().mkpath(folder))
        text::throwFileError("Cannot create folder", folder, errno);
    Zipper.setArchiveName(archivePath);
    Zipper.setDestination(folder);
    int extracted = 0;
    try {
        // The guard is gone before a message shows.
        LongCommand command(*this, title);
        extracted = Zipper.unzip();
    } catch (const archive::DiskFull& full) {
        showDiskFull(full.message());
        return std::nullopt;
    } catch (const text::Failure&) {
        showError();
        return std::nullopt;
    }
    if (extracted < 1) {
        showError();
        return std::nullopt;
    }
    return Zipper.extractedNames();
}

void TMForm::takeOverColorSkin(const QString& folder, const QStringList& members)
{
    // A picture extracted over the one shown under the same path is read again.
    LoadBackgroundImage(QString());
    ResourceList->setValue(QLatin1String(SkinApplicationImageKey),
                           memberPath(folder, members, QLatin1String(SkinApplicationImageMember)));
    ResourceList->setValue(QLatin1String(SkinMenuIdleImageKey),
                           memberPath(folder, members, QLatin1String(SkinMenuIdleImageMember)));
    // A scheme left in the folder by an earlier import is not this skin's.
    const QString schemeMember = memberName(members, QLatin1String(SkinSchemeMember));
    const QString scheme = folder + u'/' + (schemeMember.isEmpty() ? QLatin1String(SkinSchemeMember) : schemeMember);
    if (schemeMember.isEmpty())
        text::throwFileError("Cannot open file", scheme, ENOENT);
    LoadColorScheme(scheme);
    ApplyColorsToScenes();
    repaintEditor();
}

void TMForm::ImportTheme()
{
    if (!ConfirmSaveChanges())
        return;
    const auto chosen = chooseFileToOpen(QStringLiteral("Import Theme"), ThemeImportExtension, ThemeImportFilter);
    if (!chosen)
        return;

    const QString themeFolder = ExtractionFolder(*chosen);
    const auto members =
        extractInto(QStringLiteral("Import Theme"), *chosen, themeFolder, ShowThemeImportError, ShowThemeImportDiskFull);
    if (!members)
        return;
    // Only this archive's own files count, not what an earlier import left.
    const QString config = memberName(*members, QLatin1String(ThemeConfigFileName));
    if (config.isEmpty())
        return ShowThemeImportError();
    const QList<ThemeConfigValue> values = ReadThemeConfig(text::readFile(themeFolder + u'/' + config, ThemeConfigSizeLimit));

    QString skinName;
    for (const ThemeConfigValue& value : values) {
        switch (value.target) {
        case ThemeConfigValue::TitleBlock:
            GeneralDefs->setValue(value.key, value.value);
            break;
        case ThemeConfigValue::Slot:
            ResourceList->setValue(value.key, memberPath(themeFolder, *members, value.value));
            break;
        case ThemeConfigValue::ColorSkin:
            skinName = memberName(*members, archive::bareName(value.value));
            break;
        }
    }
    if (skinName.isEmpty())
        return ShowThemeImportError();
    const QString skinFolder = themeFolder + u'/' + QLatin1String(ColorSkinFolder);
    const auto skinMembers =
        extractInto(QStringLiteral("Import Theme"), themeFolder + u'/' + skinName, skinFolder, ShowThemeImportError,
                    ShowThemeImportDiskFull);
    if (!skinMembers)
        return;
    takeOverColorSkin(skinFolder, *skinMembers);
}

void TMForm::ImportColorSkin()
{
    const auto chosen = chooseFileToOpen(QStringLiteral("Import Color Skin"), ColorSkinExtension, ColorSkinFilter);
    if (!chosen)
        return;
    const QString folder = ExtractionFolder(*chosen);
    const auto members = extractInto(QStringLiteral("Import Color Skin"), *chosen, folder, ShowColorSkinFileError,
                                     ShowColorSkinDiskFull);
    if (members)
        takeOverColorSkin(folder, *members);
}

void TMForm::mmImportThemeClick()
{
    ImportTheme();
    ValidateTheme();
}

void TMForm::mmImportColorSkinClick()
{
    ImportColorSkin();
}

} // namespace lumarq
