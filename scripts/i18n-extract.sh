#!/usr/bin/env bash
# The game's texts for translators (GNU gettext's tools, Debian's package gettext). Russian is the
# source: every text the game shows is gathered from the JSON files (scripts/i18n-json-strings.py)
# and the code (xgettext: Tr("…"), N_("…"), Plural(one, few, many)) into a template, and each
# catalogue that assets/i18n/LINGUAS lists is brought up to it with msgmerge: new texts come in
# untranslated, changed ones fuzzy (with the text they had), gone ones obsolete.
#
#   scripts/i18n-extract.sh            # writes build/i18n/meme-arcade.pot and updates assets/i18n/LANG.po
#   scripts/i18n-extract.sh --check    # changes nothing; fails when a catalogue lacks a shown text,
#                                      # has one untranslated or fuzzy, keeps one no longer shown, or
#                                      # does not pass msgfmt --check
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
[ "${1:-}" = "--check" ] && check=true
for tool in xgettext msgmerge msgfmt msgcmp msgattrib python3; do
  command -v "$tool" >/dev/null || { echo "i18n-extract.sh: $tool is missing (Debian: apt-get install gettext)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pot=$work/meme-arcade.pot

python3 scripts/i18n-json-strings.py "$pot" assets
# --add-location=file: a template that names files, not lines, changes only when the texts do.
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$work/sources"
xgettext --join-existing --output="$pot" --files-from="$work/sources" --from-code=UTF-8 --language=C++ \
         --keyword --keyword=Tr --keyword=N_ --keyword=Plural:1,3 --add-comments=TRANSLATORS: \
         --add-location=file --package-name="Meme Arcade"
sed -i '/^"POT-Creation-Date:/d' "$pot"

languages=$(sed -e 's/#.*//' assets/i18n/LINGUAS)
status=0
for language in $languages; do
  po=assets/i18n/$language.po
  if ! $check; then
    msgmerge --quiet --update --backup=none --previous "$po" "$pot"
  fi
  msgfmt --check --output-file=/dev/null "$po" || status=1
  # Every shown text translated, none fuzzy.
  msgcmp "$po" "$pot" || status=1
  # No entry for a text the game no longer shows.
  msgmerge --quiet --output-file="$work/$language.po" "$po" "$pot"
  if grep -q '^#~ msgid' "$work/$language.po" || grep -q '^#~ msgid' "$po"; then
    echo "$po: entries of texts the game no longer shows (run scripts/i18n-extract.sh and remove the #~ ones)" >&2
    status=1
  fi
done

if $check; then
  [ $status -eq 0 ] || echo "i18n-extract.sh --check: the catalogues are not up to date with the game's texts" >&2
else
  mkdir -p build/i18n
  cp "$pot" build/i18n/meme-arcade.pot
  echo "Template: build/i18n/meme-arcade.pot; catalogues: $(for l in $languages; do printf 'assets/i18n/%s.po ' "$l"; done)"
fi
exit $status
