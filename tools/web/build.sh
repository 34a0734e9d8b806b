#!/usr/bin/env bash
# The WebAssembly build: installs the web toolchain (Debian's emscripten and
# chromium, playwright-core from npm), builds SDL2, SDL2_mixer and Box2D from
# Debian's source packages once (cached outside the clone, keyed on their
# versions and flags), then builds the game from the same CMake project into
# build-web/ (with the page, its service worker and compressed copies) and
# prints the download size against the budget.
#
# Sourced by ./web and ./test (which set ROOT), or run directly.
set -euo pipefail

: "${ROOT:=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"

GB_WEB_PACKAGES=(emscripten dpkg-dev chromium python3 cmake ninja-build
  nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core)
# The npm packages the browser test needs, in tools/web/node_modules.
GB_WEB_NPM=(playwright-core@1.49.1)
GB_WEB_CACHE="${GB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gatebreak/web}"
GB_WEB_BUILD="${GB_WEB_BUILD:-$ROOT/build-web}"
# What a browser downloads (wasm + js + packed data + page), compressed as sent.
GB_WEB_BUDGET_BYTES=$((2500 * 1000))

# Emscripten's optimizer needs Debian's acorn; its ports would try to download.
export NODE_PATH=/usr/share/nodejs

GB_WEB_COMMON=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  "-DCMAKE_C_FLAGS=-fwasm-exceptions" "-DCMAKE_CXX_FLAGS=-fwasm-exceptions")
GB_WEB_SDL2_FLAGS=(-DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_THREADS=OFF)
GB_WEB_MIXER_FLAGS=(-DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_WAVPACK=OFF)
GB_WEB_BOX2D_FLAGS=(-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF)

gb_web_log() { echo "web: $*"; }

gb_web_need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs: $*. Run as root, or: sudo $*" >&2
    exit 1
  fi
}

# apt-get source needs a deb-src line for the suites the machine installs from.
gb_web_ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  gb_web_need_root "a deb-src entry in /etc/apt/sources.list.d/"
  local out=/etc/apt/sources.list.d/gatebreak-deb-src.sources
  : >"$out.new"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Same URIs, suites and keys as the binary entries, source types only.
    awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /debian/ {
           gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$out.new"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/gatebreak-deb-src.list
  fi
  if [ -s "$out.new" ]; then mv "$out.new" "$out"; else rm -f "$out.new"; fi
  gb_web_log "added deb-src entries; updating apt"
  apt-get update -qq
}

