#!/usr/bin/env bash
# Cold start to the first frame of the menu, as the player waits for it: the wall time of the whole
# process (loading its libraries, the settings, the store, the art and the menu, one frame, quitting)
# headless, pinned to one core, the median of RUNS starts on an existing progress store and of RUNS on
# a new one (a fresh data folder each time).
# Usage: scripts/startup_times.sh [BUILD_DIR] [RUNS] [CORE]   (default build/release 101 2)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-101}
core=${3:-2}
if [[ ! -x $build/meme-arcade ]]; then
  cmake --preset release >/dev/null && cmake --build --preset release --target meme-arcade
fi
taskset -c "$core" python3 - "$build/meme-arcade" "$runs" <<'EOF'
import os, shutil, statistics, subprocess, sys, tempfile, time

game, runs = sys.argv[1], int(sys.argv[2])

def start(folder):
    began = time.perf_counter()
    subprocess.run([game, "--headless", "--frames", "1", "--data-dir", folder], check=True)
    return (time.perf_counter() - began) * 1000

def report(name, times):
    q = statistics.quantiles(times, n=4)
    print(f"{name}: median {statistics.median(times):.1f} ms (quartiles {q[0]:.1f} to {q[2]:.1f}, {len(times)} starts)")

work = tempfile.mkdtemp()
try:
    kept = os.path.join(work, "kept")
    start(kept)  # makes the store the other starts find
    existing, new = [], []
    for i in range(runs):  # taken in turns, so that the machine's moods touch both alike
        existing.append(start(kept))
        new.append(start(os.path.join(work, f"new{i}")))
    report("existing store", existing)
    report("new store", new)
finally:
    shutil.rmtree(work)
EOF
