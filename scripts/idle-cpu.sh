#!/usr/bin/env bash
# The processor time the game window takes while nobody touches it, under a virtual X server
# (Xvfb: software drawing, no GPU, no sound card).
#
#   scripts/idle-cpu.sh [--program build/app/granja] [--seconds 20] [--growing] [--vsync]
#
# A farm is prepared headless in a scratch folder (the day's reward claimed, so the window opens
# on the farm itself, and the first steps skipped, whose pointer would bob all the time; with
# --growing a carrot is planted too), then the real window is opened on
# it at 1280x720 and left alone: after 3 s to settle, the program's user + system time is read
# from /proc/<pid>/stat over --seconds real seconds. Printed: processor seconds per real second
# (1.0 is one core kept busy). --vsync passes the program's --vsync (the display's rate instead
# of the 120 frames a second the farm asks for). The window's last log line, written as it
# closes, tells how many frames it ran and how many it drew.
set -euo pipefail

program=build/app/granja
seconds=20
growing=0
vsync=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --program) program=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --growing) growing=1; shift ;;
    --vsync) vsync=(--vsync); shift ;;
    *) echo "usage: $0 [--program FILE] [--seconds N] [--growing] [--vsync]" >&2; exit 2 ;;
  esac
done
# shellcheck source=window-run-common.sh
source "$(dirname "$0")/window-run-common.sh"

date=2026-06-01
script="frames 3
press BotonRacha1
press BotonCerrarRacha
frames 1
press BotonSaltarPrimerosPasos
frames 2
"
if [[ $growing == 1 ]]; then
  script+="tap-cell MapaParcelas -2 -2
frames 2
press BotonPlantar
press BotonZanahoria
press BotonConfirmarPlantar
frames 2
"
fi
script+="quit
"
printf '%s' "$script" > "$work/prepare.txt"
prepare_save
start_xvfb

DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  "$program" --data-dir "$work/data" --date "$date" --size 1280x720 "${vsync[@]}" 2> "$work/game.err" &
game_pid=$!
for _ in $(seq 600); do
  grep -q "first frame shown" "$work/game.err" && break
  kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.err" >&2; exit 1; }
  sleep 0.1
done
sleep 3

ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
start_ticks=$(ticks)
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(ticks)
end_time=$(date +%s.%N)

kill "$game_pid"
wait "$game_pid" || true
game_pid=
awk -v t0="$start_ticks" -v t1="$end_ticks" -v s0="$start_time" -v s1="$end_time" -v hz="$hz" \
  'BEGIN { printf "processor seconds per real second: %.3f\n", (t1 - t0) / hz / (s1 - s0) }'
grep -E "frames" "$work/game.err" | tail -1 || true
