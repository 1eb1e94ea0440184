#!/usr/bin/env bash
# Runs one driver script on a fresh data folder and checks its exit code.
# Lines "# run" split the script into separate launches on the same folder (to see what survives a
# restart); "# expect-exit N" on the first line sets the exit code every launch must give; a line
# "# settings FILE" runs every launch with that settings file (a path from the script's folder).
set -u
exe=$1 script=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
expected=0
first=$(head -n 1 "$script")
[[ $first =~ ^#\ expect-exit\ ([0-9]+) ]] && expected=${BASH_REMATCH[1]}
settings=()
file=$(sed -n 's/^# settings //p' "$script" | head -n 1)
[ -n "$file" ] && settings=(--settings "$(cd "$(dirname "$script")" && realpath "$file")")
awk -v dir="$work" 'BEGIN { part = 0 } /^# run$/ { part++; next } { print > (dir "/part" part ".txt") }' "$script"
for part in $(ls "$work"/part*.txt | sort -V); do
  (cd "$work" && "$exe" --headless --quiet --data-dir "$work/data" --seed 7 "${settings[@]}" --script "$part")
  rc=$?
  if [ "$rc" -ne "$expected" ]; then
    echo "$(basename "$part") of $(basename "$script") exited $rc, expected $expected" >&2
    exit 1
  fi
done
