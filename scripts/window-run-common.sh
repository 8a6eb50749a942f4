# Shared by the scripts that time the real window under Xvfb (idle-cpu.sh, window-first-frame.sh):
# the checks before a run and a scratch folder that is cleaned up, with the virtual display and
# the game, when the script ends. Source it after setting `program`; it sets `work`, and the
# script sets `xvfb_pid` and `game_pid` as it starts them.
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/install-deps.sh --with-xvfb)" >&2; exit 1; }
[[ -x "$program" ]] || { echo "no program at $program (build it first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
