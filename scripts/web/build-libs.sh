#!/usr/bin/env bash
# Builds the C and C++ libraries the browser build links (SDL2, SDL2_image with libpng and zlib,
# SDL2_ttf with FreeType, SDL2_mixer for WAV, SQLite, fmt, GoogleTest, nlohmann-json) for WebAssembly, from
# Debian's own source packages, once, into a cache folder outside the source tree. Nothing else is
# downloaded: Emscripten's own library ports are never used.
#
#   scripts/web/build-libs.sh            prints the prefix (include/, lib/) on its last line
#   GRANJA_WEB_CACHE=DIR                 cache folder (default ${XDG_CACHE_HOME:-~/.cache}/granja-web)
#   JOBS=N                               parallel compile jobs (default: every core)
#
# Each library is built into the prefix and marked done with a stamp; a later run only prints
# the prefix. Change RECIPE when a build step below changes, so that every cache rebuilds.
set -euo pipefail

RECIPE=1
CACHE="${GRANJA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/granja-web}"
PREFIX="$CACHE/libs-r$RECIPE"
SRC="$CACHE/src"
WORK="$CACHE/work-r$RECIPE"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
CFLAGS_WEB=(-O2)
CXXFLAGS_WEB=(-O2 -fexceptions -std=c++20)

# Debian source package, and the version to take (bookworm's own, so it unpacks the same on
# every machine).
declare -A PACKAGE=(
  [zlib]=zlib [libpng]=libpng1.6 [freetype]=freetype [sdl2]=libsdl2 [sdl2_image]=libsdl2-image
  [sdl2_ttf]=libsdl2-ttf [sdl2_mixer]=libsdl2-mixer [sqlite]=sqlite3 [fmt]=fmtlib [gtest]=googletest
  [json]=nlohmann-json3
)
ORDER=(zlib libpng freetype sdl2 sdl2_image sdl2_ttf sdl2_mixer sqlite fmt gtest json)

say() { echo "[web-libs] $*" >&2; }

done_stamp() { echo "$PREFIX/.done-$1"; }

all_done() {
  local lib
  for lib in "${ORDER[@]}"; do [[ -f "$(done_stamp "$lib")" ]] || return 1; done
  return 0
}

if all_done; then
  echo "$PREFIX"
  exit 0
fi

command -v emcc >/dev/null || { say "emcc is missing: run scripts/install-deps.sh --web"; exit 1; }
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$SRC" "$WORK"

