#!/usr/bin/env bash
# The catalogues' check (scripts/i18n-extract.sh --check) on a copy of the game's texts: the game as
# it stands passes, and each way a catalogue falls behind its texts fails, naming the text. Updating
# brings a new text in untranslated, which the check still refuses.
#
#   i18n_check_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail

source=${1:?usage: i18n_check_test.sh SOURCE_DIR WORK_DIR}
work=${2:?usage: i18n_check_test.sh SOURCE_DIR WORK_DIR}

fresh_copy() {
  rm -rf "$work" && mkdir -p "$work"
  cp -r "$source/src" "$source/assets" "$source/scripts" "$work/"
}

failures=0
expect() {  # expect pass|fail WHAT [TEXT-THE-REPORT-NAMES]: the check on the copy as it is now
  local want=$1 what=$2 got=pass
  bash "$work/scripts/i18n-extract.sh" --check >"$work/out" 2>&1 || got=fail
  if [[ $got != "$want" ]]; then
    echo "FAILED: $what: the check says $got, expected $want" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  elif [[ -n ${3:-} ]] && ! grep -qF -- "$3" "$work/out"; then
    echo "FAILED: $what: the report does not name «$3»" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  fi
}

fresh_copy
expect pass "the game's texts as they stand"

fresh_copy
printf 'inline constexpr auto kPlanted = meme::N_("Совсем новый текст");\n' >>"$work/src/menu/menu_views.h"
expect fail "a new text in the code" "Совсем новый текст"
bash "$work/scripts/i18n-extract.sh" >/dev/null 2>&1 || true
grep -qF 'msgid "Совсем новый текст"' "$work/assets/i18n/en.po" ||
  { echo "FAILED: updating does not bring the new text into en.po" >&2; failures=$((failures + 1)); }
expect fail "a new text brought in, not yet translated" "Совсем новый текст"

fresh_copy
sed -i 's/"text": "Звуки"/"text": "Звуки игры"/' "$work/assets/scenes/menu/settings_panel.json"
expect fail "a changed text in a scene" "Звуки игры"
expect fail "the text it replaced, no longer shown" 'msgid "Звуки"'

fresh_copy
sed -i '0,/^msgid "Играть"/s//#, fuzzy\nmsgid "Играть"/' "$work/assets/i18n/en.po"
expect fail "a translation marked fuzzy" "Играть"

fresh_copy
sed -i 's/^msgstr "Play"$/msgstr "Play\\n"/' "$work/assets/i18n/en.po"
expect fail "a translation msgfmt --check refuses" "en.po"

exit $((failures > 0))
