#!/usr/bin/env bash
# The sanitizers' options for running the checked build (build-asan): source it, or run
# `scripts/sanitizer-env.sh COMMAND...`. Leak checks stay on.
#
# The GL driver (Mesa's swrast_dri.so) and libXtst are loaded and unloaded again while a window
# lives; LeakSanitizer then sees the driver's still-referenced allocations as leaks from an
# "<unknown module>", which no suppression can name. Preloading them keeps them resident, so
# what they hold stays reachable; what the system's graphics, X and sound libraries keep until
# exit is suppressed by scripts/lsan-suppressions.txt.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=${here}/lsan-suppressions.txt:print_suppressions=0"
resident=""
for lib in /usr/lib/*/dri/swrast_dri.so /lib/*/libXtst.so.6 /usr/lib/*/libXtst.so.6; do
  [[ -f "$lib" ]] && resident="${resident:+$resident:}$lib"
done
if [[ -n "$resident" ]]; then export LD_PRELOAD="${resident}${LD_PRELOAD:+:$LD_PRELOAD}"; fi
if [[ "${BASH_SOURCE[0]}" == "$0" && $# -gt 0 ]]; then exec "$@"; fi
