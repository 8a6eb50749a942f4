#!/usr/bin/env bash
# Opens the game window. On a machine without a display it starts a virtual one.
set -euo pipefail
build=${1:-build}
bin="$build/app/granja"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found; running under Xvfb (install a desktop to see the window)." >&2
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$bin"
fi
exec "$bin"
