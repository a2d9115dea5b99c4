// Lumarq's start-up to the first paint of its main window beside the minimal program's
// (a main window with a menu and a status line), each a process of its own started in
// turn and ended after its first paint (LUMARQ_EXIT_AFTER_FIRST_PAINT). Goal: the median
// ratio at most 1.3.
//
// The processes run on QT_QPA_PLATFORM, offscreen when it is not set; README says how
// to run it under a display server.
#include "bench/BenchSupport.h"
#include "bench/StartupSupport.h"

#include "platform/text/Process.h"

#include <cstdlib>

namespace {

bench::StartupFigures lumarq;

void BM_LumarqStartup(benchmark::State& state)
{
    bench::compareStartups(state, {bench::besideThisProgram("lumarq"), {"LUMARQ_EXIT_AFTER_FIRST_PAINT=1"}},
                           {bench::besideThisProgram("minimal_window"), {}}, lumarq);
}

BENCHMARK(BM_LumarqStartup)->Unit(benchmark::kMillisecond)->Iterations(41)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    text::prepareProcess();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto times = bench::runAll(argc, argv);
    if (times.count("BM_LumarqStartup"))
        bench::reportRatio("Lumarq start to first paint / minimal program", lumarq.ratio, 1.3);
    return 0;
}
