// The yardstick of the start-up benchmarks: the least a Qt Widgets program does to show
// a main window with a menu and a status line, so that it pays for the font database
// any text needs as the editors do. It ends after its first paint, as the editors do
// when their benchmark asks them to.
#include "platform/text/FirstPaint.h"
#include "platform/text/Process.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv)
{
    text::prepareProcess();
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    text::exitAfterFirstPaint([&window](QWidget* painted) { return painted == &window; });
    window.show();
    return app.exec();
}
