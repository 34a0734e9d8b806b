#!/usr/bin/env bash
# Runs the real-window tests under a virtual X server.
#   tests/window/run_window_tests.sh path/to/gatebreak_tests [gtest args...]
set -euo pipefail
BIN="$1"
shift
export GB_WINDOW_TESTS=1
FILTER='--gtest_filter=Window*:-WindowFight.*'
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$BIN" "$FILTER" "$@"
elif [ -n "${DISPLAY:-}" ]; then
  exec "$BIN" "$FILTER" "$@"
else
  echo "window tests need xvfb-run (Debian package xvfb) or a DISPLAY" >&2
  exit 1
fi
