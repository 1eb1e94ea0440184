#!/usr/bin/env bash
# Configures the build folder of a CMake preset: scripts/configure.sh PRESET. A folder made with
# another compiler (the sanitizers' build was g++'s before it was clang 14's) is configured afresh:
# on a change of compiler CMake clears its cache and would build once without the preset's settings.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(cmake --preset "$1" 2>&1) || { echo "$out" >&2; exit 1; }
if grep -q "require your cache to be deleted" <<<"$out"; then
  cmake --preset "$1" --fresh >/dev/null
fi
