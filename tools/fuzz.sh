#!/usr/bin/env bash
# Fuzzes one loader with libFuzzer, or checks every target over its corpus.
#   tools/fuzz.sh NAME SECONDS     fuzz target NAME (fuzz/NAME.cpp) for SECONDS,
#                                  growing its corpus in fuzz/corpus/NAME
#   tools/fuzz.sh --build          installs clang and builds every target (./test does)
#   tools/fuzz.sh --regression     every target over its corpus, a fixed number
#                                  of runs each (the CTest test fuzz_regression,
#                                  which adds --built: skip with exit 77 when the
#                                  targets are not built, instead of building them)
#   tools/fuzz.sh --reduce NAME    shrinks fuzz/corpus/NAME to the inputs that keep
#                                  its edge coverage (reproducers repro-* always kept)
#   tools/fuzz.sh --list           the target names
# Builds into build-asan/, the one sanitizer build (clang, installed with the
# other packages), which tools/sanitize/suite.sh runs the tests from as well.
# A crash, hang or leak leaves its input as build-asan/findings/NAME/crash-*.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/tools/setup.sh"
BUILD="$GB_SANITIZE_BUILD"
TARGETS=()
for f in "$ROOT"/fuzz/*.cpp; do TARGETS+=("$(basename "$f" .cpp)"); done
jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# Every input must load within these: a slower or larger one is a fault.
LIMITS=(-timeout=10 -rss_limit_mb=2048 -max_len=65536)

usage() {
  echo "usage: tools/fuzz.sh NAME SECONDS | --build | --regression [--built] | --reduce NAME | --list" \
       "  (NAME: ${TARGETS[*]})" >&2
  exit 2
}
is_target() { [[ " ${TARGETS[*]} " == *" $1 "* ]]; }
build() {
  gb_sanitize_build "$@"
}

regression() {
  local failed=0
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  for name in "${TARGETS[@]}"; do
    # Every corpus input once, then a short fixed number of mutations from a
    # fixed seed. New inputs go to a scratch folder (the first one named), so
    # the corpus in the repository stays as it is.
    mkdir -p "$scratch/$name"
    if "$BUILD/fuzz_$name" "${LIMITS[@]}" -seed=1 -runs=2000 "$scratch/$name" "$ROOT/fuzz/corpus/$name" \
        >"$BUILD/regression-$name.log" 2>&1; then
      echo "fuzz regression $name: ok ($(find "$ROOT/fuzz/corpus/$name" -type f | wc -l) inputs)"
    else
      echo "fuzz regression $name: FAILED (see $BUILD/regression-$name.log)"
      tail -20 "$BUILD/regression-$name.log"
      failed=$((failed + 1))
    fi
  done
  echo "fuzz regression: $(( ${#TARGETS[@]} - failed )) passed, $failed failed"
  [ "$failed" -eq 0 ]
}

reduce() {
  local name="$1" corpus="$ROOT/fuzz/corpus/$1"
  old="$(mktemp -d)"
  trap 'rm -rf "$old"' EXIT
  cp -r "$corpus/." "$old/"
  find "$corpus" -type f ! -name 'repro-*' -delete
  # Edges only, not hit counts: the count buckets would keep thousands of
  # near-copies for little coverage.
  "$BUILD/fuzz_$name" "${LIMITS[@]}" -use_counters=0 -merge=1 "$corpus" "$old" 2>&1 | tail -1
  echo "fuzz reduce $name: $(find "$old" -type f | wc -l) inputs -> $(find "$corpus" -type f | wc -l)"
}

case "${1:-}" in
  --list)
    printf '%s\n' "${TARGETS[@]}"
    ;;
  --build)
    [ $# -eq 1 ] || usage
    build "${TARGETS[@]/#/fuzz_}"
    ;;
  --regression)
    if [ "${2:-}" = "--built" ]; then
      for name in "${TARGETS[@]}"; do
        if [ ! -x "$BUILD/fuzz_$name" ]; then
          echo "fuzz regression: $BUILD/fuzz_$name is not built (tools/fuzz.sh --build); skipped"
          exit 77
        fi
      done
    else
      [ $# -eq 1 ] || usage
      build "${TARGETS[@]/#/fuzz_}" >/dev/null
    fi
    regression
    ;;
  --reduce)
    [ $# -eq 2 ] && is_target "$2" || usage
    build "fuzz_$2" >/dev/null
    reduce "$2"
    ;;
  *)
    [ $# -eq 2 ] && is_target "$1" && [[ "$2" =~ ^[0-9]+$ ]] || usage
    name="$1"
    build "fuzz_$name" >/dev/null
    mkdir -p "$BUILD/findings/$name" "$ROOT/fuzz/corpus/$name"
    cd "$BUILD/findings/$name"
    exec "$BUILD/fuzz_$name" "${LIMITS[@]}" -max_total_time="$2" -print_final_stats=1 \
      -artifact_prefix="$BUILD/findings/$name/" "$ROOT/fuzz/corpus/$name"
    ;;
esac
