#!/usr/bin/env bash
# make web: the libraries (once, into the cache), then the game for the browser into build/web.
#   scripts/web/build.sh [--tests]    --tests also builds the unit suites that run under node
set -euo pipefail
cd "$(dirname "$0")/../.."
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
export JOBS
# Emscripten's JavaScript tools load Debian's node modules (acorn), which this node may not search.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
mkdir -p build
libs=$(scripts/web/build-libs.sh | tail -n1)
tests=OFF
[[ "${1:-}" == "--tests" ]] && tests=ON
# The suites are always configured (so the test list never goes stale); built with --tests.
werror=()
[[ "${CI:-}" == "true" || -n "${GRANJA_WERROR:-}" ]] && werror=(-DGRANJA_WERROR=ON)
emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DGRANJA_WEB_LIBS="$libs" \
  -DGRANJA_BUILD_TESTS=ON -DGRANJA_WEB_OUT="$PWD/build/web" "${werror[@]}" >build/web-cmake.log 2>&1 \
  || { cat build/web-cmake.log >&2; exit 1; }
if [[ $tests == ON ]]; then
  cmake --build build/web-cmake -j "$JOBS"
else
  cmake --build build/web-cmake -j "$JOBS" --target granja granja_page
fi
echo "The game's page is in build/web (make serve-web serves it)."
