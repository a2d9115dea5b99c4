#pragma once

// Tavik's colour scheme file (".col"): the reader, which takes Tavik's own files and
// Lumarq's, the writer of Tavik's 63 lines, and the texts of the messages and
// questions around them. Nothing here shows a window: the main window takes the
// results over and shows the boxes.

#include "platform/win32/Types.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace tavik {

using ColorValue = win32::COLORREF; // red in the lowest byte, then green, then blue

constexpr int ElementCount = 60;
// A scheme is 63 short lines; anything near this is not one.
constexpr qint64 SchemeFileSizeLimit = 16 << 20;
// The code page Tavik's users write Czech and German in on Windows: a scheme file that
// is not valid UTF-8 and has no code page set for it is read in this one.
constexpr char WindowsCodePage[] = "CP1250";
using ItemColorArray = std::array<ColorValue, ElementCount + 1>; // index = element; 0 holds none
using ItemFlagArray = std::array<std::int16_t, ElementCount + 1>; // 100 shown, 0 transparent, as read
using ElementTicks = std::array<bool, ElementCount>;              // row r of the element list = element r + 1

// The scheme as a file holds it.
struct ColourScheme {
    QString SchemeKeyword = QStringLiteral("ColourScheme");
    QString SchemeName;
    QString DataKeyword = QStringLiteral("Data");
    ItemColorArray ItemColors{};
    ItemFlagArray ItemFlags{};

    friend bool operator==(const ColourScheme&, const ColourScheme&) = default;
};

enum class SchemeReadFailure {
    None,
    NotColourScheme, // no "ColourScheme" first, or no "Data" after a name
    BadFile,         // not exactly 240 numbers after "Data"
    ReadError,       // the file cannot be read, holds nothing, or a number is bad
};

struct SchemeReadResult {
    SchemeReadFailure failure = SchemeReadFailure::None;
    ColourScheme scheme; // the whole scheme read; default when the read failed

    bool ok() const { return failure == SchemeReadFailure::None; }
};

// Reads and checks the whole file before anything is handed over, so that a caller
// can keep its document exactly as it was on any failure. The text is read by
// text::decodeDocument with WindowsCodePage; a UTF-8 byte-order mark stays text before
// the keyword, so such a file is no colour scheme.
SchemeReadResult readSchemeFile(const QString& path);

// The same for a file's text. Each line loses its trailing spaces and is followed by
// one space, the buffer loses its trailing spaces and is cut at every single space,
// empty tokens counting. Then: "ColourScheme", the name tokens, "Data" and exactly
// 240 numbers, red, green, blue and flag of each element. Channels above 255 count
// as 255; a negative channel fails; a flag may be any 16-bit number. Of several
// "Data" tokens the one that 240 tokens follow ends the name, so a name holding the
// word reads back.
SchemeReadResult parseSchemeText(const QString& text);

// Ticks of the element list for stored flags: shown unless the flag is 0.
ElementTicks ticksFromFlags(const ItemFlagArray& flags);
bool hasTransparentElement(const ElementTicks& ticks);

// The 63 lines of Tavik's file: keyword, name, "Data", then per element
// "red green blue flag", the flag 100 for a ticked row and 0 for an unticked one.
// The flags are stored into the scheme as they are written.
QStringList BuildSchemeText(ColourScheme& scheme, const ElementTicks& ticks);

// Writes the lines with CR LF after each, replacing the file whole. The scheme's
// flags follow the ticks only once the file is written; a failure raises
// text::Failure and leaves both the file and the scheme as they were.
void writeSchemeFile(const QString& path, ColourScheme& scheme, const ElementTicks& ticks);

// The boxes around reading and writing for one interface language: errors (error
// icon, OK) and the save-changes question (warning icon, Yes, No, Cancel), with the
// Save As dialog's title and filter.
struct SchemeMessages {
    QString notColourScheme;
    QString badFile;
    QString readError;
    QString cannotSave;
    QString nameMissing;
    QString errorTitle;
    QString saveChanges;
    QString saveChangesTitle;
    QString saveAsTitle;
    QString saveAsFilter;
};

// The texts for "Czech", "English" or "Deutsch" compared exactly; nullptr for any
// other word, where none of these boxes is shown and the dialog keeps its settings.
const SchemeMessages* schemeMessages(const QString& language);

// The error text of a failed read.
QString readFailureText(const SchemeMessages& messages, SchemeReadFailure failure);

// The overwrite question before Save As replaces a file: Czech in every language.
struct OverwriteQuestion {
    QString text;
    QString title;
};
OverwriteQuestion overwriteQuestion();

} // namespace tavik
