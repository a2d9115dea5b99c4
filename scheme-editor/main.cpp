// Tavik, the colour scheme editor: the splash window starts it.

#include "scheme-editor/StartUpPictures.h"
#include "scheme-editor/frmMain.h"
#include "scheme-editor/frmSplash.h"

#include "assets/tavikAssets.h"
#include "platform/dialogs/QtDialogHost.h"
#include "platform/forms/Program.h"
#include "platform/text/FirstPaint.h"
#include "platform/text/Process.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>

namespace {

// The start-up benchmark's end: TAVIK_EXIT_AFTER=splash at the splash window's first
// paint, =ready at the main window's first paint once the splash has gone.
void exitAfterStartUp(const QByteArray& stage)
{
    if (stage == "splash")
        text::exitAfterFirstPaint([](QWidget* window) {
            return forms::isLoaded<tavik::frmSplash>() && window == forms::form<tavik::frmSplash>().window();
        });
    else if (stage == "ready")
        text::exitAfterFirstPaint([](QWidget* window) {
            return !forms::isLoaded<tavik::frmSplash>() && forms::isLoaded<tavik::frmMain>()
                && window == forms::form<tavik::frmMain>().window();
        });
}

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    QApplication app(argc, argv);
    // The name also places the settings: $XDG_CONFIG_HOME/tavik/registry.ini unless
    // WIN32_REGISTRY_FILE names another file.
    QApplication::setApplicationName(QStringLiteral("tavik"));
    QApplication::setDesktopFileName(QStringLiteral("tavik"));
    initTavikAssetsResource();
    tavik::beginDecodingStartUpPictures();
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(assets::tavik::ProgramIconPath)));
    forms::App::setVersion(1, 0, 0);
    dialogs::QtDialogHost dialogHost;
    exitAfterStartUp(qgetenv("TAVIK_EXIT_AFTER"));
    return forms::run<tavik::frmSplash>();
}
