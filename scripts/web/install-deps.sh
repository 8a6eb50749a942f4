#!/usr/bin/env bash
# What the browser build and its test need on Debian 12 besides the desktop build's packages:
# Emscripten, the three engines the page is played in (Chromium; Firefox ESR, which speaks
# WebDriver BiDi itself; WebKitGTK's MiniBrowser and its WebKitWebDriver, drawn on a virtual X
# display), the tools that unpack and prepare Debian source packages (dpkg-dev; tclsh for
# SQLite's single-file source), and a deb-src entry for bookworm so that
# scripts/web/build-libs.sh can fetch the libraries' sources with apt-get source.
# As root it installs what is missing; otherwise it prints the commands and stops.
set -euo pipefail

packages=(emscripten chromium firefox-esr webkit2gtk-driver xvfb dpkg-dev tcl nodejs npm)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    # A node and npm installed outside Debian's packages do as well.
    if [[ $p == nodejs && -x "$(command -v node)" ]] || [[ $p == npm && -x "$(command -v npm)" ]]; then
      continue
    fi
    missing+=("$p")
  fi
done

source_list=/etc/apt/sources.list.d/granja-web-src.sources
have_sources() {
  grep -rqs '^\(deb-src\|Types:.*deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}

if [[ ${#missing[@]} -eq 0 ]] && have_sources; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "The browser build needs: ${missing[*]:-} and Debian's bookworm sources (deb-src)." >&2
  have_sources || echo "  add a deb-src line for bookworm main to /etc/apt/sources.list.d/, then" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]:-}" >&2
  exit 1
fi

if ! have_sources; then
  echo "Adding Debian's bookworm sources ($source_list)"
  cat >"$source_list" <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
