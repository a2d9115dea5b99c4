/*
 * Runs the registered benchmarks through a console reporter that also keeps their times in a map,
 * so that a bench's main can work out ratios and print them against a goal.
 */
#include "bench/BenchSupport.h"

#include <cstdio>

namespace bench {
namespace {

class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Suffixes that MinTime or UseRealTime add to the printed name stay out of the key. A time
        // of 2.5 ms is kept as 2.5 * 1e9 / 1e3 = 2500000 ns.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.args.empty() ? run.run_name.function_name
                                                : run.run_name.function_name + "/" + run.run_name.args]
                    = run.GetAdjustedRealTime()
                    * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond)
                    / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

std::map<std::string, double> runAll(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    return collector.times;
}

bool reportRatio(const char* label, double ratio, double goal)
{
    const bool met = ratio <= goal;
    std::printf("%s: %.2f (goal: at most %.2f) %s\n", label, ratio, goal, met ? "met" : "NOT MET");
    return met;
}

} // namespace bench
