// The colour skin: the colour scheme with the two skin pictures in an archive of its
// own, exported by the user or made as the first step of a theme build.
#include "theme-editor/Main.h"

#include "platform/text/Failure.h"
#include "platform/vcl/ValueListEditor.h"
#include "theme-editor/LongCommand.h"
#include "theme-editor/ResourceSlots.h"
#include "theme-editor/ThemeConfig.h"
#include "theme-editor/Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

namespace lumarq {
namespace {

// Packs the colour scheme and the two skin pictures into one archive and reports the outcome.
// MakeColorSkin serves both uses: an export asks for the file name and shows its own errors, while
// a build derives the name from the title and gets the reason handed back. It calls
// checkSkinPictures first, so nothing is asked or written until both pictures are found. Then
// writeColorSkin throws when the archive cannot be made, but returns a text when only its clean-up
// fails. An ArchivePath still empty at the end means that no skin was made.
constexpr int ColorSkinMembers = 3;

} // namespace

// The message is answered first, so that the keyboard ends up on the row to correct. The page
// comes forward before the list takes the focus, because a list on a hidden page cannot receive
// keys yet.
void TMForm::showProblem(dialogs::Icon icon, const QString& message, int page, vcl::ValueListEditor* list, int row)
{
    dialogs::message(icon, dialogs::Buttons::Ok, message);
    mPages->setCurrentIndex(page);
    list->setCurrentRow(row);
    list->setFocus(Qt::OtherFocusReason);
}

bool TMForm::checkSkinPictures(const QString& applicationImage, const QString& menuIdleImage)
{
    // The order decides which problem is reported, and only the first one is. With an application
    // picture that is set but missing on disk and an empty menu picture, the second entry fails
    // first and the user hears about the undefined menu picture.
    const struct {
        bool failed;
        const char* key;
        const char* problem;
    } checks[] = {
        {applicationImage.isEmpty(), SkinApplicationImageKey, " resource is not defined."},
        {menuIdleImage.isEmpty(), SkinMenuIdleImageKey, " resource is not defined."},
        {!FileExists(applicationImage), SkinApplicationImageKey, " resource file does not exist."},
        {!FileExists(menuIdleImage), SkinMenuIdleImageKey, " resource file does not exist."},
    };
    for (const auto& check : checks) {
        if (!check.failed)
            continue;
        const QString key = QLatin1String(check.key);
        showProblem(dialogs::Icon::Error,
                    key + QLatin1String(check.problem) + QStringLiteral(" Cannot create color scheme file."),
                    ResourcesPage, ResourceList, ResourceList->findRow(key));
        return false;
    }
    return true;
}

QString TMForm::writeColorSkin(const QString& archivePath, const QString& applicationImage,
                               const QString& menuIdleImage, text::Sync sync)
{
    // The members are gathered in a folder of their own beside the archive.
    TemporaryFolder temp(QFileInfo(archivePath).absolutePath());
    const QString title = GeneralDefs->value(QStringLiteral("Title"));
    const QString version = GeneralDefs->value(QStringLiteral("Version"));
    const QString scheme = temp.filePath(QLatin1String(SkinSchemeMember));
    // A skin without a title takes the archive's name, and an empty version becomes 0. The scheme
    // is written with Sync::Scratch whatever the caller chose, since it is packed and then
    // removed; the caller's sync applies to the archive alone.
    SaveColorScheme(title.isEmpty() ? NameBeforeExtension(archivePath) : title, 0,
                    version.isEmpty() ? QStringLiteral("0") : version, scheme, text::Sync::Scratch);
    // The copies take fixed member names, whatever the user's pictures are called, because
    // takeOverColorSkin finds them by these names on import.
    const QString applicationCopy = temp.filePath(QLatin1String(SkinApplicationImageMember));
    const QString menuIdleCopy = temp.filePath(QLatin1String(SkinMenuIdleImageMember));
    CopyScratchFile(applicationImage, applicationCopy);
    CopyScratchFile(menuIdleImage, menuIdleCopy);

    Zipper.setArchiveName(archivePath);
    Zipper.setFiles({scheme, applicationCopy, menuIdleCopy});
    // An archive replaced after the overwrite question holds the new members only.
    Zipper.setMode(archive::Zipper::Mode::Create);
    Zipper.setSync(sync);
    // A count other than three is a failure too, so an archive lacking a member is not passed off
    // as a skin.
    if (Zipper.zip() != ColorSkinMembers)
        throw text::Failure(Zipper.problem());
    // The archive is complete by now. A folder that cannot be removed is therefore returned as
    // text, not thrown, or the caller would report the skin as not created.
    try {
        temp.remove();
    } catch (const text::Failure& failure) {
        return failure.message();
    }
    return QString();
}

// Both results are cleared before the first return. After a failed picture check or a cancelled
// dialog they stay empty: the check has shown its message already and a cancel needs none.
void TMForm::MakeColorSkin(bool ForExport, QString& ArchivePath, const QString& BuildFolder, QString* Reason)
{
    ArchivePath.clear();
    if (Reason)
        Reason->clear();
    const QString applicationImage = ResourceList->value(QLatin1String(SkinApplicationImageKey));
    const QString menuIdleImage = ResourceList->value(QLatin1String(SkinMenuIdleImageKey));
    if (!checkSkinPictures(applicationImage, menuIdleImage))
        return;

    const QString title = GeneralDefs->value(QStringLiteral("Title"));
    QString archivePath;
    if (ForExport) {
        dlgSave.title = QStringLiteral("Export Color Skin As...");
        dlgSave.filter = QLatin1String(ColorSkinFilter);
        dlgSave.defaultExtension = QLatin1String(ColorSkinExtension);
        dlgSave.fileName = title.isEmpty() ? QString() : FileNameFromTitle(title, QLatin1String(ColorSkinExtension));
        const auto chosen = dialogs::host().file(dlgSave);
        if (!chosen)
            return;
        archivePath = *chosen;
    } else {
        archivePath = QDir(BuildFolder).filePath(FileNameFromTitle(title, QLatin1String(ColorSkinExtension)));
    }

    QString reason;
    QString cleanupFailure;
    {
        // Within a build this one passes its reports on to the build's.
        LongCommand command(*this, QStringLiteral("Export Color Skin"));
        try {
            cleanupFailure = writeColorSkin(archivePath, applicationImage, menuIdleImage,
                                            ForExport ? text::Sync::Durable : text::Sync::Scratch);
            // Set only once writeColorSkin has returned, so a failure leaves the path empty, which
            // is what the export tests below.
            ArchivePath = archivePath;
        } catch (const text::Failure& failure) {
            reason = failure.message();
        }
    }
    if (Reason)
        *Reason = reason;
    if (!ForExport) // the build says it itself, and removes the rest with its own folder
        return;
    if (ArchivePath.isEmpty())
        ShowColorSkinError(reason);
    else if (!cleanupFailure.isEmpty())
        dialogs::showError(cleanupFailure);
}

void TMForm::mmExportColorSkinClick()
{
    QString archivePath;
    MakeColorSkin(true, archivePath);
}

QString WithReason(const QString& Text, const QString& Reason)
{
    // Without a reason the text stays as it is, with no line break left dangling at its end.
    return Reason.isEmpty() ? Text : Text + QStringLiteral("\r\n") + Reason;
}

void ShowColorSkinError(const QString& Reason)
{
    dialogs::message(dialogs::Icon::Warning, dialogs::Buttons::Ok,
                     WithReason(QStringLiteral("Cannot create color skin."), Reason));
}

} // namespace lumarq
