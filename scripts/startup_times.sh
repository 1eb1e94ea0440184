#!/usr/bin/env bash
# Cold start to the first frame of the menu, as the player waits for it: the wall time of the whole
# process (loading its libraries, the settings, the store, the art and the menu, one frame, quitting)
# headless, pinned to one core, the median of RUNS starts on an existing progress store and of RUNS on
# a new one (a fresh data folder each time). Given several builds (a before and an after), it takes
# their starts in turns, so that the machine's moods touch them all alike.
# Usage: scripts/startup_times.sh [-n RUNS] [-c CORE] [BUILD_DIR...]   (default 101 starts, core 2,
#        build/release, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=101
core=2
while getopts "n:c:" option; do
  case $option in
    n) runs=$OPTARG ;;
    c) core=$OPTARG ;;
    *) sed -n 's/^# Usage: //p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
builds=("${@:-build/release}")
if [[ $# -eq 0 && ! -x build/release/meme-arcade ]]; then
  cmake --preset release >/dev/null && cmake --build --preset release --target meme-arcade
fi
games=()
for build in "${builds[@]}"; do
  [[ -x $build/meme-arcade ]] || { echo "no $build/meme-arcade" >&2; exit 1; }
  games+=("$build/meme-arcade")
done
taskset -c "$core" python3 - "$runs" "${games[@]}" <<'EOF'
import os, shutil, statistics, subprocess, sys, tempfile, time

runs, games = int(sys.argv[1]), sys.argv[2:]

def start(game, folder):
    began = time.perf_counter()
    subprocess.run([game, "--headless", "--frames", "1", "--data-dir", folder], check=True)
    return (time.perf_counter() - began) * 1000

def report(name, times):
    q = statistics.quantiles(times, n=4)
    return f"median {statistics.median(times):.1f} ms (quartiles {q[0]:.1f} to {q[2]:.1f})"

work = tempfile.mkdtemp()
try:
    kept = [os.path.join(work, f"kept{g}") for g in range(len(games))]
    for game, folder in zip(games, kept):
        start(game, folder)  # makes the store its other starts find
    existing = [[] for _ in games]
    new = [[] for _ in games]
    for i in range(runs):
        for g, game in enumerate(games):
            existing[g].append(start(game, kept[g]))
            new[g].append(start(game, os.path.join(work, f"new{g}-{i}")))
    for g, game in enumerate(games):
        print(f"{game}, {runs} starts each:")
        print(f"  existing store: {report('existing', existing[g])}")
        print(f"  new store:      {report('new', new[g])}")
finally:
    shutil.rmtree(work)
EOF
