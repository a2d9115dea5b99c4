// The icon menu demonstration as a program, to look at under a display; not installed.

#include "icon-menu/tests/DemoForm.h"
#include "platform/dialogs/QtDialogHost.h"
#include "platform/text/Process.h"

#include <QApplication>

int main(int argc, char** argv)
{
    text::prepareProcess();
    QApplication app(argc, argv);
    dialogs::QtDialogHost dialogs;
    return forms::run<iconmenu::demo::frmIconMenu>();
}
