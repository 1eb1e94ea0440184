#!/usr/bin/env bash
# Builds the web version (scripts/web-build.sh) and plays it in headless Chromium with a touch
# screen: a phone's play-through (web/web-test.mjs), then the smallest phone's promo codes and
# screens (web/web-phone-test.mjs); the screenshots land in build/web-test/ and build/web-phone-test/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
status=0
node web/web-test.mjs build/web-test || status=1
node web/web-phone-test.mjs build/web-phone-test || status=1
exit $status
