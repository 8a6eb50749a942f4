#!/usr/bin/env bash
# Builds and runs every benchmark binary; each prints its own figures. A benchmark that could
# not run fails the whole run: a binary that exits non-zero (a thrown exception, a crash) or a
# case that reported an error (state.SkipWithError, e.g. a set-up that found the scene wrong).
# The failures are listed at the end.
set -uo pipefail
build=${1:-build}
shopt -s nullglob
found=0
failed=()
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for b in "$build"/bench/bench_*; do
  [[ -x "$b" ]] || continue
  found=1
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_counters_tabular=true --benchmark_out="$results/$name.json" --benchmark_out_format=json
  status=$?
  if [[ $status -ne 0 ]]; then
    failed+=("$name: exit status $status")
  elif grep -q '"error_occurred": true' "$results/$name.json" 2>/dev/null; then
    failed+=("$name: $(grep -c '"error_occurred": true' "$results/$name.json") case(s) reported an error (see ERROR OCCURRED above)")
  fi
done
[[ $found -eq 1 ]] || { echo "no benchmarks built in $build/bench" >&2; exit 1; }
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "benchmarks that did not run:" >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
