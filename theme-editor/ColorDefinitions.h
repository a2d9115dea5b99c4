#pragma once

#include "platform/text/TextFile.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace lumarq {

// A 24-bit colour with red in the lowest byte, then green, then blue.
using ColorValue = std::uint32_t;

constexpr ColorValue MakeColor(int red, int green, int blue)
{
    return static_cast<ColorValue>(red) | static_cast<ColorValue>(green) << 8
        | static_cast<ColorValue>(blue) << 16;
}
constexpr int RedOf(ColorValue c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorValue c) { return static_cast<int>(c >> 8 & 0xFF); }
constexpr int BlueOf(ColorValue c) { return static_cast<int>(c >> 16 & 0xFF); }
inline QColor ToQColor(ColorValue c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline ColorValue FromQColor(const QColor& c) { return MakeColor(c.red(), c.green(), c.blue()); }

constexpr int ElementCount = 60;

// The fixed element table; element k is at index k-1.
extern const std::array<const char*, ElementCount> ElementNames;
extern const std::array<ColorValue, ElementCount> DefaultColors;
extern const std::array<int, ElementCount> ElementScenes; // 0: no scene of its own

// The current scheme: zero and transparent until the main window sets it up.
extern std::array<ColorValue, ElementCount> ElementColors;
extern std::array<bool, ElementCount> ElementOpaque;

QString PadColorComponent(const QString& text);

// The 60 colour lines of the current scheme; numbered ones read "2=216 224 224 100".
QStringList ColorSchemeLines(bool Numbered);

// Writes the theme editor's dialect of a colour scheme file (64 lines).
void SaveColorScheme(const QString& Name, int ID, const QString& Version, const QString& FileName,
                     text::Sync Sync = text::Sync::Durable);

// Parses 60 colour lines (plain, or numbered "k=..." entries looked up by key) into
// the current scheme. All or nothing: false leaves both tables as they were.
bool ParseColorSchemeLines(const QStringList& Lines, bool Numbered);

// A scheme is 63 short lines; anything near this is not one.
constexpr qint64 ColorSchemeSizeLimit = 16 << 20;

// Reads a colour scheme file; when its colour lines do not parse, shows
// ShowColorSkinImportError and keeps the scheme. A file that cannot be read raises
// text::Failure.
void LoadColorScheme(const QString& FileName);

void ShowColorSkinImportError();

// Drops the first line that reads "Data" (letter case ignored) and every line before
// it; without such a line nothing is dropped.
void DropColorSchemeHeader(QStringList& Lines);

} // namespace lumarq
