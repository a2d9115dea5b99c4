#pragma once

// The three schemes new documents start from: blue, red and green. The File > New
// commands of the main window apply them.

#include "scheme-editor/SchemeFile.h"

#include <QString>

#include <optional>

namespace tavik {

enum class BuiltInScheme { Blue, Red, Green };

struct BuiltInSchemeTexts {
    QString name;           // the scheme's name
    QString newProjectText; // shown in place of a file name while the scheme has none
};

// The texts for "Czech", "English" or "Deutsch" compared exactly; none for any other
// word, where the name and the file label stay as they were.
std::optional<BuiltInSchemeTexts> builtInSchemeTexts(BuiltInScheme which, const QString& language);

// Element 1 at index 1; every flag 100 but element 45's in all three and element
// 35's in blue, which are 0.
ItemColorArray builtInSchemeColors(BuiltInScheme which);
ItemFlagArray builtInSchemeFlags(BuiltInScheme which);

// Sets the keywords, the colours and flags, and the name for the language (kept for
// any other word).
void applyBuiltInScheme(ColourScheme& scheme, BuiltInScheme which, const QString& language);

} // namespace tavik
