/*
 * Starts the theme editor: prepares the process, sets up the application, its resources and its
 * dialog host, then shows the main window and runs the event loop until it ends.
 */
#include "assets/lumarqAssets.h"
#include "platform/dialogs/QtDialogHost.h"
#include "platform/dialogs/QtTranslation.h"
#include "platform/text/FirstPaint.h"
#include "platform/text/Process.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Resources.h"
#include "theme-editor/Main.h"

int main(int argc, char** argv)
{
    text::prepareProcess();
    vcl::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumarq"));
    QApplication::setDesktopFileName(QStringLiteral("lumarq"));
    initLumarqAssetsResource();
    vcl::setBitmapResourceFolder(QStringLiteral(":/lumarq/bitmaps"));
    // Qt's own dialogs speak the interface's Russian.
    dialogs::useQtTranslation(QStringLiteral("ru"));
    // Locals are destroyed in reverse order, so declared here the host outlives the form and goes
    // before the application.
    dialogs::QtDialogHost dialogHost;
    lumarq::TMForm MForm;
    // The start-up benchmark's end.
    if (qEnvironmentVariableIsSet("LUMARQ_EXIT_AFTER_FIRST_PAINT"))
        text::exitAfterFirstPaint([&MForm](QWidget* window) { return window == &MForm; });
    MForm.show();
    return app.exec();
}
