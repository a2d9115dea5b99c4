/*
 * Ties a file extension to this program in two separate ways: keys under HKEY_CLASSES_ROOT, and a
 * default set through xdg-mime. CreateAssociation points the extension to the ProgID and the
 * ProgID to a command made from the running program's path; RemoveAssociation takes those keys
 * away again. Both finish by notifying the shell, whether or not each key could be written or
 * deleted.
 */
#include "scheme-editor/modAssociate.h"

#include "scheme-editor/modReg.h"

#include "platform/win32/Registry.h"
#include "platform/win32/Shell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

using namespace win32;

namespace tavik {
namespace {

// Creates or opens the key below HKEY_CLASSES_ROOT and sets its default value; each
// call stands alone, so one that fails leaves the others to do their part.
void setDefaultValue(const QString& keyPath, const QString& value)
{
    // Both texts are converted before the key is created, so a value that cannot be converted
    // leaves no empty key behind.
    const std::optional<QByteArray> path = registryText(keyPath);
    const std::optional<QByteArray> data = registryText(value);
    HKEY key = 0;
    if (!path || !data
        || RegCreateKeyExA(HKEY_CLASSES_ROOT, path->constData(), 0, nullptr, REG_OPTION_NON_VOLATILE,
               KEY_ALL_ACCESS, nullptr, &key, nullptr)
            != ERROR_SUCCESS)
        return;
    setTextValue(key, "", *data);
    RegCloseKey(key);
}

void deleteKey(const QString& keyPath)
{
    if (const std::optional<QByteArray> path = registryText(keyPath))
        RegDeleteKeyA(HKEY_CLASSES_ROOT, path->constData());
}

void tellTheShell()
{
    // The event concerns no single item, so both item pointers are null.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

// Strips plain spaces only; tabs stay. For "  %1 " first stops at 2 and last at 4, which leaves
// "%1"; a text of blanks alone ends with first equal to last and gives an empty string.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

void CreateAssociation(const QString& ProgID, const QString& Extension, const QString& Description,
    const QString& IconPath, const QString& CommandArgs)
{
    if (ProgID.isEmpty())
        return;
    setDefaultValue(ProgID, Description);
    setDefaultValue(Extension, ProgID);
    setDefaultValue(ProgID + QStringLiteral("\\shell\\open\\command"), openCommand(runningProgram(), CommandArgs));
    if (!IconPath.isEmpty())
        setDefaultValue(ProgID + QStringLiteral("\\DefaultIcon"), IconPath);
    tellTheShell();
}

void RemoveAssociation(const QString& ProgID, const QString& Extension)
{
    deleteKey(Extension);
    // The Windows call refuses to delete a key that still has subkeys on NT systems, hence Command
    // before Open and Open before Shell.
    for (const char* below : {"\\DefaultIcon", "\\Shell\\Open\\Command", "\\Shell\\Open", "\\Shell", ""})
        deleteKey(ProgID + QLatin1String(below));
    tellTheShell();
}

ProgramFile runningProgram()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return {withTrailingSeparator(program.absolutePath()), program.fileName()};
}

QString withTrailingSeparator(const QString& folder)
{
    // The root folder "/" already ends in the separator and is not doubled.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The quotes keep a path with blanks together as one word. Folder "/opt/my apps/" and name "tavik"
// without arguments give "/opt/my apps/tavik" in quotes, then a space and %1.
QString openCommand(const ProgramFile& program, const QString& CommandArgs)
{
    const QString arguments = CommandArgs.isEmpty() ? QStringLiteral("%1") : trimBlanks(CommandArgs);
    return u'"' + program.folder + program.name + QStringLiteral("\" ") + arguments;
}

QString programIcon(const ProgramFile& program)
{
    return program.folder + program.name + QStringLiteral(",0");
}

bool setDesktopDefault()
{
    if (QStandardPaths::locate(QStandardPaths::ApplicationsLocation, DesktopEntry).isEmpty())
        return false;
    // Only the presence of a result is tested, so true does not say that xdg-mime succeeded.
    return startProgram(QStringLiteral("xdg-mime"), {QStringLiteral("default"), DesktopEntry, SchemeMimeType})
        .has_value();
}

} // namespace tavik
