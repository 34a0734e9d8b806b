#!/usr/bin/env bash
# The main thread's CPU time per frame of a real window run: plays a level
# with the bot in a window (under xvfb-run when there is no display), reads
# the main thread's user and system time from /proc while it runs, and
# divides the last reading by the frames the run's summary counts. The audio
# device's and background threads' time is not counted.
#
#   bench/window/cpu_per_frame.sh [--exe PATH] [--level N] [--hero NAME] [--seconds T] [--runs R]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
EXE="$ROOT/build/gatebreak"
LEVEL=28
HERO=Archer
SECONDS_=40
RUNS=3
while [ $# -gt 0 ]; do
  case "$1" in
    --exe) EXE="$2"; shift 2 ;;
    --level) LEVEL="$2"; shift 2 ;;
    --hero) HERO="$2"; shift 2 ;;
    --seconds) SECONDS_="$2"; shift 2 ;;
    --runs) RUNS="$2"; shift 2 ;;
    *) echo "usage: $0 [--exe PATH] [--level N] [--hero NAME] [--seconds T] [--runs R]" >&2; exit 2 ;;
  esac
done
WRAP=()
if [ -z "${DISPLAY:-}" ]; then WRAP=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
TICK="$(getconf CLK_TCK)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

for run in $(seq 1 "$RUNS"); do
  "${WRAP[@]}" "$EXE" --level "$LEVEL" --hero "$HERO" --hero-level "$LEVEL" --autoplay --seed 1 \
    --max-game-seconds "$SECONDS_" --summary --data-dir "$WORK/data$run" > "$WORK/out$run" 2> "$WORK/err$run" &
  WRAPPER=$!
  PID=""
  TICKS=0
  while kill -0 "$WRAPPER" 2>/dev/null; do
    [ -n "$PID" ] || PID="$(pgrep -n -f -- "^$EXE .*--data-dir $WORK/data$run" 2>/dev/null || true)"
    if [ -n "$PID" ] && [ -r "/proc/$PID/task/$PID/stat" ]; then
      # Fields 14 and 15 (after the parenthesised name) are user and system ticks.
      T="$(sed 's/.*) //' "/proc/$PID/task/$PID/stat" 2>/dev/null | awk '{print $12 + $13}' || true)"
      [ -z "$T" ] || TICKS="$T"
    fi
    sleep 0.05
  done
  wait "$WRAPPER" || true
  FRAMES="$(grep -o '"frames":[0-9]*' "$WORK/out$run" | tail -n 1 | cut -d: -f2)"
  if [ -z "$FRAMES" ] || [ "$FRAMES" = 0 ]; then
    echo "run $run: no summary" >&2
    tail -n 3 "$WORK/err$run" >&2
    continue
  fi
  awk -v t="$TICKS" -v hz="$TICK" -v f="$FRAMES" -v r="$run" \
    'BEGIN { printf "run %d: %d frames, main thread %.2f s CPU, %.3f ms per frame\n", r, f, t / hz, 1000 * t / hz / f }'
done
