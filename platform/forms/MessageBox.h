#pragma once

// Message boxes, shown through the dialog seam (dialogs::host()).

#include <QString>

namespace forms {

// Buttons and icon, added together.
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;

// Answers.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// Shows the prompt modally and returns the button chosen; the title defaults to
// App::Title(). A set of buttons other than the four above raises error 5.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});

} // namespace forms
