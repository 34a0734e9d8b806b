#!/usr/bin/env bash
# Shared by ./play and ./test: installs missing Debian packages, then
# configures and builds into build/. Sourced, so it sees the caller's ROOT.
set -euo pipefail

GB_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libbox2d-dev nlohmann-json3-dev libglm-dev libstb-dev
  fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3
)

# The fuzz targets and their regression check in ./test need clang and its
# sanitizer and libFuzzer runtime.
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

gb_build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  if [ ! -f "$ROOT/build/build.ninja" ]; then
    cmake --preset default -S "$ROOT" >/dev/null
  fi
  cmake --build "$ROOT/build" -j "$jobs"
}
