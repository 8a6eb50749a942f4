#!/usr/bin/env bash
# Builds and runs every benchmark binary; each prints its own figures.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
found=0
for b in "$build"/bench/bench_*; do
  [[ -x "$b" ]] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
[[ $found -eq 1 ]] || { echo "no benchmarks built in $build/bench" >&2; exit 1; }
