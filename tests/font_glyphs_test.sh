#!/usr/bin/env bash
# The web fonts keep every character of the catalogues: a translation's own letters and those it
# writes as escapes, as the game reads them.
#
#   font_glyphs_test.sh FONT_GLYPHS_SCRIPT WORK_DIR
set -euo pipefail

script=${1:?usage: font_glyphs_test.sh FONT_GLYPHS_SCRIPT WORK_DIR}
work=${2:?usage: font_glyphs_test.sh FONT_GLYPHS_SCRIPT WORK_DIR}
rm -rf "$work" && mkdir -p "$work/i18n"
cat >"$work/i18n/xx.po" <<'PO'
msgid "Снеговик"
msgstr "☃ snowman"

msgid "Звезда"
msgstr "\342\230\205 and \xe2\x99\xa5"
PO
python3 "$script" "$work/glyphs.txt" "$work/i18n"
for wanted in ☃ ★ ♥; do
  grep -qF "$wanted" "$work/glyphs.txt" || { echo "FAILED: the fonts would lack $wanted" >&2; exit 1; }
done
