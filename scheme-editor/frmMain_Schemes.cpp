// The built-in schemes of File > New.

#include "scheme-editor/frmMain.h"

namespace tavik {

void frmMain::mnuBlueIco_Click() {}
void frmMain::mnuRedIco_Click() {}
void frmMain::mnuGreenIco_Click() {}

} // namespace tavik
