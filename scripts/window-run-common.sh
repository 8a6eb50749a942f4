# Shared by the scripts that time the real window under Xvfb (idle-cpu.sh, window-first-frame.sh):
# the checks before a run and a scratch folder that is cleaned up, with the virtual display and
# the game, when the script ends. Source it after setting `program`; it sets `work`, and the
# script sets `game_pid` as it starts the game; prepare_save and start_xvfb below do the rest.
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

# Plays the headless script in "$work/prepare.txt" on a new save in "$work/data" (on `date`),
# so the window opens an existing farm.
prepare_save() {
  "$program" --headless --script "$work/prepare.txt" --data-dir "$work/data" --date "$date" \
    --size 1280x720 > "$work/prepare.out" 2>&1 || { cat "$work/prepare.out" >&2; exit 1; }
}

# Starts the virtual display and sets `display` to its number; Xvfb picks a free one and
# writes it on descriptor 3.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
  done
  display=$(tr -d '\n' < "$work/display")
}
