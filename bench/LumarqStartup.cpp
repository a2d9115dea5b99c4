// Start-up of a whole process to the first paint of its main window on the
// offscreen platform: Lumarq's window beside a minimal QMainWindow, one with a menu
// and a status line, so that both pay for the font database any text needs. Each iteration
// starts this program again in child mode, which builds the one window, waits for
// its first paint and exits.
#include "bench/BenchSupport.h"

#include "assets/lumarqAssets.h"
#include "platform/dialogs/ScriptedDialogHost.h"
#include "platform/text/Process.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Resources.h"
#include "theme-editor/Main.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* self = nullptr;

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QCoreApplication::exit(0);
        return false;
    }
};

int runChild(int argc, char** argv, const char* which)
{
    vcl::Application app(argc, argv);
    std::unique_ptr<QMainWindow> window;
    dialogs::ScriptedDialogHost host;
    if (std::strcmp(which, "lumarq") == 0) {
        initLumarqAssetsResource();
        vcl::setBitmapResourceFolder(QStringLiteral(":/lumarq/bitmaps"));
        window = std::make_unique<lumarq::TMForm>();
    } else {
        window = std::make_unique<QMainWindow>();
        window->menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
        window->statusBar()->showMessage(QStringLiteral("Ready"));
    }
    FirstPaint filter;
    window->installEventFilter(&filter);
    window->show();
    return app.exec();
}

void startChild(benchmark::State& state, const char* which)
{
    for (auto _ : state) {
        char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(which), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("cannot start the child");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child failed");
            return;
        }
    }
}

void BM_MinimalMainWindow(benchmark::State& state)
{
    startChild(state, "minimal");
}

void BM_LumarqMainWindow(benchmark::State& state)
{
    startChild(state, "lumarq");
}

BENCHMARK(BM_MinimalMainWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_LumarqMainWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    self = argv[0];
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2]);
    const auto times = bench::runAll(argc, argv);
    if (times.count("BM_MinimalMainWindow") && times.count("BM_LumarqMainWindow"))
        bench::reportRatio("Lumarq start-up / minimal QMainWindow",
                           times.at("BM_LumarqMainWindow") / times.at("BM_MinimalMainWindow"), 1.3);
    return 0;
}
