#!/usr/bin/env bash
# make test-web: builds the browser build with its unit suites, runs the suites as wasm under
# node, then plays the page with a phone's screen in headless Chromium (tests/web/farm-page.test.mjs)
# and in Firefox and WebKit (tests/web/engines.test.mjs). Screenshots land in
# build/web-test/<engine>/, figures in build/web-test/. The page's recording is replayed with the
# desktop program, GRANJA_NATIVE (make test-web builds it; else build/app/granja).
set -euo pipefail
cd "$(dirname "$0")/../.."
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
export JOBS
start=$SECONDS
bash scripts/web/build.sh --tests
built=$SECONDS
(cd build/web-cmake && ctest --output-on-failure -j "$JOBS" --timeout 600)
(cd tests/web && npm ci --no-audit --no-fund --silent)
node --test tests/web/
echo "browser build and tests: $((built - start)) s to build, $((SECONDS - built)) s to test"
