#!/usr/bin/env bash
# The sanitizers' options for running the checked build (build-asan): source it, or run
# `scripts/sanitizer-env.sh COMMAND...`. Leak checks stay on; only the system graphics, X and
# sound libraries' own allocations are suppressed (scripts/lsan-suppressions.txt).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=${here}/lsan-suppressions.txt:print_suppressions=0"
if [[ "${BASH_SOURCE[0]}" == "$0" && $# -gt 0 ]]; then exec "$@"; fi
