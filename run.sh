#!/usr/bin/env bash
# ./run.sh lumarq|tavik [arguments]: installs what is missing, builds, starts the program.
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-}
case "$program" in
  lumarq|tavik) shift ;;
  *) echo "usage: $0 lumarq|tavik [arguments]" >&2; exit 2 ;;
esac
cmake/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release --target "$program"
exec "build/release/bin/$program" "$@"
