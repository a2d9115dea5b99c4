// Tavik's start-up beside the minimal program's (a main window with a menu and a status
// line), each a process of its own started in turn: to the splash window's first paint
// (TAVIK_EXIT_AFTER=splash) and to the main window's first paint with its ten previews
// after the splash has gone (TAVIK_EXIT_AFTER=ready). Tavik starts with its language
// stored, in settings of its own. Goals: median ratios at most 1.3 and 1.6.
//
// The processes run on QT_QPA_PLATFORM, offscreen when it is not set; README says how
// to run it under a display server.
#include "bench/BenchSupport.h"
#include "bench/StartupSupport.h"

#include "platform/text/Process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir* settings = nullptr;
bench::StartupFigures splash;
bench::StartupFigures ready;

bench::Program tavik(const char* stage)
{
    const QString registry = QDir(settings->path()).filePath(QStringLiteral("registry.ini"));
    return {bench::besideThisProgram("tavik"),
            {std::string("TAVIK_EXIT_AFTER=") + stage, "WIN32_REGISTRY_FILE=" + registry.toStdString()}};
}

void BM_TavikToSplash(benchmark::State& state)
{
    bench::compareStartups(state, tavik("splash"), {bench::besideThisProgram("minimal_window"), {}}, splash);
}

void BM_TavikToMainWindow(benchmark::State& state)
{
    bench::compareStartups(state, tavik("ready"), {bench::besideThisProgram("minimal_window"), {}}, ready);
}

BENCHMARK(BM_TavikToSplash)->Unit(benchmark::kMillisecond)->Iterations(41)->UseRealTime();
BENCHMARK(BM_TavikToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(41)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir folder;
    settings = &folder;
    QFile registry(QDir(folder.path()).filePath(QStringLiteral("registry.ini")));
    if (!folder.isValid() || !registry.open(QIODevice::WriteOnly)
        || registry.write("[HKEY_LOCAL_MACHINE\\Software\\Kelstad\\Tavik\\Settings]\n\"Language\"=\"English\"\n") < 0)
        return 1;
    registry.close();

    const auto times = bench::runAll(argc, argv);
    if (times.count("BM_TavikToSplash"))
        bench::reportRatio("Tavik start to the splash's first paint / minimal program", splash.ratio, 1.3);
    if (times.count("BM_TavikToMainWindow"))
        bench::reportRatio("Tavik start to the main window's first paint / minimal program", ready.ratio, 1.6);
    return 0;
}
