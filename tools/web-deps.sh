#!/usr/bin/env bash
# Builds the libraries of the browser build as static WebAssembly libraries,
# from Debian's source packages, for size (MinSizeRel: the phone downloads
# every byte):
#   SDL2 2.26.5 (without the subsystems and drivers the game does not use),
#   FreeType 2.12.1 (TrueType and CFF only: cmake/web/freetype_modules.h; no
#   PNG, bzip2, Brotli or HarfBuzz; the zlib below in place of its own copy),
#   HarfBuzz 6.0.0 (on that FreeType, shaping alone: HB_TINY),
#   SDL2_ttf 2.20.1 (on both, shaping Arabic right to left with HarfBuzz),
#   SDL2_mixer 2.6.2 (WAV, and Ogg Vorbis
#   through its built-in stb_vorbis decoder: no libogg or libvorbis to build),
#   zlib 1.2.13 (the flight links: raw deflate; the library alone).
# Called by tools/web.sh. They take minutes to build, so they are kept outside
# the checkout, in ${XDG_CACHE_HOME:-~/.cache}/pivra-lusko/web-deps/, one
# prefix per key: a hash of this script, the SDL2 initial cache, the FreeType
# modules and the Emscripten version. Every clone on the machine shares them;
# a prefix with this key is built once and never rebuilt. Prints the prefix's
# path on standard output, and what it does on standard error.
# Needs emscripten, dpkg-dev and NODE_PATH=/usr/share/nodejs (web.sh sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
sdl_cache="$root/cmake/web/sdl2-initial-cache.cmake"
freetype_modules="$root/cmake/web/freetype_modules.h"
jobs="$(nproc)"
exec 3>&1 1>&2  # the prefix's path alone goes to standard output

cache_home="${XDG_CACHE_HOME:-}"
[ "${cache_home:0:1}" = / ] || cache_home="$HOME/.cache"
deps="$cache_home/pivra-lusko/web-deps"
key="$( (cat "$0" "$sdl_cache" "$freetype_modules"; emcc --version | sed -n 1p) |
        sha256sum | cut -c1-16)"
prefix="$deps/$key"
mkdir -p "$deps"

# A prefix counts once its last library is in (.complete); one left half
# built by a run that stopped is built again.
if [ -f "$prefix/.complete" ]; then
  echo "== Web libraries: up to date in $prefix"
  echo "$prefix" >&3
  exit 0
fi
# Two clones building at once take turns; the second finds the first's.
exec 4>"$deps/.lock"
flock 4
if [ -f "$prefix/.complete" ]; then
  echo "== Web libraries: built meanwhile in $prefix"
  echo "$prefix" >&3
  exit 0
fi

# Debian source package and the upstream version wanted; a third field pins
# Debian's version, where the newest one is not on the mirror (zlib's
# security update is listed for bookworm but its files are not served).
packages=(
  "libsdl2 2.26.5"
  "freetype 2.12.1"
  "harfbuzz 6.0.0"
  "libsdl2-ttf 2.20.1"
  "libsdl2-mixer 2.6.2"
  "zlib 1.2.13 1:1.2.13.dfsg-1"
)

# apt-get source needs a deb-src line. This one lives in the cache folder and
# is handed to apt through options; the machine's apt setup is not touched.
apt_dir="$deps/apt"
mkdir -p "$apt_dir/lists/partial" "$deps/src"
signed="signed-by=/usr/share/keyrings/debian-archive-keyring.gpg"
cat >"$apt_dir/sources.list" <<EOF
deb-src [$signed] http://deb.debian.org/debian bookworm main
deb-src [$signed] http://deb.debian.org/debian bookworm-updates main
deb-src [$signed] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists"
  -o Dir::Cache::pkgcache=
  -o Dir::Cache::srcpkgcache=
)

