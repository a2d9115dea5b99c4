#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vcl {

// Reads an INI-style file by the rules of the Windows profile functions that the project
// file relies on. Not QSettings: that reads "a, b" as a list and drops backslashes.
class IniFile {
public:
    // Reads the file as text::decodeDocument reads a document: in the ANSI code page
    // when one is set, else as UTF-8 when it is valid UTF-8, else in fallbackCodePage,
    // the code page the program's users write in on Windows. A file that cannot be read,
    // or that holds more than maxBytes, holds no sections, as the profile functions
    // report it.
    IniFile(const QString& fileName, qint64 maxBytes, const QByteArray& fallbackCodePage);
    static IniFile fromText(const QString& text);

    const QString& fileName() const { return fileName_; }

    // The entries of a section as "key=value", in file order, empty values included: the
    // key without surrounding blanks, the value as it stands after the first "=". The
    // section's name is found without regard to letter case (its first occurrence when it
    // appears twice); a line without "=" is a key with an empty value; blank lines and
    // lines starting with ";" are skipped. A missing section gives an empty list.
    QStringList readSectionValues(const QString& section) const;

private:
    IniFile() = default;

    QString fileName_;
    QStringList lines_;
};

} // namespace vcl
