#!/usr/bin/env bash
# Fails when an include "X/..." in a source tree points against the layers. Each top folder of the
# tree may include only these folders (app/, the composition root, may include any). The engine's
# subsystems, lowest first, each on those below it (never up, never sideways):
#   core                    -> core
#   physics                 -> physics core
#   audio                   -> audio core
#   store                   -> store core
#   ui                      -> ui audio core                  (widgets play their taps)
#   render                  -> render ui audio core           (the renderer draws the widgets)
#   services                -> services ui audio core         (the in-house advert is a screen)
#   engine                  -> every subsystem (ENGINE); nothing else in the engine includes it
# and the game on the engine as a whole:
#   progress                -> progress ENGINE
#   flow                    -> flow progress ENGINE
#   art                     -> art progress ENGINE
#   menu                    -> menu flow art progress ENGINE
#   runner, flyer, shooter  -> itself, flow art progress ENGINE (never another game, never menu)
# A folder not named here fails too, until it is given its place in the layers. The libraries in
# CMakeLists.txt link the same way.
#
#   check_layers.sh SRC_DIR
set -euo pipefail

src=${1:?usage: check_layers.sh SRC_DIR}

engine="core physics audio store ui render services engine"

allowed() {
  case $1 in
    core) echo "core" ;;
    physics | audio | store) echo "$1 core" ;;
    ui) echo "ui audio core" ;;
    render | services) echo "$1 ui audio core" ;;
    engine) echo "$engine" ;;
    progress) echo "progress $engine" ;;
    flow) echo "flow progress $engine" ;;
    art) echo "art progress $engine" ;;
    menu) echo "menu flow art progress $engine" ;;
    runner | flyer | shooter) echo "$1 flow art progress $engine" ;;
    app) echo "ANY" ;;
    *) return 1 ;;
  esac
}

bad=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  folder=${rel%%/*}
  if [[ $folder == "$rel" ]] || ! rules=$(allowed "$folder"); then
    echo "$rel: $folder/ has no place in the layers" >&2
    bad=1
    continue
  fi
  [[ $rules == ANY ]] && continue
  while IFS=: read -r line included; do
    [[ $included == */* ]] || continue  # a file of the same folder
    target=${included%%/*}
    if [[ " $rules " != *" $target "* ]]; then
      echo "$rel:$line: $folder/ must not include \"$included\" (allowed: $rules)" >&2
      bad=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(find "$src" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) | sort)

exit $bad
