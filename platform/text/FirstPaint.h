#pragma once

#include <functional>

class QWidget;

namespace text {

// For start-up benchmarks: ends the process, exit code 0 and nothing torn down, once a
// window that `counts` accepts has painted and that paint has reached the display.
// `counts` is asked with the top-level widget of each paint. Costs nothing until
// called; the programs call it only when their environment variable asks for it.
void exitAfterFirstPaint(std::function<bool(QWidget* window)> counts);

} // namespace text
