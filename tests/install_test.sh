#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks the layout a desktop expects, and starts the
# installed game headless from another folder: it must find its assets under the prefix. With the
# package's Depends line, also checks that it names the package of every library the game links.
set -u
cmake=$1 build=$2 work=$3 depends=${4:-}
prefix=$work/prefix
fail() { echo "install layout: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work/elsewhere"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"

for file in bin/meme-arcade share/meme-arcade/scenes/menu.json share/meme-arcade/sounds.json \
            share/meme-arcade/art/ui.json share/meme-arcade/heroes.json share/meme-arcade/config/settings.json \
            share/meme-arcade/fonts/DejaVuSans.ttf share/meme-arcade/fonts/DejaVuSans-Bold.ttf \
            share/applications/meme-arcade.desktop share/icons/hicolor/256x256/apps/meme-arcade.png; do
  [ -s "$prefix/$file" ] || fail "$file is missing"
done
[ -x "$prefix/bin/meme-arcade" ] || fail "bin/meme-arcade is not executable"
if command -v readelf >/dev/null && readelf -S "$prefix/bin/meme-arcade" | grep -q '\.symtab'; then
  fail "bin/meme-arcade keeps its symbols: the install strips them"
fi
[ ! -e "$prefix/share/meme-arcade/scenes/README.md" ] || fail "the scenes' README is installed"
[ "$(head -c 8 "$prefix/share/icons/hicolor/256x256/apps/meme-arcade.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the icon is not a PNG"

desktop=$prefix/share/applications/meme-arcade.desktop
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not the installed program"
[ -s "$prefix/share/icons/hicolor/256x256/apps/$icon.png" ] || fail "Icon=$icon is not the installed icon"

# The desktop's way: the Exec line through PATH, from a folder that is not the build's.
(cd "$work/elsewhere" && PATH="$prefix/bin:$PATH" $exec_line --headless --frames 5 --verbose \
  --data-dir "$work/data") >"$work/run.log" 2>&1 || fail "the installed game did not run: $(cat "$work/run.log")"
grep -q "Assets from $prefix/share/meme-arcade" "$work/run.log" ||
  fail "the installed game did not use its installed assets: $(cat "$work/run.log")"
[ -f "$work/data/progress.db" ] || fail "no progress store in the data folder"
if [ -n "$depends" ] && command -v dpkg >/dev/null && command -v readelf >/dev/null; then
  named=" $(echo "$depends" | sed 's/([^)]*)//g; s/,/ /g') "
  # Linked, or opened when first needed (SDL's mixer, font and image libraries, named in the program).
  linked=$(readelf -d "$prefix/bin/meme-arcade" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p')
  opened=$(strings "$prefix/bin/meme-arcade" | grep -E '^lib[A-Za-z0-9_+-]+(-[0-9.]+)?\.so(\.[0-9]+)+$' || true)
  for lib in $(echo "$linked $opened" | tr ' ' '\n' | sort -u); do
    path=$(ldd "$prefix/bin/meme-arcade" | awk -v l="$lib" '$1 == l { print $3 }')
    [ -z "$path" ] && path=$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
    [ -n "$path" ] || fail "$lib, which the game opens, is not on this machine"
    package=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -z "$package" ] && package=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$package" ] || continue  # a library of no package (a local build of it): nothing to name
    [[ $named == *" $package "* ]] || fail "$lib comes from $package, which the package does not depend on"
  done
fi
echo "install layout: ok"
