#pragma once

// The file association: the keys under HKEY_CLASSES_ROOT that name the program that
// opens a file type, and the desktop's own default program for Tavik's schemes.
// Every failure is silent, as the settings store's are.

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

// Makes Tavik's installed desktop entry the user's default program for colour schemes,
// through xdg-mime. False when the entry is not installed (the default would then name
// nothing) or xdg-mime could not be started. The desktop offers no way to take a
// default back; removing the association leaves it.
bool setDesktopDefault();

} // namespace tavik
