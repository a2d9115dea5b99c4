// Tavik's menus on its real main window, the icon menu control holding them:
// - a language switch (English and Czech in turn, as the Tools > Language commands
//   run it) with the window's repaint, against one repaint of the window; goal: at
//   most 10 times the repaint;
// - the File menu opened and closed by two clicks on its bar entry, against a plain
//   QMenu with the same entries, shortcuts and icons, shown with popup() and closed;
//   each open waits for the popup's first paint. Goal: at most 1.2 times the QMenu's
//   wall time per open. The QMenu is opened from a minimal main window of its own, and
//   again over Tavik's window, where Qt repaints the focused text box as every popup
//   opens and closes: that second figure is what any popup costs there.
//
// The settings go to a registry in memory, so that the disk's sync does not count.
// The platform is offscreen unless QT_QPA_PLATFORM says otherwise (xcb with DISPLAY
// measures under an X server).
#include "bench/BenchSupport.h"

#include "assets/tavikAssets.h"
#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/forms/Program.h"
#include "platform/text/Process.h"
#include "platform/win32/MenuViews.h"
#include "platform/win32/Registry.h"
#include "scheme-editor/BuiltInSchemes.h"
#include "scheme-editor/Module1.h"
#include "scheme-editor/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusBar>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

tavik::frmMain* window = nullptr;
QMainWindow* plainWindow = nullptr;
QMenu* plainMenu = nullptr;
QMenu* plainMenuInTavik = nullptr;

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Counts the paints of popup windows.
class PopupPaints : public QObject {
public:
    int count = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
            ++count;
        return false;
    }
};

PopupPaints* popupPaints = nullptr;

