#!/usr/bin/env bash
# The layer check itself: a small tree that keeps to the layers passes, and the same tree with any
# one include against them fails, naming the file and line.
#
#   check_layers_test.sh CHECK_SCRIPT WORK_DIR
set -euo pipefail

check=${1:?usage: check_layers_test.sh CHECK_SCRIPT WORK_DIR}
work=${2:?usage: check_layers_test.sh CHECK_SCRIPT WORK_DIR}

# A tree with every allowed kind of include.
make_good_tree() {
  rm -rf "$work/src" && mkdir -p "$work/src"/{core,physics,audio,store,ui,render,services,engine}
  mkdir -p "$work/src"/{progress,flow,art,menu/pass,runner,flyer,shooter,app}
  printf '#include <vector>\n#include "core/a.h"\n#include "same_folder.h"\n' >"$work/src/core/a.cpp"
  for low in physics audio store; do
    printf '#include "core/a.h"\n#include "%s/b.h"\n' "$low" >"$work/src/$low/b.cpp"
  done
  printf '#include "core/a.h"\n#include "audio/b.h"\n#include "ui/c.h"\n' >"$work/src/ui/c.cpp"
  for high in render services; do
    printf '#include "core/a.h"\n#include "audio/b.h"\n#include "ui/c.h"\n' >"$work/src/$high/d.cpp"
  done
  printf '#include "%s/x.h"\n' core physics audio store ui render services engine >"$work/src/engine/e.cpp"
  printf '#include "engine/e.h"\n#include "store/b.h"\n#include "progress/keys.h"\n' >"$work/src/progress/keys.cpp"
  printf '#include "progress/keys.h"\n#include "flow/b.h"\n' >"$work/src/flow/b.cpp"
  printf '#include "progress/keys.h"\n#include "render/d.h"\n#include "art/c.h"\n' >"$work/src/art/c.cpp"
  printf '#include "flow/b.h"\n#include "art/c.h"\n#include "menu/d.h"\n' >"$work/src/menu/pass/d.cpp"
  for game in runner flyer shooter; do
    printf '#include "flow/b.h"\n#include "art/c.h"\n#include "%s/e.h"\n' "$game" >"$work/src/$game/e.h"
  done
  printf '#include "menu/d.h"\n#include "runner/e.h"\n#include "shooter/e.h"\n' >"$work/src/app/f.cpp"
}

failures=0
expect() {  # expect pass|fail WHAT [FILE LINE-TO-ADD]
  local want=$1 what=$2
  make_good_tree
  [[ $# -ge 4 ]] && printf '%s\n' "$4" >>"$work/src/$3"
  local got=pass
  bash "$check" "$work/src" 2>"$work/out" || got=fail
  if [[ $got != "$want" ]]; then
    echo "FAILED: $what: the check says $got, expected $want" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  elif [[ $want == fail && -n ${3:-} ]] && ! grep -q "^${3}:[0-9]*:" "$work/out"; then
    echo "FAILED: $what: the report does not name $3 and its line" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  fi
}

expect pass "a tree that keeps to the layers"
expect fail "the engine including progress" engine/e.cpp '#include "progress/keys.h"'
expect fail "the core including a subsystem" core/a.cpp '#include "physics/b.h"'
expect fail "a subsystem including the one beside it" physics/b.cpp '#include "audio/b.h"'
expect fail "the widgets including the drawing above them" ui/c.cpp '#include "render/d.h"'
expect fail "the services including the drawing beside them" services/d.cpp '#include "render/d.h"'
expect fail "a subsystem including the engine" render/d.cpp '#include "engine/e.h"'
expect fail "progress including flow" progress/keys.cpp '#include "flow/b.h"'
expect fail "flow including a game" flow/b.cpp '#include "runner/e.h"'
expect fail "flow including the menu" flow/b.cpp '#include "menu/d.h"'
expect fail "art including flow" art/c.cpp '#include "flow/b.h"'
expect fail "a game including another game" runner/e.h '#include "flyer/e.h"'
expect fail "a game including the menu" shooter/e.h '  #  include "menu/d.h"'
expect fail "a game including the app" flyer/e.h '#include "app/f.h"'
expect fail "the menu including a game" menu/pass/d.cpp '#include "shooter/e.h"'
make_good_tree && mkdir -p "$work/src/tools" && printf '#include "core/a.h"\n' >"$work/src/tools/g.cpp"
if bash "$check" "$work/src" 2>/dev/null; then
  echo "FAILED: a folder without a place in the layers passes" >&2
  failures=$((failures + 1))
fi

exit $((failures > 0))