# Prints the unpacked source folder of a package, fetching it when missing.
source_dir() {
  local package="$1" upstream="$2" pinned="${3:-}" found
  found="$(find "$deps/src" -maxdepth 1 -type d -name "$package-$upstream*" -print -quit)"
  if [ -z "$found" ]; then
    if [ ! -f "$apt_dir/lists/.updated" ]; then
      apt-get "${apt_options[@]}" update >&2
      touch "$apt_dir/lists/.updated"
    fi
    local version="$pinned"
    if [ -z "$version" ]; then
      version="$(apt-cache "${apt_options[@]}" showsrc "$package" |
                 sed -n 's/^Version: //p' | sort -V | tail -1)"
    fi
    # An epoch ("1:") comes before the upstream version and is not part of
    # the folder's name; Debian's repacks add "+dfsg" or ".dfsg".
    case "${version#*:}" in
      "$upstream"+*|"$upstream"-*|"$upstream".dfsg*) ;;
      *) echo "Debian's $package is at $version, not $upstream: update tools/web-deps.sh" >&2
         return 1 ;;
    esac
    (cd "$deps/src" && apt-get "${apt_options[@]}" source --only-source "$package=$version" >&2)
    found="$(find "$deps/src" -maxdepth 1 -type d -name "$package-$upstream*" -print -quit)"
    if [ -z "$found" ]; then
      echo "Could not fetch Debian's $package $version" >&2
      return 1
    fi
  fi
  echo "$found"
}

build="$deps/build-$key"
# The same sources built in another key's folder hit ccache's copies.
export CCACHE_BASEDIR="$deps"

# Configures, builds and installs one CMake project into the prefix.
build_one() {
  local name="$1" source="$2"
  shift 2
  echo "== Web libraries: $name"
  local log="$build/$name.log"
  emcmake cmake -S "$source" -B "$build/$name" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$log"
  cmake --build "$build/$name" -j"$jobs" >>"$log"
  cmake --install "$build/$name" >>"$log"
}

declare -A src
for entry in "${packages[@]}"; do
  read -r package upstream pinned <<<"$entry"
  src[$package]="$(source_dir "$package" "$upstream" "$pinned")"
done

rm -rf "$prefix" "$build"
mkdir -p "$prefix" "$build"

# SDL2's configure links a test program through emcc for each of its
# hundreds of checks; their results, recorded once, are in the initial cache.
# No threads: the browser build runs without SharedArrayBuffer.
build_one sdl2 "${src[libsdl2]}" -C "$sdl_cache" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
  -DSDL_HIDAPI=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF

# zlib is built as Debian builds it, with its own configure script: its
# CMake project also makes a shared library from win32/zlib1.rc, which
# Debian's repack leaves out. --static: the library alone, no programs.
# Before FreeType, which takes it in place of a copy of its own: both would
# define zlib's functions in the game's link.
echo "== Web libraries: zlib"
mkdir -p "$build/zlib"
(cd "$build/zlib" && CFLAGS="-Os" emconfigure "${src[zlib]}/configure" --static --prefix="$prefix" &&
   emmake make -j"$jobs" libz.a && emmake make install) >"$build/zlib.log"

build_one freetype "${src[freetype]}" \
  -DCMAKE_C_FLAGS="-I$(dirname "$freetype_modules") -DFT_CONFIG_MODULES_H=\"<$(basename "$freetype_modules")>\"" \
  -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# HarfBuzz shapes the texts SDL2_ttf draws; FreeType needs none of it, so
# the two are built one after the other, HarfBuzz on FreeType. HB_TINY keeps
# the OpenType shaper and leaves out what a game drawing its own texts never
# asks for (AAT and legacy fonts, variations, colour, drawing, threads: the
# browser build has none), a ninth of the .wasm gzipped.
build_one harfbuzz "${src[harfbuzz]}" \
  -DCMAKE_CXX_FLAGS="-DHB_TINY" -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON \
  -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF

build_one sdl2-ttf "${src[libsdl2-ttf]}" \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF

build_one sdl2-mixer "${src[libsdl2-mixer]}" \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

rm -rf "$build"
touch "$prefix/.complete"
echo "== Web libraries: built into $prefix"
echo "$prefix" >&3
