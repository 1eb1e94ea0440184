#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it in a window.
# Only the game is built, with its fonts: the tests, benchmarks and drills are scripts/test.sh's.
# Extra arguments go to the game (see: scripts/play.sh --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target meme-arcade -j "$(nproc)"
exec build/release/meme-arcade "$@"
