#pragma once

// What the settings store has to tell the user, shown with the program's message box
// where a box belongs: at the start-up before and after the language window, and at
// the end of the commands that store settings, never inside another step.

#include <QString>

namespace tavik {

// Shows what the store reports, in the language of the word (Czech for any other):
// each settings file kept aside as broken once, naming it, and a failed write once per
// run; later failed writes are passed over.
void TellSettingsNotices(const QString& language);

// For tests: a new run, which has told of no failed write yet.
void resetSettingsNotices();

} // namespace tavik
