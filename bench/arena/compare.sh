#!/usr/bin/env bash
# Runs the arena of build/bench_arena against the same scenario written for a
# peer engine (Debian's godot3-server, headless Godot 3.2), one series with
# the two interleaved (for each repetition: every N on the peer, then on the
# arena with body sleep on and off, then the bare physics library alone with
# sleep off: bench_arena --floor), and prints a table of ms/frame with the
# ratios, the arena's cost per enemy, and the trigger counts beside the
# closed-form reference of the peer project. The floor's ratio is the most any
# engine built on the same physics library could reach. The larger N (default 1000,
# 2000, 5000) run on the arena only: the peer takes hours there.
#
#   bench/arena/compare.sh [--project DIR] [--ns "10 50 100 200 400"] [--big "1000 2000 5000"] [--reps 3]
#
# --project is the peer project's folder (the one holding project/, run.sh and
# tools/ref_model.py; default ../shared/anchors/godot-arena beside the
# repository, or beside the main checkout of a linked worktree). It is only read: the project is copied to a temporary folder,
# where the peer also keeps its user data. godot3-server is installed with
# apt-get when missing; it is a peer for comparison, never part of the game.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
PROJECT="$ROOT/../shared/anchors/godot-arena"
if [ ! -d "$PROJECT" ]; then  # a linked worktree: beside the main checkout
  COMMON="$(git -C "$ROOT" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)"
  [ -z "$COMMON" ] || PROJECT="$(dirname "$COMMON")/../shared/anchors/godot-arena"
fi
NS="10 50 100 200 400"
BIG="1000 2000 5000"
REPS=3
RUN_TIMEOUT=900
while [ $# -gt 0 ]; do
  case "$1" in
    --project) PROJECT="$2"; shift 2 ;;
    --ns) NS="$2"; shift 2 ;;
    --big) BIG="$2"; shift 2 ;;
    --reps) REPS="$2"; shift 2 ;;
    *) echo "usage: $0 [--project DIR] [--ns \"N ...\"] [--big \"N ...\"] [--reps R]" >&2; exit 2 ;;
  esac
done
case "$REPS" in ''|*[!0-9]*) echo "--reps wants a number" >&2; exit 2 ;; esac
for n in $NS $BIG; do
  case "$n" in ''|*[!0-9]*) echo "N must be a number: $n" >&2; exit 2 ;; esac
done
if [ ! -f "$PROJECT/project/project.godot" ]; then
  echo "no peer project at $PROJECT (give --project DIR)" >&2
  exit 2
fi

ARENA="$ROOT/build/bench_arena"
if [ ! -x "$ARENA" ]; then
  [ -d "$ROOT/build" ] || cmake --preset default -S "$ROOT" >&2
  cmake --build "$ROOT/build" --target bench_arena >&2
fi

GODOT=godot3-server
if ! command -v "$GODOT" >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" = 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  echo "installing godot3-server ..." >&2
  if ! $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends godot3-server >&2; then
    $SUDO apt-get -o DPkg::Lock::Timeout=600 update >&2
    $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends godot3-server >&2
  fi
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cp -r "$PROJECT/project" "$WORK/project"
export XDG_DATA_HOME="$WORK/.xdg/data" XDG_CONFIG_HOME="$WORK/.xdg/config" XDG_CACHE_HOME="$WORK/.xdg/cache"
export LANG=en_US.UTF-8  # the peer rejects the locale "C" with a noisy error line
RAW="$WORK/raw.txt"
: > "$RAW"

peer() {  # $1 = N
  local log="$WORK/peer-$1.log" rc=0
  timeout "$RUN_TIMEOUT" "$GODOT" --path "$WORK/project" --fixed-fps 60 --arena-n="$1" > "$log" 2>&1 || rc=$?
  if [ "$rc" != 0 ] || ! grep -q '^ARENA N=' "$log" || grep -qE 'SCRIPT ERROR|ARENA_FAIL|^ERROR' "$log"; then
    echo "peer run N=$1 failed (exit $rc):" >&2
    tail -n 5 "$log" >&2
    return 1
  fi
  grep '^ARENA N=' "$log" | sed 's/^/peer /' >> "$RAW"
}

