#!/usr/bin/env bash
# How long the game window takes to show its first frame, under a virtual X server (Xvfb:
# software drawing, no GPU, the sound card SDL's silent "dummy" one, which still mixes).
#
#   scripts/window-first-frame.sh [--program build/app/granja] [--runs 10]
#
# A farm is prepared headless in a scratch folder (the day's reward claimed, the first steps
# skipped, a carrot planted: an existing save that opens on the farm), then the real window is
# started on it --runs times at 1280x720. Each run is timed from just before the program starts
# to its log line "[info] first frame shown", then the window is asked to close. Printed: every
# run, and the median, in milliseconds.
set -euo pipefail

program=build/app/granja
runs=10
while [[ $# -gt 0 ]]; do
  case "$1" in
    --program) program=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "usage: $0 [--program FILE] [--runs N]" >&2; exit 2 ;;
  esac
done
# shellcheck source=window-run-common.sh
source "$(dirname "$0")/window-run-common.sh"

date=2027-01-04
printf 'frames 3\npress BotonRacha1\npress BotonCerrarRacha\nframes 1\npress BotonSaltarPrimerosPasos\nframes 2\ntap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\npress BotonZanahoria\npress BotonConfirmarPlantar\nframes 2\nquit\n' \
  > "$work/prepare.txt"
prepare_save
start_xvfb

times=()
for run in $(seq "$runs"); do
  rm -f "$work/shown" "$work/err"
  mkfifo "$work/err"
  # The reader notes the moment the line arrives, then keeps draining the game's log.
  { while IFS= read -r line; do
      [[ $line == *"first frame shown"* ]] && date +%s%N > "$work/shown"
    done; } < "$work/err" &
  reader_pid=$!
  start=$(date +%s%N)
  DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$program" --data-dir "$work/data" --date "$date" --size 1280x720 2> "$work/err" &
  game_pid=$!
  until [[ -s "$work/shown" ]]; do
    kill -0 "$game_pid" 2>/dev/null || { echo "run $run: the window ended before its first frame" >&2; exit 1; }
    sleep 0.01
  done
  kill "$game_pid"
  wait "$game_pid" || true
  game_pid=
  wait "$reader_pid" || true
  ms=$(( ($(cat "$work/shown") - start) / 1000000 ))
  echo "run $run: first frame after $ms ms"
  times+=("$ms")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END {
  m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
  printf "window first frame: median %d ms of %d runs (min %d, max %d)\n", m, NR, t[1], t[NR] }'
