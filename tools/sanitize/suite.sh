#!/usr/bin/env bash
# The sanitizer run of ./test --sanitize: builds build-asan (ASan, UBSan with
# float-to-int overflow) and runs, through run.sh, the unit tests (the window
# ones under Xvfb), every hero's sandbox with the bot, and autoplayed levels.
# Any report fails the run.
#   tools/sanitize/suite.sh                 unit tests, 5 sandboxes, 28 levels
#   tools/sanitize/suite.sh --quick         unit tests, 1 sandbox, levels 1, 7 and 28
#   GB_SANITIZE_BUILD_TYPE=Debug tools/sanitize/suite.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tools/setup.sh"
gb_install_packages
BUILD="$ROOT/build-asan"
TYPE="${GB_SANITIZE_BUILD_TYPE:-RelWithDebInfo}"
quick=0
[ "${1:-}" = "--quick" ] && quick=1
start=$(date +%s)
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$TYPE" -DGB_SANITIZE=ON >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc 2>/dev/null || echo 2)" --target gatebreak gatebreak_tests >/dev/null
RUN="$ROOT/tools/sanitize/run.sh"
passed=0
failed=0
check() {
  local what="$1"
  shift
  if "$@" >"$BUILD/sanitize-last.log" 2>&1 && ! grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$BUILD/sanitize-last.log"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "sanitize: $what FAILED"
    grep -E -A12 "ERROR: (Address|Leak)Sanitizer|runtime error:" "$BUILD/sanitize-last.log" | head -40 || tail -20 "$BUILD/sanitize-last.log"
  fi
}
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
check "unit tests" "$RUN" "$BUILD/gatebreak_tests" --gtest_brief=1 '--gtest_filter=-Window*'
if command -v xvfb-run >/dev/null; then check "window tests" "$RUN" --window "$BUILD/gatebreak_tests" --gtest_brief=1; fi
heroes=(Tempest Titan Archer Blaster Vanguard)
levels=$(seq 1 28)
if [ "$quick" -eq 1 ]; then heroes=(Archer); levels="1 7 28"; fi
for hero in "${heroes[@]}"; do
  check "sandbox $hero" "$RUN" "$BUILD/gatebreak" --sandbox --hero "$hero" --autoplay --headless --max-game-seconds 20 \
    --data-dir "$data/sandbox" --seed 3
done
for level in $levels; do
  check "level $level" "$RUN" "$BUILD/gatebreak" --level "$level" --hero Archer --hero-level 30 --autoplay --headless \
    --max-game-seconds 150 --data-dir "$data/levels" --seed 3
done
echo "sanitize ($TYPE, $(( $(date +%s) - start )) s): $passed passed, $failed failed"
[ "$failed" -eq 0 ]
