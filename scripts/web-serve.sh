#!/usr/bin/env bash
# Serves the web version (build it first with scripts/web-build.sh) as a host should: only the
# site folder build/web/site/, each file compressed (brotli or gzip, as the browser takes them) with
# its cache headers (web/serve.py).
#   scripts/web-serve.sh [PORT] [ADDRESS]      (default 8000 on 127.0.0.1, this machine only)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/site/index.html ] || { echo "No web build yet: run scripts/web-build.sh first" >&2; exit 1; }
exec python3 web/serve.py build/web/site --port "${1:-8000}" --bind "${2:-127.0.0.1}"
