#!/usr/bin/env bash
# Builds the web version; the site to serve lands in build/web/site/ (index.html, index.js,
# index.wasm, index.data, the icons, the manifest, the service worker, each with its .gz and .br).
# Installs what is missing (Debian's emscripten, chromium, fonttools, brotli, nodejs, npm;
# playwright-core into web/node_modules for the browser test), builds the libraries once into a
# cache folder (scripts/web-libs.sh), then the game. Prints the compressed sizes. Uses sudo for
# apt-get when not run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium dpkg-dev tcl autoconf automake libtool cmake ninja-build pkg-config fonts-dejavu-core
          fonttools brotli gzip python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Any node and npm will do (a machine may have them from elsewhere); Debian's otherwise.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Missing packages: ${missing[*]} (run as root, or install sudo)" >&2; exit 1; }
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ! -d web/node_modules/playwright-core ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

export NODE_PATH=/usr/share/nodejs  # emscripten's JS tools need Debian's acorn
prefix=$(MEME_WEB_JOBS=${MEME_WEB_JOBS:-$(nproc)} scripts/web-libs.sh | tail -n 1)
# Found libraries are remembered in the build folder's cache: new libraries, a fresh folder.
if [ "$(cat build/web/.libraries 2>/dev/null)" != "$prefix" ]; then
  rm -rf build/web
  mkdir -p build/web
  echo "$prefix" >build/web/.libraries
fi
emcmake cmake --preset web -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build --preset web -j "${MEME_WEB_JOBS:-$(nproc)}"

# What a browser downloads on the first visit, as web/serve.py sends it.
total=0
brotli=0
for f in index.html index.js index.wasm index.data; do
  file=build/web/site/$f
  raw=$(stat -c %s "$file")
  gz=$(stat -c %s "$file.gz" 2>/dev/null || echo "$raw")
  br=$(stat -c %s "$file.br" 2>/dev/null || echo "$gz")
  total=$((total + gz))
  brotli=$((brotli + br))
  printf '%-12s %9d bytes, %9d gzip -9, %9d brotli\n' "$f" "$raw" "$gz" "$br"
done
awk -v t="$total" -v b="$brotli" 'BEGIN { printf "web build: %.2f MB with gzip, %.2f MB with brotli (budget 3 MB)\n", t / 1048576, b / 1048576 }'
[ "$total" -lt $((3 * 1024 * 1024)) ] || { echo "web build: over the 3 MB budget" >&2; exit 1; }
