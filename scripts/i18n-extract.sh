#!/usr/bin/env bash
# The game's texts for translators (GNU gettext's tools, Debian's package gettext). Russian is the
# source: every text the game shows is gathered from the JSON files (scripts/i18n-json-strings.py)
# and the code (xgettext: Tr("…"), N_("…"), Plural(one, few, many)) into a template, and each
# catalogue that assets/i18n/LINGUAS lists is brought up to it with msgmerge: new texts come in
# untranslated, changed ones fuzzy (with the text they had), gone ones obsolete.
#
#   scripts/i18n-extract.sh            # writes build/i18n/meme-arcade.pot and updates assets/i18n/LANG.po
#   scripts/i18n-extract.sh --check    # changes nothing; fails, naming the texts, when a catalogue
#                                      # lacks a shown text or has it untranslated or fuzzy, keeps one
#                                      # no longer shown, or does not pass msgfmt --check
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
[ "${1:-}" = "--check" ] && check=true
for tool in xgettext msgmerge msgfmt msgattrib python3; do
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

status=0
# report PO WHAT OPTION: the entries of PO's merge with the template that msgattrib's OPTION picks.
report() {
  local entries
  entries=$(msgattrib --no-wrap "$3" "$work/merged.po" | awk 'BEGIN { RS = ""; ORS = "\n\n" } NR > 1')
  [ -z "$entries" ] && return 0
  printf '%s: %s:\n%s\n\n' "$1" "$2" "$entries" >&2
  status=1
}

languages=$(sed -e 's/#.*//' assets/i18n/LINGUAS)
for language in $languages; do
  po=assets/i18n/$language.po
  if ! $check; then
    msgmerge --quiet --update --backup=none --previous "$po" "$pot"
    msgattrib --no-obsolete --output-file="$po" "$po"
  fi
  msgfmt --check --output-file=/dev/null "$po" || status=1
  msgmerge --quiet --no-fuzzy-matching --output-file="$work/merged.po" "$po" "$pot"
  report "$po" "texts the game shows without a translation" --untranslated
  report "$po" "translations of texts changed since (fuzzy): check each and remove its fuzzy flag" --only-fuzzy
  report "$po" "entries of texts the game no longer shows (run scripts/i18n-extract.sh)" --only-obsolete
done

if $check; then
  [ $status -eq 0 ] || echo "i18n-extract.sh --check: the catalogues are not up to date with the game's texts" >&2
else
  mkdir -p build/i18n
  cp "$pot" build/i18n/meme-arcade.pot
  echo "Template: build/i18n/meme-arcade.pot; catalogues: $(for l in $languages; do printf 'assets/i18n/%s.po ' "$l"; done)"
fi
exit $status
