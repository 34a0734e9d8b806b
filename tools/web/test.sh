#!/usr/bin/env bash
# The browser test as a CTest test: brings the web build up to date and plays
# it in headless chromium (tools/web/browser_test.mjs). ./test makes the web
# build first; without one (a plain ctest in a fresh folder) the test is
# skipped with exit code 77.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tools/web/build.sh"
if [ ! -f "$GB_WEB_BUILD/build.ninja" ]; then
  echo "web: no web build in $GB_WEB_BUILD (./test or ./web makes it); skipping the browser test"
  exit 77
fi
gb_web_build
exec node "$ROOT/tools/web/browser_test.mjs" "$GB_WEB_BUILD" "$GB_WEB_BUILD/browser-test"
