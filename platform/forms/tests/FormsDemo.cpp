// The demonstration form as a program: a menu bar with plain and owner-drawn entries,
// a list with tick boxes and a preview picture. Not installed; run it under a display.

#include "platform/dialogs/QtDialogHost.h"
#include "platform/forms/tests/DemoForm.h"
#include "platform/text/Process.h"

#include <QApplication>

int main(int argc, char** argv)
{
    text::prepareProcess();
    QApplication app(argc, argv);
    dialogs::QtDialogHost dialogs;
    return forms::run<forms::demo::frmDemo>();
}
