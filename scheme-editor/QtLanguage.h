#pragma once

// Qt's own dialogs (file, colour, the buttons of message boxes) in the interface
// language, as Tavik's own texts are.

#include <QString>

namespace tavik {

// German for "Deutsch", Qt's English for "English", and Czech for "Czech" and any
// other word, whose windows keep their Czech texts.
void useQtLanguage(const QString& word);

} // namespace tavik
