#!/usr/bin/env bash
# Configures and builds TARIX into build/ (the runnable installation is build/bin).
# With target names (tools/demo.sh: "tarix installation") only those are built; without,
# everything: the program, its installation, the tests and the benchmarks.
# --sanitize first builds the sanitizer tree instead, build-asan/ (cmake/sanitizers.cmake:
# AddressSanitizer and UndefinedBehaviorSanitizer), without the benchmarks, which measure
# the ordinary build only.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
options=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-asan
  options=(-DTARIX_SANITIZE=ON -DTARIX_BENCH=OFF)
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$dir" --parallel "$(nproc)" --target "$@"
else
  cmake --build "$dir" --parallel "$(nproc)"
fi
