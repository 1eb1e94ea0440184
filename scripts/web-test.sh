#!/usr/bin/env bash
# Builds the web version (scripts/web-build.sh) and plays it in headless Chromium with a touch
# screen (web/web-test.mjs); the screenshots land in build/web-test/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh
node web/web-test.mjs build/web-test
