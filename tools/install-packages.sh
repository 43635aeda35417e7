#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
#   install-packages.sh play   what building and playing needs
#   install-packages.sh test   that, plus what the tests need
#   install-packages.sh board  what building the daily board's server needs
#   install-packages.sh bench  that, plus what the benchmarks need
#   install-packages.sh web    that of play, plus the WebAssembly toolchain and
#                              the headless browser of the web build (tools/web.sh)
set -euo pipefail

play_packages=(cmake g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-comfortaa
               fonts-roboto-unhinted fonts-noto-core fonts-noto-cjk fonttools gettext libvorbis-dev zlib1g-dev)
test_packages=(ccache ninja-build googletest libgtest-dev xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev
               clang-format-14 desktop-file-utils shared-mime-info libglib2.0-bin dpkg-dev libx11-dev
               libxext-dev openbox lintian appstream man-db groff-base)
# The daily board (src/board): Debian's own HTTP, JSON, SQLite, PostgreSQL,
# OpenSSL and ICU libraries, and PostgreSQL itself for its tests.
board_packages=(cmake g++ pkg-config zlib1g-dev libboost-dev nlohmann-json3-dev libsqlite3-dev libpqxx-dev
                libssl-dev libicu-dev)
bench_packages=(libbenchmark-dev xvfb)
web_packages=(emscripten chromium dpkg-dev python3 ca-certificates fonttools)

wanted=("${play_packages[@]}")
case "${1:-play}" in
  play) ;;
  test) wanted+=("${test_packages[@]}" "${board_packages[@]}" postgresql-15) ;;
  board) wanted=("${board_packages[@]}") ;;
  bench) wanted+=("${test_packages[@]}" "${board_packages[@]}" postgresql-15 "${bench_packages[@]}") ;;
  web) wanted+=("${web_packages[@]}") ;;
  *) echo "usage: $0 play|test|board|bench|web" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing missing packages: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
