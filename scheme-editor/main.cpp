// Tavik, the colour scheme editor: the splash window starts it.

#include "scheme-editor/frmSplash.h"

#include "assets/tavikAssets.h"
#include "platform/dialogs/QtDialogHost.h"
#include "platform/forms/Program.h"
#include "platform/text/Process.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    text::prepareProcess();
    QApplication app(argc, argv);
    // The name also places the settings: $XDG_CONFIG_HOME/tavik/registry.ini unless
    // WIN32_REGISTRY_FILE names another file.
    QApplication::setApplicationName(QStringLiteral("tavik"));
    QApplication::setDesktopFileName(QStringLiteral("tavik"));
    initTavikAssetsResource();
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(assets::tavik::ProgramIconPath)));
    forms::App::setVersion(1, 0, 0);
    dialogs::QtDialogHost dialogHost;
    return forms::run<tavik::frmSplash>();
}
