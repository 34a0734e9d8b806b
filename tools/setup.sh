#!/usr/bin/env bash
# Shared by ./play and ./test: installs missing Debian packages, then
# configures and builds into build/. Sourced, so it sees the caller's ROOT.
set -euo pipefail

GB_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libbox2d-dev nlohmann-json3-dev libglm-dev libstb-dev
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3
)

# The sanitizer build (fuzz targets, and the tests and games under ASan and
# UBSan) needs clang and its sanitizer and libFuzzer runtime.
GB_FUZZ_PACKAGES=(clang libclang-rt-dev)

# The packages named (default: GB_PACKAGES) that are not installed.
gb_missing_packages() {
  local missing=()
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${GB_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

gb_install_packages() {
  local missing
  missing=$(gb_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq $missing
  else
    echo "Gatebreak needs these Debian packages. Run:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

# The CTest labels of the tests ./test --quick leaves out: real windows, the
# browser, the fuzz corpora and whole games played as a player would.
GB_SLOW_TEST_LABELS="window|web|fuzz|game"

# Configures build/ once and builds it: every target, or the ones named.
gb_build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  if [ ! -f "$ROOT/build/build.ninja" ]; then
    cmake --preset default -S "$ROOT" >/dev/null
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$ROOT/build" -j "$jobs" "${targets[@]}"
}

# One sanitizer build serves the fuzz targets and the sanitizer run of the
# tests and games: clang with ASan, UBSan and libFuzzer's coverage hooks
# (-DGB_FUZZ=ON), so the library is built once for both. Builds the targets
# named; GB_JOBS caps the jobs, GB_SANITIZE_BUILD_TYPE picks the build type.
GB_SANITIZE_BUILD="$ROOT/build-asan"
gb_sanitize_build() {
  gb_install_packages "${GB_FUZZ_PACKAGES[@]}"
  if [ ! -f "$GB_SANITIZE_BUILD/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$GB_SANITIZE_BUILD" -G Ninja \
      -DCMAKE_BUILD_TYPE="${GB_SANITIZE_BUILD_TYPE:-RelWithDebInfo}" -DGB_FUZZ=ON >/dev/null
  fi
  cmake --build "$GB_SANITIZE_BUILD" -j "${GB_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "$@"
}