gb_web_install() {
  local missing=() p
  for p in "${GB_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # Some machines carry a node that brings its own npm; Debian's npm conflicts with it.
  command -v npm >/dev/null || missing+=(npm)
  if [ ${#missing[@]} -gt 0 ]; then
    gb_web_need_root "apt-get install -y ${missing[*]}"
    gb_web_log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  fi
  if [ ! -f "$ROOT/tools/web/node_modules/playwright-core/package.json" ]; then
    gb_web_log "installing ${GB_WEB_NPM[*]} from npm"
    # Debian's chromium is the browser; playwright's own download is not wanted.
    (cd "$ROOT/tools/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-save --no-audit --no-fund \
      --loglevel=error "${GB_WEB_NPM[@]}")
  fi
}

gb_web_version() { apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ {print $2; exit}'; }

# The cache folder for this set of sources, toolchain and flags.
gb_web_deps_prefix() {
  local key
  key=$({
    emcc --version | head -1
    gb_web_version libsdl2-dev
    gb_web_version libsdl2-mixer-dev
    gb_web_version libbox2d-dev
    gb_web_version nlohmann-json3-dev
    gb_web_version libglm-dev
    gb_web_version libstb-dev
    echo "${GB_WEB_COMMON[*]} | ${GB_WEB_SDL2_FLAGS[*]} | ${GB_WEB_MIXER_FLAGS[*]} | ${GB_WEB_BOX2D_FLAGS[*]}"
  } | sha256sum | cut -c1-16)
  echo "$GB_WEB_CACHE/deps-$key"
}

# Unpacks Debian's source of $1 into $2 and prints the source folder.
gb_web_fetch_source() {
  local pkg=$1 dir=$2
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq --download-only "$pkg" >/dev/null &&
    dpkg-source -x --no-check ./*.dsc src >/dev/null)
  echo "$dir/src"
}

gb_web_cmake_dep() {
  local name=$1 src=$2 prefix=$3
  shift 3
  gb_web_log "building $name"
  emcmake cmake -S "$src" -B "$src/build-wasm" -G Ninja "${GB_WEB_COMMON[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" \
    >"$src/../configure.log" 2>&1 || { tail -30 "$src/../configure.log"; return 1; }
  cmake --build "$src/build-wasm" -j "${GB_JOBS:-$(nproc 2>/dev/null || echo 2)}" >"$src/../build.log" 2>&1 ||
    { tail -30 "$src/../build.log"; return 1; }
  cmake --install "$src/build-wasm" >/dev/null
}

gb_web_deps() {
  local prefix
  prefix=$(gb_web_deps_prefix)
  if [ -f "$prefix/.complete" ]; then
    GB_WEB_PREFIX=$prefix
    return 0
  fi
  gb_web_ensure_deb_src
  gb_web_log "building the web libraries into $prefix (a few minutes, once)"
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/gatebreak-web-deps.XXXXXX")
  rm -rf "$prefix"
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  local sdl mixer box2d
  sdl=$(gb_web_fetch_source libsdl2 "$work/sdl2")
  gb_web_cmake_dep SDL2 "$sdl" "$prefix" "${GB_WEB_SDL2_FLAGS[@]}"
  mixer=$(gb_web_fetch_source libsdl2-mixer "$work/mixer")
  gb_web_cmake_dep SDL2_mixer "$mixer" "$prefix" "${GB_WEB_MIXER_FLAGS[@]}"
  box2d=$(gb_web_fetch_source box2d "$work/box2d")
  gb_web_cmake_dep Box2D "$box2d" "$prefix" "${GB_WEB_BOX2D_FLAGS[@]}"
  # Header-only libraries with their CMake configs, so nothing from
  # /usr/include lands on a wasm include path.
  cp -r /usr/include/nlohmann /usr/include/glm /usr/include/stb "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "$prefix/share/cmake/"
  rm -rf "$work"
  touch "$prefix/.complete"
  GB_WEB_PREFIX=$prefix
}

# Prints what a browser downloads (the brotli copies ./web's server sends;
# gzip for browsers without brotli) and fails over budget.
gb_web_size_report() {
  local total=0 gz_total=0 f size gz
  printf 'web: download size (brotli; gzip; raw):\n'
  for f in gatebreak.wasm gatebreak.js gatebreak.data index.html sw.js manifest.webmanifest \
    icon-192.png icon-512.png icon-maskable-512.png; do
    [ -f "$GB_WEB_BUILD/$f" ] || continue
    size=$(stat -c %s "$GB_WEB_BUILD/$f.br" 2>/dev/null || stat -c %s "$GB_WEB_BUILD/$f")
    gz=$(stat -c %s "$GB_WEB_BUILD/$f.gz" 2>/dev/null || stat -c %s "$GB_WEB_BUILD/$f")
    total=$((total + size))
    gz_total=$((gz_total + gz))
    printf '  %-22s %8d %8d %8d bytes\n' "$f" "$size" "$gz" "$(stat -c %s "$GB_WEB_BUILD/$f")"
  done
  printf '  %-22s %8d %8d bytes, of a %d budget (%d%%)\n' total "$total" "$gz_total" "$GB_WEB_BUDGET_BYTES" \
    $((100 * total / GB_WEB_BUDGET_BYTES))
  if [ "$total" -gt "$GB_WEB_BUDGET_BYTES" ]; then
    echo "web: over the size budget" >&2
    return 1
  fi
}

gb_web_build() {
  gb_web_install
  gb_web_deps
  if [ ! -f "$GB_WEB_BUILD/build.ninja" ] || ! grep -qs "GB_WEB_PREFIX:PATH=$GB_WEB_PREFIX\$" "$GB_WEB_BUILD/CMakeCache.txt"; then
    gb_web_log "configuring $GB_WEB_BUILD"
    emcmake cmake -S "$ROOT" -B "$GB_WEB_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DGB_WEB_PREFIX:PATH="$GB_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$GB_WEB_PREFIX" \
      -DCMAKE_PREFIX_PATH="$GB_WEB_PREFIX" >/dev/null
  fi
  cmake --build "$GB_WEB_BUILD" -j "${GB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
  gb_web_size_report
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  gb_web_build
fi
