#!/usr/bin/env bash
# Builds the libraries of the web version from Debian's source packages (web/libraries.txt) into a
# cache folder outside the build tree, once: a later run reuses the folder until the list or this
# script changes. Prints the folder's prefix (include/, lib/) on its last line.
#
#   scripts/web-libs.sh            # uses ${XDG_CACHE_HOME:-$HOME/.cache}/meme-arcade-web
#   MEME_WEB_JOBS=6 scripts/web-libs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
list=web/libraries.txt
jobs=${MEME_WEB_JOBS:-$(nproc)}
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/meme-arcade-web
key=$(cat "$list" scripts/web-libs.sh | sha256sum | cut -c1-16)
root=$cache_root/$key
prefix=$root/prefix
export NODE_PATH=/usr/share/nodejs  # emscripten's JS tools need Debian's acorn

if [ -f "$root/done" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web-libs: $*" >&2; }
rm -rf "$root"
mkdir -p "$root/src" "$root/build" "$root/logs" "$prefix"

# apt-get source needs deb-src entries: a private copy of the machine's own sources, as deb-src.
fetch_sources() {
  local apt=$root/apt
  mkdir -p "$apt/parts" "$apt/lists/partial"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$apt/parts/system.list"
  done
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  apt-get "${opts[@]}" update -qq >&2
  local packages
  mapfile -t packages < <(grep -v '^\s*#' "$list" | grep -v '^\s*$')
  # A mirror may list an update whose files it does not serve: then an earlier version is taken.
  local package version got
  for package in "${packages[@]}"; do
    got=""
    for version in $(apt-cache "${opts[@]}" showsrc --only-source "$package" | sed -n 's/^Version: //p'); do
      if (cd "$root/src" && apt-get "${opts[@]}" source -qq "$package=$version" >>"$root/logs/apt-source.log" 2>&1); then
        got=$version
        break
      fi
    done
    [ -n "$got" ] || { tail -n 20 "$root/logs/apt-source.log" >&2; log "no source of $package"; exit 1; }
    log "source $package $got"
  done
}

# The unpacked source folder of a source package (its name starts with the package's upstream name).
source_dir() {
  find "$root/src" -mindepth 1 -maxdepth 1 -type d -name "$1*" | head -n 1
}

# Runs a step with its output in a log file; on failure shows the log's end.
step() {
  local name=$1
  shift
  log "$name"
  if ! "$@" >"$root/logs/$name.log" 2>&1; then
    tail -n 40 "$root/logs/$name.log" >&2
    log "$name failed (log: $root/logs/$name.log)"
    return 1
  fi
}

cmake_lib() {
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$root/build/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" &&
    cmake --build "$root/build/$name" -j "$jobs" && cmake --install "$root/build/$name"
}

# Debian's repacked zlib breaks zlib's own CMake build; its configure script works.
build_zlib() {
  local dir
  dir=$(source_dir zlib)
  cd "$dir" && CFLAGS="-Os" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install
}

build_png() {
  cmake_lib png "$(source_dir libpng)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
}

# Against the same zlib as libpng: freetype's bundled copy would clash with it. The game's fonts are
# TrueType, drawn anti-aliased: the other font formats' drivers, the hinters they need and the other
# renderers stay out of the module list, and out of the page (240 KB of code; the text looks the same
# to the pixel).
build_freetype() {
  local dir
  dir=$(source_dir freetype)
  cat >"$dir/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  cmake_lib freetype "$dir" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"
}

# No -pthread in the game's build, so no threads in SDL either. Nor what a page never uses: game
# controllers, haptics, sensors, the battery, the drivers that draw or play nowhere, YUV pictures and
# run-length-encoded surfaces.
build_sdl() {
  cmake_lib sdl "$(source_dir libsdl2-2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF -DSDL_DISKAUDIO=OFF \
    -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0"
}

build_ttf() {
  cmake_lib ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_FREETYPE_SHARED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

build_image() {
  cmake_lib image "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DZLIB_ROOT="$prefix"
}

build_mixer() {
  cmake_lib mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF
}

build_box2d() {
  cmake_lib box2d "$(source_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}

# Debian ships SQLite's source tree: the host's configure makes the one-file amalgamation, which
# emscripten compiles without threads (the game opens one connection on the main thread). What the
# store's few statements never use is left out of the grammar and the engine alike (the same options
# make the amalgamation and compile it; ALTER TABLE, which the store's upgrade needs, stands in the
# grammar with the virtual tables): a smaller parser and engine for the browser to compile.
sqlite_omitted=(WINDOWFUNC CTE TRIGGER VIEW ANALYZE REINDEX EXPLAIN AUTOINCREMENT FOREIGN_KEY GENERATED_COLUMNS
                DATETIME_FUNCS JSON AUTHORIZATION DEPRECATED SHARED_CACHE UTF16 PROGRESS_CALLBACK COMPLETE DECLTYPE
                GET_TABLE TCL_VARIABLE INCRBLOB AUTOVACUUM LOAD_EXTENSION)
build_sqlite() {
  local dir out=$root/build/sqlite feature features=()
  dir=$(source_dir sqlite3)
  for feature in "${sqlite_omitted[@]}"; do features+=("-DSQLITE_OMIT_$feature"); done
  mkdir -p "$out" && cd "$out" && "$dir/configure" --disable-tcl >/dev/null &&
    make sqlite3.c OPT_FEATURE_FLAGS="${features[*]}" &&
    emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 "${features[@]}" -c sqlite3.c -o sqlite3.o &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && mkdir -p "$prefix/include" &&
    cp sqlite3.h sqlite3ext.h "$prefix/include/"
}

build_fmt() {
  cmake_lib fmt "$(source_dir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
}

build_json() {
  cmake_lib json "$(source_dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

build_cli11() {
  cmake_lib cli11 "$(source_dir cli11)" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF \
    -DCLI11_BUILD_DOCS=OFF -DCLI11_PRECOMPILED=OFF
}

# Debian's source has no configure script: autoreconf makes it. Without threads or assembly; its
# random bytes come from the browser's crypto.getRandomValues.
build_sodium() {
  local dir
  dir=$(source_dir libsodium)
  cd "$dir" && autoreconf -fi &&
    CFLAGS="-Os" emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
      --disable-shared --enable-static --disable-ssp --disable-asm --without-pthreads --disable-pie &&
    emmake make -j "$jobs" && emmake make install
}

start=$(date +%s)
log "building the libraries into $root ($jobs jobs)"
fetch_sources
mkdir -p "$prefix/lib" "$prefix/include"
# SDL's configure is long and serial: it runs beside the libraries that do not need it.
(step sdl build_sdl && step mixer build_mixer) &
sdl_job=$!
trap 'wait "$sdl_job" 2>/dev/null || true' EXIT  # never leave it running
step zlib build_zlib
step png build_png
step freetype build_freetype
step box2d build_box2d
step sqlite build_sqlite
step fmt build_fmt
step json build_json
step cli11 build_cli11
step sodium build_sodium
wait "$sdl_job"
trap - EXIT
step ttf build_ttf
step image build_image
rm -rf "$root/src" "$root/build"
touch "$root/done"
# Builds for an earlier list are of no more use.
find "$cache_root" -mindepth 1 -maxdepth 1 -type d ! -name "$key" -exec rm -rf {} +
log "libraries built in $(($(date +%s) - start)) s"
cd "$repo"
echo "$prefix"
