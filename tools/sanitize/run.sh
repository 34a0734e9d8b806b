#!/usr/bin/env bash
# Runs a command from a sanitizer build (-DGB_SANITIZE=ON) with the options we
# use: leaks checked, undefined behaviour fatal with a stack, third-party
# at-exit leaks suppressed.
#   tools/sanitize/run.sh build-asan/gatebreak_tests
#   tools/sanitize/run.sh build-asan/gatebreak --sandbox --hero Titan --autoplay --headless
#   tools/sanitize/run.sh --window build-asan/gatebreak_tests
#
# --window runs the real-window tests under Xvfb. SDL unloads the GL driver
# when its last window closes, and the driver's long-lived allocations are
# then reported from an "<unknown module>" that no suppression can name.
# Preloading the driver (after the sanitizer runtime, which must come first)
# keeps it mapped, so only real leaks are reported. Xvfb itself is left out.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$HERE/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

if [ "${1:-}" != "--window" ]; then
  exec "$@"
fi
shift
BIN="$1"
shift
runtime="$(ldd "$BIN" | awk '/libasan\.so/ {print $3; exit}')"
preload="$runtime"
for lib in /usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0 /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so; do
  [ -e "$lib" ] && preload="$preload $lib"
done
export GB_WINDOW_TESTS=1
# With no session bus named, SDL's D-Bus start-up forks to launch one and the
# child allocates before it execs: with another thread inside the sanitizer's
# allocator at that moment, the child waits on that lock forever (seen as a
# window test that hangs with nothing logged). No bus is needed here.
export DBUS_SESSION_BUS_ADDRESS="disabled:"
exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" \
  env LD_PRELOAD="$preload" "$BIN" '--gtest_filter=Window*' "$@"