// Processes events until a popup has painted since `before`; false after two seconds.
bool waitForPopupPaint(int before)
{
    QElapsedTimer timer;
    timer.start();
    while (popupPaints->count == before) {
        if (timer.elapsed() > 2000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Every widget of the window painted, after the events waiting: a repaint() would
// leave out the children that paint all of their area.
void repaintWindow()
{
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window->window()->grab());
}

void BM_MainWindowRepaint(benchmark::State& state)
{
    for (auto _ : state)
        repaintWindow();
}

void BM_LanguageSwitch(benchmark::State& state)
{
    bool czech = true;
    for (auto _ : state) {
        forms::dispatch([czech] {
            if (czech)
                window->mnuCzechIco_Click();
            else
                window->mnuEnglishIco_Click();
        });
        czech = !czech;
        repaintWindow();
    }
    forms::dispatch([] { window->mnuEnglishIco_Click(); });
    settle();
}

// Each menu is opened from its own window, active as it is when the user clicks.
bool activate(QWidget* widget)
{
    widget->activateWindow();
    QElapsedTimer timer;
    timer.start();
    while (QApplication::activeWindow() != widget) {
        if (timer.elapsed() > 2000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    settle();
    return true;
}

void click(QWidget* widget, QPoint at)
{
    const QPoint global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void BM_FileMenuOpen(benchmark::State& state)
{
    win32::detail::MenuBarWidget* bar = win32::detail::menuBarOf(window->hwnd());
    if (!bar) {
        state.SkipWithError("the main window has no menu bar");
        return;
    }
    const QPoint file = bar->itemRect(0).center();
    if (!activate(window->window())) {
        state.SkipWithError("the main window did not become active");
        return;
    }
    for (auto _ : state) {
        const int before = popupPaints->count;
        click(bar, file);
        if (!waitForPopupPaint(before)) {
            state.SkipWithError("the File menu did not show");
            return;
        }
        click(bar, file);
        settle();
        if (!win32::detail::openPopups().empty()) {
            state.SkipWithError("the File menu did not close");
            return;
        }
    }
}

// A QMenu shown with popup() from its window, until it has painted, and closed.
void openAndClosePlain(benchmark::State& state, QWidget* from, QMenu* menu, QPoint at)
{
    if (!activate(from)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    for (auto _ : state) {
        const int before = popupPaints->count;
        menu->popup(at);
        if (!waitForPopupPaint(before)) {
            state.SkipWithError("the menu did not show");
            return;
        }
        menu->close();
        settle();
    }
}

void BM_PlainMenuOpen(benchmark::State& state)
{
    openAndClosePlain(state, plainWindow, plainMenu,
                      plainWindow->mapToGlobal(plainWindow->menuBar()->actionGeometry(plainMenu->menuAction()).bottomLeft()));
}

// The same QMenu over Tavik's window, whose focused text box Qt tells of each popup
// that opens and closes.
void BM_PlainMenuOpenOverTavik(benchmark::State& state)
{
    win32::detail::MenuBarWidget* bar = win32::detail::menuBarOf(window->hwnd());
    openAndClosePlain(state, window->window(), plainMenuInTavik, bar->mapToGlobal(bar->itemRect(0).bottomLeft()));
}

BENCHMARK(BM_MainWindowRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FileMenuOpen)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainMenuOpen)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainMenuOpenOverTavik)->Unit(benchmark::kMicrosecond)->UseRealTime();

QIcon iconOf(const QString& key)
{
    return QIcon(QPixmap::fromImage(window->ilsIcons.ListImages(key).Picture().image()));
}

// Tavik's File menu as a QMenu: the same entries in the same order, with their
// shortcuts, icons and submenus, in English.
void fillPlainFileMenu(QMenu* menu)
{
    QMenu* fresh = menu->addMenu(iconOf(QStringLiteral("mnuNovyIco")), QStringLiteral("New"));
    fresh->addAction(iconOf(QStringLiteral("mnuBlueIco")), QStringLiteral("Blue"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    fresh->addAction(iconOf(QStringLiteral("mnuRedIco")), QStringLiteral("Red"));
    fresh->addAction(iconOf(QStringLiteral("mnuGreenIco")), QStringLiteral("Green"));
    menu->addAction(iconOf(QStringLiteral("mnuOtevritIco")), QStringLiteral("Open"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    QMenu* recent = menu->addMenu(iconOf(QStringLiteral("mnuOtevritPosledniIco")), QStringLiteral("Open Recent"));
    for (int slot = 1; slot <= 5; ++slot)
        recent->addAction(iconOf(QStringLiteral("mnuRecent%1Ico").arg(slot)), QStringLiteral("(none)"));
    menu->addSeparator();
    menu->addAction(iconOf(QStringLiteral("mnuMobilExplorerIco")), QStringLiteral("Y44 Explorer"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    menu->addSeparator();
    menu->addAction(iconOf(QStringLiteral("mnuUlozitIco")), QStringLiteral("Save"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    menu->addAction(iconOf(QStringLiteral("mnuSaveAsIco")), QStringLiteral("Save As..."));
    menu->addSeparator();
    menu->addAction(iconOf(QStringLiteral("mnuKonecIco")), QStringLiteral("Exit"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
}

double timeOf(const std::map<std::string, double>& times, const char* name)
{
    const auto found = times.find(name);
    return found == times.end() ? 0 : found->second;
}

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    initTavikAssetsResource();
    win32::useMemoryRegistry();
    dialogs::ScriptedDialogHost host;
    tavik::Language = QStringLiteral("English");
    forms::dispatch([] {
        window = &forms::form<tavik::frmMain>();
        window->SetFormCaptions(tavik::Language);
        window->SetMenuCaptions(tavik::Language);
        window->Show();
    });
    settle();
    // The icon menu control takes the menus over at the window's first activation.
    for (int round = 0; round < 100 && window->ctlMenu.Count() == 0; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (window->ctlMenu.Count() == 0) {
        std::fprintf(stderr, "the icon menu control did not take the menus over\n");
        return 1;
    }
    PopupPaints paints;
    popupPaints = &paints;
    app.installEventFilter(&paints);
    // The minimal program: a main window of the same size with that menu and a
    // status bar.
    auto minimal = std::make_unique<QMainWindow>();
    plainMenu = minimal->menuBar()->addMenu(QStringLiteral("File"));
    fillPlainFileMenu(plainMenu);
    auto overTavik = std::make_unique<QMenu>(window->window());
    fillPlainFileMenu(overTavik.get());
    plainMenuInTavik = overTavik.get();
    minimal->statusBar()->showMessage(QStringLiteral("Ready"));
    // Beside Tavik's, so that neither shows through the other's popups.
    minimal->setGeometry(QRect(window->window()->geometry().topRight() + QPoint(20, 0), window->window()->size()));
    minimal->show();
    plainWindow = minimal.get();
    settle();

    const auto times = bench::runAll(argc, argv);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    const double repaint = timeOf(times, "BM_MainWindowRepaint");
    const double language = timeOf(times, "BM_LanguageSwitch");
    if (repaint > 0 && language > 0) {
        std::printf("language switch with its repaint: %.2f ms, one repaint of the main window: %.2f ms\n", language / 1e6,
                    repaint / 1e6);
        bench::reportRatio("language switch / repaint", language / repaint, 10.0);
    }
    const double fileMenu = timeOf(times, "BM_FileMenuOpen");
    const double plain = timeOf(times, "BM_PlainMenuOpen");
    const double plainOverTavik = timeOf(times, "BM_PlainMenuOpenOverTavik");
    if (fileMenu > 0 && plain > 0) {
        std::printf("File menu open and close: %.1f us, plain QMenu: %.1f us, the same QMenu over Tavik's window: %.1f us\n",
                    fileMenu / 1e3, plain / 1e3, plainOverTavik / 1e3);
        bench::reportRatio("File menu open / plain QMenu open", fileMenu / plain, 1.2);
        if (plainOverTavik > 0)
            bench::reportRatio("File menu open / the QMenu over Tavik's window", fileMenu / plainOverTavik, 1.2);
    }
    overTavik.reset();
    plainMenuInTavik = nullptr;
    minimal.reset();
    plainMenu = nullptr;
    plainWindow = nullptr;
    forms::resetProgram();
    return 0;
}
