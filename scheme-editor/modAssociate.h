#pragma once

// The file association: the keys under HKEY_CLASSES_ROOT that name the program that
// opens a file type, and the desktop's own default program for Tavik's schemes. The
// registry's failures are silent, as the settings store's are; the desktop's are
// returned, for the dialog to tell.

#include "scheme-editor/modReg.h"

#include <QByteArray>
#include <QString>

namespace tavik {

// What Tavik's association is made of.
inline const QString SchemeProgID = QStringLiteral("Tavik.FileColourScheme");
inline const QString SchemeDescription = QStringLiteral("Tavik File Colour Scheme");
// The desktop entry and the MIME type of ".col" files that the program installs.
inline const QString DesktopEntry = QStringLiteral("tavik.desktop");
inline const QString SchemeMimeType = QStringLiteral("application/x-orvalin-color-scheme");

// Writes the ProgID with its description, the extension pointing to it, its open
// command (the running program, quoted, then " %1", or a space and the arguments
// trimmed of blanks) and, unless IconPath is empty, its DefaultIcon. Nothing happens
// for an empty ProgID.
void CreateAssociation(const QString& ProgID, const QString& Extension, const QString& Description,
    const QString& IconPath, const QString& CommandArgs);

// Deletes the extension's key, then the ProgID's keys deepest first; a key that
// cannot be deleted is passed over.
void RemoveAssociation(const QString& ProgID, const QString& Extension);

// The running program's file: its folder, ending in one "/", and its file name.
struct ProgramFile {
    QString folder;
    QString name;
};
ProgramFile runningProgram();
// A folder as the association joins it to a file name: with one trailing "/".
QString withTrailingSeparator(const QString& folder);
// The open command of a program file, and its icon (the program's first).
QString openCommand(const ProgramFile& program, const QString& CommandArgs);
QString programIcon(const ProgramFile& program);

// The desktop's side of the association, where the desktop keeps it: its default
// program for the type, which xdg-mime sets in the user's mimeapps.list.
enum class DesktopFailure {
    None,
    NotInstalled, // Tavik's desktop entry is not installed
    XdgMime, // xdg-mime cannot be started or failed
    ListNotWritten, // the user's mimeapps.list cannot be read or written
};

// Makes Tavik's installed desktop entry the desktop's default program for colour
// schemes. The default it had before, when it was another program's, is kept first
// beside the association's keys (DesktopDefaultValue), so that a second tick keeps
// the program the first one replaced.
DesktopFailure setDesktopDefault();

// The desktop's default from before the tick, as kept; "" for none. RemoveAssociation
// deletes it with the keys, so it is read first.
QString previousDesktopDefault();

// Undoes the tick on the desktop: the previous default is given back while Tavik is
// still the default (a later choice of the user stays); where there was none, or it
// is no longer installed, Tavik's entries for the type are taken out of the user's
// mimeapps.list and its other lines kept. A previous default that could not be given
// back is kept again for the next untick.
DesktopFailure restoreDesktopDefault(const QString& previous);

// The value of the ProgID's key that keeps the previous default.
inline const QString DesktopDefaultValue = QStringLiteral("DesktopDefault");

// $XDG_CONFIG_HOME/mimeapps.list, ~/.config/mimeapps.list without it.
QString mimeAppsListPath();

// The list without Tavik's entry among the type's defaults ([Default Applications]);
// a line left with no program goes. The same bytes when there is none.
QByteArray withoutTavikDefault(const QByteArray& list);

// What the user is told when the desktop's side of a tick (or of an untick) failed, in
// the language of the word, Czech for any other.
SettingsNotice desktopNotice(const QString& language, bool ticked, DesktopFailure failure);

} // namespace tavik