# Unpacks one source package into $SRC (apt-get source needs a deb-src entry, which
# install-deps.sh --web adds) and prints its folder.
unpack() {
  local pkg=$1 dir
  dir=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  if [[ -z "$dir" ]]; then
    say "fetching the Debian source package $pkg"
    (cd "$SRC" && apt-get source -qq "$pkg/bookworm" >/dev/null 2>"$WORK/apt-$pkg.log") || {
      cat "$WORK/apt-$pkg.log" >&2
      say "apt-get source $pkg failed: is the deb-src entry there (scripts/install-deps.sh --web)?"
      exit 1
    }
    dir=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

# Compiles the given C sources in parallel into one static library.
compile_c_archive() {
  local name=$1 out="$WORK/obj-$1"; shift
  local -a flags=() files=()
  while [[ $# -gt 0 && "$1" != "--" ]]; do flags+=("$1"); shift; done
  shift
  files=("$@")
  rm -rf "$out"; mkdir -p "$out"
  printf '%s\n' "${files[@]}" | xargs -P "$JOBS" -I{} sh -c \
    'f="$1"; shift; o="$0/$(echo "$f" | tr / _).o"; exec "$@" -c "$f" -o "$o"' "$out" {} \
    emcc "${CFLAGS_WEB[@]}" "${flags[@]}"
  rm -f "$PREFIX/lib/lib$name.a"
  emar rcs "$PREFIX/lib/lib$name.a" "$out"/*.o
}

build_zlib() {
  local s; s=$(unpack zlib)
  local -a files=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
           inftrees trees uncompr zutil; do files+=("$s/$f.c"); done
  compile_c_archive z -I"$s" -DHAVE_UNISTD_H -- "${files[@]}"
  cp "$s/zlib.h" "$s/zconf.h" "$PREFIX/include/"
}

build_libpng() {
  local s; s=$(unpack libpng1.6)
  cp "$s/scripts/pnglibconf.h.prebuilt" "$s/pnglibconf.h"
  local -a files=()
  for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans \
           pngwio pngwrite pngwtran pngwutil; do files+=("$s/$f.c"); done
  compile_c_archive png16 -I"$s" -I"$PREFIX/include" -DPNG_ARM_NEON_OPT=0 -- "${files[@]}"
  cp "$s/png.h" "$s/pngconf.h" "$s/pnglibconf.h" "$PREFIX/include/"
}

cmake_build() {  # name source-dir cmake-args...
  local name=$1 s=$2; shift 2
  local b="$WORK/cmake-$name"
  rm -rf "$b"
  emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$WORK/$name-configure.log" 2>&1 || { tail -40 "$WORK/$name-configure.log" >&2; exit 1; }
  cmake --build "$b" -j "$JOBS" >"$WORK/$name-build.log" 2>&1 || { tail -40 "$WORK/$name-build.log" >&2; exit 1; }
  cmake --install "$b" >"$WORK/$name-install.log" 2>&1 || { tail -40 "$WORK/$name-install.log" >&2; exit 1; }
}

build_freetype() {
  local s; s=$(unpack freetype)
  # With our zlib: FreeType's own copy of it would clash with libz.a at link time.
  cmake_build freetype "$s" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include"
}

build_sdl2() {
  local s; s=$(unpack libsdl2)
  cmake_build sdl2 "$s" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
}

build_sdl2_image() {
  local s; s=$(unpack libsdl2-image)
  # Every loader file is compiled (each one refers to the others); only PNG and BMP are on.
  local -a files=()
  for f in "$s"/IMG*.c; do [[ "$f" == */IMG_WIC.c ]] || files+=("$f"); done
  compile_c_archive SDL2_image -I"$s" -I"$s/include" -I"$PREFIX/include" -I"$PREFIX/include/SDL2" \
    -DLOAD_PNG -DLOAD_BMP -- "${files[@]}"
  cp "$s/SDL_image.h" "$PREFIX/include/SDL2/" 2>/dev/null || cp "$s/include/SDL_image.h" "$PREFIX/include/SDL2/"
}

build_sdl2_ttf() {
  local s; s=$(unpack libsdl2-ttf)
  compile_c_archive SDL2_ttf -I"$s" -I"$PREFIX/include/freetype2" -I"$PREFIX/include/SDL2" \
    -I"$PREFIX/include" -- "$s/SDL_ttf.c"
  cp "$s/SDL_ttf.h" "$PREFIX/include/SDL2/"
}

build_sdl2_mixer() {
  local s; s=$(unpack libsdl2-mixer)
  compile_c_archive SDL2_mixer -I"$s/include" -I"$s/src" -I"$s/src/codecs" \
    -I"$PREFIX/include/SDL2" -I"$PREFIX/include" -DMUSIC_WAV -- \
    "$s/src/mixer.c" "$s/src/music.c" "$s/src/utils.c" "$s/src/effect_position.c" \
    "$s/src/effect_stereoreverse.c" "$s/src/effects_internal.c" "$s/src/codecs/load_aiff.c" \
    "$s/src/codecs/load_voc.c" "$s/src/codecs/music_wav.c" "$s/src/codecs/mp3utils.c"
  cp "$s/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
}

build_sqlite() {
  local s; s=$(unpack sqlite3)
  local b="$WORK/sqlite-host"
  # The single-file form is generated by host tools (a C compiler and tclsh), then compiled for
  # the browser. The browser has one thread: SQLite is built without mutexes.
  rm -rf "$b"; mkdir -p "$b"
  (cd "$b" && "$s/configure" >"$WORK/sqlite-configure.log" 2>&1 && make -j "$JOBS" sqlite3.c \
    >"$WORK/sqlite-amalgamation.log" 2>&1) || { tail -30 "$WORK/sqlite-amalgamation.log" >&2; exit 1; }
  compile_c_archive sqlite3 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_ENABLE_JSON1 -- "$b/sqlite3.c"
  cp "$b/sqlite3.h" "$PREFIX/include/"
}

compile_cxx_archive() {
  local name=$1 out="$WORK/obj-$1"; shift
  local -a flags=() files=()
  while [[ $# -gt 0 && "$1" != "--" ]]; do flags+=("$1"); shift; done
  shift
  files=("$@")
  rm -rf "$out"; mkdir -p "$out"
  printf '%s\n' "${files[@]}" | xargs -P "$JOBS" -I{} sh -c \
    'f="$1"; shift; o="$0/$(echo "$f" | tr / _).o"; exec "$@" -c "$f" -o "$o"' "$out" {} \
    em++ "${CXXFLAGS_WEB[@]}" "${flags[@]}"
  rm -f "$PREFIX/lib/lib$name.a"
  emar rcs "$PREFIX/lib/lib$name.a" "$out"/*.o
}

build_fmt() {
  local s; s=$(unpack fmtlib)
  compile_cxx_archive fmt -I"$s/include" -- "$s/src/format.cc"
  rm -rf "$PREFIX/include/fmt"; cp -r "$s/include/fmt" "$PREFIX/include/"
}

build_gtest() {
  local s; s=$(unpack googletest)
  compile_cxx_archive gtest -I"$s/googletest/include" -I"$s/googletest" -- \
    "$s/googletest/src/gtest-all.cc"
  compile_cxx_archive gmock -I"$s/googlemock/include" -I"$s/googlemock" \
    -I"$s/googletest/include" -- "$s/googlemock/src/gmock-all.cc"
  rm -rf "$PREFIX/include/gtest" "$PREFIX/include/gmock"
  cp -r "$s/googletest/include/gtest" "$s/googlemock/include/gmock" "$PREFIX/include/"
}

build_json() {  # header-only
  local s; s=$(unpack nlohmann-json3)
  rm -rf "$PREFIX/include/nlohmann"; cp -r "$s/single_include/nlohmann" "$PREFIX/include/"
}

start=$SECONDS
for lib in "${ORDER[@]}"; do
  stamp=$(done_stamp "$lib")
  [[ -f "$stamp" ]] && continue
  say "building $lib (${PACKAGE[$lib]})"
  "build_$lib"
  touch "$stamp"
done
say "libraries ready in $((SECONDS - start)) s: $PREFIX"
echo "$PREFIX"
