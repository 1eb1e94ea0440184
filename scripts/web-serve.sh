#!/usr/bin/env bash
# Serves the web version (build it first with scripts/web-build.sh) on this machine only.
#   scripts/web-serve.sh [PORT]      (default 8000)
set -euo pipefail
cd "$(dirname "$0")/../build/web"
port=${1:-8000}
[ -f index.html ] || { echo "No web build yet: run scripts/web-build.sh first" >&2; exit 1; }
echo "Meme Arcade: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1
