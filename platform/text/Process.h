#pragma once

namespace text {

// What every program does first in main(), before anything writes a file: a write
// beyond the size limit on files (ulimit -f) then fails like any other write, with
// EFBIG, instead of SIGXFSZ ending the program with its unsaved work and a temporary
// file left behind. Programs started from it get the default disposition back.
void prepareProcess();

} // namespace text
