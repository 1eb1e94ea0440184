#!/usr/bin/env bash
# The peak heap of the menu with the hero collection open (scrolled from end to end), of the
# runner, the flyer and the arena, each drawn into a real window for ten seconds, as heaptrack sees it;
# "window" is the window and graphics driver alone, drawing nothing (their share of the others).
# Runs in a virtual display.
# Usage: scripts/heap_peaks.sh [BUILD_DIR]   (default build/release, built if missing)
# SDL_RENDER_DRIVER=software measures the drawing without a graphics driver.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
for tool in heaptrack heaptrack_print xvfb-run; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (Debian packages heaptrack, xvfb)" >&2; exit 1; }
done
if [[ ! -x $build/bench/drawn_heap ]]; then
  cmake --preset release >/dev/null && cmake --build --preset release --target drawn_heap
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for scene in window menu runner flyer shooter; do
  xvfb-run -a -s "-screen 0 1280x720x24" heaptrack -o "$out/$scene" "$build/bench/drawn_heap" "$scene" \
    > "$out/$scene.log" 2>&1 || { cat "$out/$scene.log" >&2; exit 1; }
  peak=$(heaptrack_print -f "$out/$scene".*zst 2>/dev/null | sed -n 's/^peak heap memory consumption: //p')
  echo "$scene: peak heap $peak ($(grep -h '^drawing with\|^peak resident' "$out/$scene.log" | paste -sd ', '))"
done
