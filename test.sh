#!/usr/bin/env bash
# ./test.sh: installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test on Qt's offscreen platform, then
# builds the fuzz targets with clang and gives each a short run.
set -euo pipefail
cd "$(dirname "$0")"
cmake/setup.sh
jobs=$(nproc)

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
cmake --build build/asan -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/cmake/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 600

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build/fuzz -j "$jobs" --target fuzzers
for target in build/fuzz/fuzz/*; do
  [[ -f "$target" && -x "$target" ]] || continue
  corpus=$(mktemp -d)
  seeds=()
  [[ -d "$target.seeds" ]] && seeds=("$target.seeds")
  echo "Fuzzing $(basename "$target") for ${FUZZ_SECONDS:-20} s"
  "$target" -max_total_time="${FUZZ_SECONDS:-20}" "$corpus" "${seeds[@]}" 2>&1 | tail -n 1
  rm -rf "$corpus"
done
echo "All tests passed."
