#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <map>
#include <string>

namespace bench {

// Runs the registered benchmarks on the offscreen platform and returns each one's
// real time per iteration in nanoseconds, by name ("BM_Name", or "BM_Name/1/0" for
// one with arguments).
std::map<std::string, double> runAll(int argc, char** argv);

// Prints "<label>: <ratio> (goal: at most <goal>)" and returns whether the goal holds.
bool reportRatio(const char* label, double ratio, double goal);

} // namespace bench
