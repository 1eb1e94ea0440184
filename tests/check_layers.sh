#!/usr/bin/env bash
# Fails when an include "X/..." in a source tree points against the layers. Each top folder of the
# tree may include only these folders (app/, the composition root, may include any):
#   platform                -> platform
#   progress                -> progress platform
#   flow                    -> flow progress platform
#   art                     -> art progress platform
#   menu                    -> menu flow art progress platform
#   runner, flyer, shooter  -> itself, flow art progress platform (never another game, never menu)
# A folder not named here fails too, until it is given its place in the layers.
#
#   check_layers.sh SRC_DIR
set -euo pipefail

src=${1:?usage: check_layers.sh SRC_DIR}

allowed() {
  case $1 in
    platform) echo "platform" ;;
    progress) echo "progress platform" ;;
    flow) echo "flow progress platform" ;;
    art) echo "art progress platform" ;;
    menu) echo "menu flow art progress platform" ;;
    runner | flyer | shooter) echo "$1 flow art progress platform" ;;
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
