#pragma once

// Starting another program from a command line, as the base language's Shell does.

#include <QString>

namespace forms {

// Window styles of the started program. The window manager places the windows of
// another program here, so the style is accepted and not passed on.
constexpr int vbMinimizedFocus = 2;

// Starts the program that the command line names, with the rest of the line as its
// arguments, split as Windows splits a command line (blanks separate, double quotes
// group, backslashes escape only quotes), each handed over as data. Returns the
// program's task id. Error 53 when there is no such program or it cannot be started,
// 5 for an empty command line.
double Shell(const QString& PathName, int WindowStyle = vbMinimizedFocus);

} // namespace forms
