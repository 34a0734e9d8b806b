#!/usr/bin/env bash
# The sanitizer run of ./test --sanitize: builds the tests and the game in
# build-asan (clang with ASan and UBSan, float-to-int overflow included; the
# same build as the fuzz targets, tools/setup.sh) and runs, through run.sh, the unit tests (the window
# ones under Xvfb), every hero's sandbox with the bot, and autoplayed levels,
# several at a time. Any report fails the run.
#   tools/sanitize/suite.sh                 unit tests, 5 sandboxes, 28 levels
#   tools/sanitize/suite.sh --quick         unit tests, 1 sandbox, levels 1, 7 and 28
#   tools/sanitize/suite.sh --ci            the same without the window tests (what .ci/run runs)
#   GB_SANITIZE_BUILD_TYPE=Debug tools/sanitize/suite.sh
#   GB_JOBS=6 tools/sanitize/suite.sh       at most 6 builds and runs at once (default: every core)
# Each run's output is kept in build-asan/sanitize-logs/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tools/setup.sh"
gb_install_packages
BUILD="$GB_SANITIZE_BUILD"
TYPE="${GB_SANITIZE_BUILD_TYPE:-RelWithDebInfo}"
JOBS="${GB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
quick=0
window=1
case "${1:-}" in
  --quick) quick=1 ;;
  --ci) quick=1 window=0 ;;
  "") ;;
  *) echo "usage: $0 [--quick | --ci]" >&2; exit 2 ;;
esac
start=$(date +%s)
GB_JOBS="$JOBS" gb_sanitize_build gatebreak gatebreak_tests >/dev/null
built=$(date +%s)
RUN="$ROOT/tools/sanitize/run.sh"
LOGS="$BUILD/sanitize-logs"
rm -rf "$LOGS"
mkdir -p "$LOGS"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Every run is a name and a command; they start in this order, JOBS at a time.
names=()
commands=()
add() {
  names+=("$1")
  shift
  commands+=("$(printf '%q ' "$@")")
}
# The unit tests in shards, so the slowest of them does not set the pace.
shards=$(( JOBS < 4 ? JOBS : 4 ))
for ((s = 0; s < shards; s++)); do
  add "unit-tests-$((s + 1))-of-$shards" env GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$s" \
    "$RUN" "$BUILD/gatebreak_tests" --gtest_brief=1 '--gtest_filter=-Window*'
done
if [ "$window" -eq 1 ] && command -v xvfb-run >/dev/null; then add "window-tests" "$RUN" --window "$BUILD/gatebreak_tests" --gtest_brief=1; fi
heroes=(Tempest Titan Archer Blaster Vanguard)
levels=$(seq 1 28)
if [ "$quick" -eq 1 ]; then heroes=(Archer); levels="1 7 28"; fi
for hero in "${heroes[@]}"; do
  add "sandbox-$hero" "$RUN" "$BUILD/gatebreak" --sandbox --hero "$hero" --autoplay --headless --max-game-seconds 20 \
    --data-dir "$data/sandbox-$hero" --seed 3
done
for level in $levels; do
  add "level-$level" "$RUN" "$BUILD/gatebreak" --level "$level" --hero Archer --hero-level 30 --autoplay --headless \
    --max-game-seconds 150 --data-dir "$data/level-$level" --seed 3
done

# Runs one and leaves its exit status beside its log.
run_one() {
  local status=0
  bash -c "$2" >"$LOGS/$1.log" 2>&1 || status=$?
  echo "$status" >"$LOGS/$1.status"
}
for i in "${!names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run_one "${names[$i]}" "${commands[$i]}" &
done
wait

passed=0
failed=0
report='ERROR: (Address|Leak)Sanitizer|runtime error:'
for name in "${names[@]}"; do
  log="$LOGS/$name.log"
  if [ "$(cat "$LOGS/$name.status")" = "0" ] && ! grep -qE "$report" "$log"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "sanitize: $name FAILED (exit $(cat "$LOGS/$name.status"), $log)"
    grep -E -A12 "$report" "$log" | head -40 || tail -20 "$log"
  fi
done
end=$(date +%s)
echo "sanitize ($TYPE, build $((built - start)) s, runs $((end - built)) s, $JOBS at a time): $passed passed, $failed failed"
[ "$failed" -eq 0 ]