arena() {  # $1 = N, $2 = on|off, $3 = tag (default sleep-$2), rest = more options
  local n="$1" sleep="$2" tag="${3:-sleep-$2}"
  shift 3 || shift $#
  "$ARENA" --n "$n" --runs 1 --sleep "$sleep" --lines "$@" 2>&1 >/dev/null | grep '^ARENA N=' | sed "s/^/$tag /" >> "$RAW"
}

echo "peer: $("$GODOT" --version 2>/dev/null | tail -n 1 || true); $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for rep in $(seq 1 "$REPS"); do
  for n in $NS; do
    peer "$n"
    arena "$n" off
    arena "$n" on
    arena "$n" off floor --floor
    echo "rep $rep N=$n: $(grep " N=$n " "$RAW" | tail -n 4 | sed 's/.*\(ms_per_frame=[^ ]*\).*/\1/' | paste -sd' ' -)" >&2
  done
  for n in $BIG; do
    arena "$n" off
    arena "$n" on
    arena "$n" off floor --floor
  done
done

REF="$WORK/ref.txt"
# shellcheck disable=SC2086
timeout 600 python3 "$PROJECT/tools/ref_model.py" $NS > "$REF" 2>/dev/null || : > "$REF"

kv() { sed -n "s/.* $1=\([^ ]*\).*/\1/p"; }
med() { sort -g | awk '{a[NR]=$1} END {if (!NR) print ""; else if (NR%2) print a[(NR+1)/2]; else print (a[NR/2]+a[NR/2+1])/2}'; }
# An N that ran on the arena only has no peer lines: no match is no error there.
median_of() { { grep -E "^$1 ARENA N=$2 " "$RAW" || true; } | kv ms_per_frame | med; }
events_of() { { grep -E "^$1 ARENA N=$2 " "$RAW" || true; } | kv events | sort -u | paste -sd/ -; }

echo
echo "ms/frame, median of $REPS runs of 3000 frames at 1/60 s, interleaved; $(nproc) cores, load at the end $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| N | peer (Godot 3.2 headless) | Gatebreak | Gatebreak, body sleep off | ratio, sleep off | µs per enemy, sleep off | allocs > 1 s, sleep off | bare Box2D, sleep off | ratio, bare Box2D | trigger enters (peer / Gatebreak / bare Box2D / reference) |"
echo "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|"
STATUS=0
for n in $NS $BIG; do
  p="$(median_of peer "$n")"
  on="$(median_of sleep-on "$n")"
  off="$(median_of sleep-off "$n")"
  fl="$(median_of floor "$n")"
  allocs="$({ grep -E "^sleep-off ARENA N=$n " "$RAW" || true; } | kv steady_allocs | sort -g | tail -n 1)"
  ref="$(grep "^REF N=$n " "$REF" 2>/dev/null | kv events || true)"
  ev_peer="$(events_of peer "$n")"
  ev_gb="$(events_of 'sleep-o[nf]+' "$n")"
  ev_fl="$(events_of floor "$n")"
  if [ -n "$ref" ] && { [ "$ev_gb" != "$ref" ] || [ "$ev_fl" != "$ref" ]; }; then STATUS=1; fi
  awk -v n="$n" -v p="$p" -v on="$on" -v off="$off" -v fl="$fl" -v al="$allocs" \
      -v e="${ev_peer:--} / $ev_gb / $ev_fl / ${ref:--}" 'BEGIN {
    ratio = (p != "" && off > 0) ? sprintf("%.0f×", p / off) : "-";
    fratio = (p != "" && fl > 0) ? sprintf("%.0f×", p / fl) : "-";
    printf "| %d | %s | %.4f | %.4f | %s | %.3f | %s | %.4f | %s | %s |\n", n, (p == "" ? "-" : sprintf("%.3f", p)), on,
           off, ratio, 1000 * off / n, al, fl, fratio, e }'
done
exit "$STATUS"
