/*
 * Times whole processes from spawn to exit and gives a benchmark the medians for a program and its
 * baseline. compareStartups has runOnce start the two in alternation, so a drift in the machine's
 * load falls on both, and hands the collected times to median. A failed run travels up as a
 * negative time, which becomes a skipped benchmark and a false result, with the caller's figures
 * left untouched.
 */
#include "bench/StartupSupport.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

constexpr int WarmUpPairs = 3;

// Milliseconds from the start of the process to its end, or a negative number when it
// could not be started or did not end with exit code 0.
double runOnce(const Program& program)
{
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    for (const std::string& variable : program.environment)
        environment.push_back(const_cast<char*>(variable.c_str()));
    // posix_spawn finds the end of the list by this null. The entries before it are borrowed
    // pointers, not copies.
    environment.push_back(nullptr);
    char* arguments[] = {const_cast<char*>(program.path.c_str()), nullptr};

    // What the programs say (Qt's warnings) would bury the figures.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program.path.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means waiting again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    const auto end = std::chrono::steady_clock::now();
    // The exit code has a meaning only after a normal exit; a child killed by a signal fails the
    // first test.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Needs at least one value. Sorted 1, 2, 3, 4 has middle 2 and gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

std::string besideThisProgram(const char* name)
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return name;
    // readlink writes no terminating NUL, so the length must bound the string.
    std::string folder(self, static_cast<std::size_t>(length));
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

bool compareStartups(benchmark::State& state, const Program& program, const Program& baseline,
                     StartupFigures& figures)
{
    for (int i = 0; i < WarmUpPairs; ++i)
        if (runOnce(program) < 0 || runOnce(baseline) < 0) {
            state.SkipWithError(("cannot run " + program.path + " and " + baseline.path + " to their first paint").c_str());
            return false;
        }
    std::vector<double> programMs, baselineMs, ratios;
    for (auto _ : state) {
        const double a = runOnce(program);
        const double b = runOnce(baseline);
        if (a < 0 || b < 0) {
            state.SkipWithError("a run failed");
            return false;
        }
        programMs.push_back(a);
        baselineMs.push_back(b);
        // Pairs of 10/10, 20/5 and 30/20 ms give a median ratio of 1.5, while their medians, 20
        // and 10, would give 2.
        ratios.push_back(a / b);
    }
    figures = {median(programMs), median(baselineMs), median(ratios)};
    state.counters["program_ms"] = figures.programMs;
    state.counters["minimal_ms"] = figures.baselineMs;
    state.counters["ratio"] = figures.ratio;
    return true;
}

} // namespace bench
