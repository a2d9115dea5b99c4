#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

// A program started as a process of its own, with variables added to this process's
// environment.
struct Program {
    std::string path;
    std::vector<std::string> environment; // "NAME=value"
};

// The program beside this benchmark's own executable (the build's bin folder).
std::string besideThisProgram(const char* name);

// The median start-up of a program and of the minimal program it is compared with,
// each started as a process that ends after its first paint.
struct StartupFigures {
    double programMs = 0;
    double baselineMs = 0;
    double ratio = 0; // the median of the ratios of each pair
};

// Runs the program and the baseline in turn (program, baseline, program, ...) once per
// iteration, after a few pairs that are not counted, and keeps their medians as the
// benchmark's counters. False, with the benchmark skipped, when either failed.
bool compareStartups(benchmark::State& state, const Program& program, const Program& baseline,
                     StartupFigures& figures);

} // namespace bench
