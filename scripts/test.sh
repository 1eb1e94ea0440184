#!/usr/bin/env bash
# Installs what is missing, builds (debug) and runs every test: unit tests and driver scripts.
# With --sanitize the tests run on the asan-ubsan build (clang 14 with the address, leak and
# undefined-behaviour sanitizers; it makes the fuzz targets too), all but the benchmarks and the
# layers' check. Both builds treat warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=debug
[ "${1:-}" = "--sanitize" ] && preset=asan-ubsan
scripts/install-deps.sh
scripts/configure.sh "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
