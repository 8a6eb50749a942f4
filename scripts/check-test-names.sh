#!/usr/bin/env bash
# Checks that every case of a parameterised suite has a readable name and a printable value, so
# `ctest -N` lists the same names at every build and a failure says which row it was:
#   - a name that ends in a bare index (Suite/Test/3) means the suite has no name generator;
#   - "N-byte object <...>" means the row's type has no PrintTo (and differs at every build).
# Usage: scripts/check-test-names.sh TEST_BINARY...   (run by ctest as CodeShape.TestNames)
set -uo pipefail

failures=0
for binary in "$@"; do
  if ! listing=$("$binary" --gtest_list_tests 2>&1); then
    echo "$binary: could not list its tests" >&2
    echo "$listing" >&2
    failures=$((failures + 1))
    continue
  fi
  suite=""
  while IFS= read -r line; do
    if [[ "$line" != " "* ]]; then
      suite=${line%%.*}
      continue
    fi
    name=${line#  }
    name=${name%%  #*}
    if [[ "$name" =~ /[0-9]+$ ]]; then
      echo "$(basename "$binary"): $suite.$name: a bare index; give INSTANTIATE_TEST_SUITE_P a name generator (tests/support/CaseNames.h)"
      failures=$((failures + 1))
    fi
    if [[ "$line" == *"-byte object <"* ]]; then
      echo "$(basename "$binary"): $suite.$name: its value prints as bytes; give its type a PrintTo"
      failures=$((failures + 1))
    fi
  done <<<"$listing"
done

if ((failures > 0)); then
  echo "$failures test name(s) are not readable" >&2
  exit 1
fi
echo "test names: every parameterised case has a name and a printable value"
