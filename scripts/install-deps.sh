#!/usr/bin/env bash
# Installs the Debian packages Granja needs to build, test and play.
# As root it runs apt-get itself; otherwise it prints the exact command and stops.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsqlite3-dev sqlite3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  # the checked build of `make test` (ASan + UBSan) and the libFuzzer targets
  clang libclang-rt-14-dev
  # the style check of `make test` (CodeShape.Style): clang-format and git-clang-format
  clang-format
)
# The window test and `make play` under a display-less machine need a virtual X server; the
# window test clicks through it with the XTest extension (libXtst, loaded at run time).
if [[ "${1:-}" == "--with-xvfb" ]]; then
  packages+=(xvfb xauth libxtst-dev)
fi

# The browser build (make web, make test-web) needs more: its own script installs it.
if [[ " $* " == *" --web "* ]]; then
  bash "$(dirname "$0")/web/install-deps.sh"
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "Granja needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
