#!/usr/bin/env bash
# Builds the libFuzzer targets (in the asan-ubsan build: clang 14, address and undefined-behaviour
# sanitizers) and runs each for SECONDS (default 20), as many at once as there are cores, on a
# corpus kept in build/fuzz/corpus and seeded from the game's own scenes and driver scripts.
# A finding (a crash, a hang, a sanitizer report) stops with its input saved in build/fuzz/findings.
#   scripts/fuzz.sh          the short run CI makes
#   scripts/fuzz.sh 3600     an hour each, by hand (MEME_JOBS=N builds with N jobs and runs N at once)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${MEME_JOBS:-$(nproc)}
scripts/install-deps.sh
scripts/configure.sh asan-ubsan
cmake --build --preset fuzz -j "$jobs"
bin=build/asan-ubsan
out=build/fuzz
mkdir -p "$out/findings"

seed() {  # seed NAME FILES...: copies the seeds into a target's corpus once
  local dir=$out/corpus/$1
  shift
  mkdir -p "$dir"
  [ -n "$(ls -A "$dir")" ] || cp "$@" "$dir/" 2>/dev/null || true
}
seed fuzz_driver_lines tests/scripts/*.txt
seed fuzz_scene assets/scenes/*.json tests/fixtures/scenes/*.json
seed fuzz_rich_text assets/scenes/menu.json
seed fuzz_catalogue assets/i18n/*.po
le32() {  # le32 N: N as four little-endian bytes
  printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255))
}
# A real store file of a few keys (two pages) to start the store's corpus from; and the same file
# with the journal a killed game left (the target's "MEMEFUZZ" form), once with all the room it
# wants and once on a disk that fills up.
if [ ! -d "$out/corpus/fuzz_store_file" ]; then
  seed_data=$(mktemp -d)
  game=("$bin/meme-arcade" --headless --quiet --data-dir "$seed_data/data" --script)
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
  printf 'set store kristal 150\nset store name "Вася"\n' >"$seed_data/seed.txt"
  "${game[@]}" "$seed_data/seed.txt"
  mkdir -p "$out/corpus/fuzz_store_file"
  cp "$seed_data/data/progress.db" "$out/corpus/fuzz_store_file/seed.db"
  printf 'scene showcase\nset store coins 7\nset store OpenBox 2\nset store name "Петя"\nseconds 86400\n' >"$seed_data/kill.txt"
  (timeout -s KILL 3 "${game[@]}" "$seed_data/kill.txt") 2>/dev/null || true  # killed with its journal
  db=$seed_data/data/progress.db
  for room in 0 20000; do
    { printf MEMEFUZZ; printf "$(le32 "$(stat -c %s "$db")")$(le32 $room)"; cat "$db" "$db-wal"; } \
      >"$out/corpus/fuzz_store_file/seed-journal-$room"
  done
  rm -rf "$seed_data"
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The store's files go to memory when it can: the target writes and syncs one on every input.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
fuzz_target() {  # fuzz_target NAME: runs one target; fails on a finding
  local target=$1 log=$out/$1.log max_len=4096
  [ "$target" = fuzz_store_file ] && max_len=65536  # a main file and a journal of a few pages
  if "$bin/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len="$max_len" \
       -artifact_prefix="$out/findings/$target-" -print_final_stats=1 "$out/corpus/$target" >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} executions in ${seconds} s, no finding"
  else
    { echo "$target: FINDING (see $log and $out/findings)"; tail -n 40 "$log"; } >&2
    return 1
  fi
}
status=0
running=0
for target in fuzz_driver_lines fuzz_scene fuzz_rich_text fuzz_store_file fuzz_catalogue; do
  fuzz_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
