#!/usr/bin/env bash
# The browser build of the game.
#   web.sh           builds build-web/: index.html, pivra-lusko.js, .wasm and .data
#   web.sh --serve   builds, then serves build-web/ on 127.0.0.1 until stopped
#   web.sh --test    builds, then runs the headless-browser smoke test, the
#                    flight links' test (between the page and the desktop game)
#                    and the languages' test
#   web.sh --bench   builds, then measures size, start-up and frame rate
#   web.sh --check-replays
#                    builds, then plays every golden replay back under Node
#                    with the browser build's rules (--check-replay)
# Installs what is missing first, and builds the WebAssembly libraries once
# for every clone on the machine, into ~/.cache/pivra-lusko/web-deps/
# (tools/web-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
mode="${1:-build}"
case "$mode" in
  build|--serve|--test|--bench|--check-replays) ;;
  *) echo "usage: $0 [--serve|--test|--bench|--check-replays]" >&2; exit 2 ;;
esac
port="${PIVRA_WEB_PORT:-8640}"

bash tools/install-packages.sh web
# Debian's emcc runs node scripts that need Debian's node modules (acorn).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs="$(nproc)"

web_prefix="$(bash tools/web-deps.sh)"

# The images, faces and sounds are made by the host asset tools, the
# catalogues and the page's translated texts by the host build. An existing
# host build is used as it is configured; a new one is the play preset's,
# whose flags the test command's normal build shares, so neither rebuilds
# the other.
echo "== Host build: the game's images, sounds and catalogues, the page's texts"
# Configured again every time: a build/ made before a target was added
# would not know it.
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset play >/dev/null
else
  cmake build >/dev/null
fi
# The tests also take the desktop game, to make and check flight links.
host_targets=(game-assets game-sounds catalogues page-texts-json)
[ "$mode" = --test ] && host_targets+=(pivra-lusko)
cmake --build build -j"$jobs" --target "${host_targets[@]}" >/dev/null

echo "== Browser build: build-web/"
web_options=(-DCMAKE_BUILD_TYPE=MinSizeRel -DPIVRA_BUILD_TESTS=OFF
             -DCMAKE_PREFIX_PATH="$web_prefix" -DCMAKE_FIND_ROOT_PATH="$web_prefix"
             -DPIVRA_WEB_ASSETS_DIR="$root/build/images")
web_options+=(-DPIVRA_WEB_SOUNDS_DIR="$root/build/sounds" -DPIVRA_WEB_ICONS_DIR="$root/build/icons")
web_options+=(-DPIVRA_WEB_LOCALE_DIR="$root/build/locale" -DPIVRA_WEB_PAGE_TEXTS="$root/build/page-texts.json")
# A build made with another prefix of libraries keeps their old paths in its
# cache (the libraries found once are not looked for again): it is
# configured afresh.
if [ -f build-web/CMakeCache.txt ] &&
   grep -o "web-deps/[0-9a-f]\{16\}" build-web/CMakeCache.txt | grep -vqx "web-deps/${web_prefix##*/}"; then
  rm build-web/CMakeCache.txt
fi
emcmake cmake -S . -B build-web "${web_options[@]}" >/dev/null
cmake --build build-web -j"$jobs"

# What a player downloads: the service worker and every file it keeps, each
# as built and gzipped at level 9 as a server sends it (zlib, as the browser
# benchmark counts).
(cd build-web && node -e '
  const { readFileSync } = require("fs");
  const { gzipSync } = require("zlib");
  const worker = readFileSync("service-worker.js", "utf8");
  const files = ["service-worker.js", ...JSON.parse(/const cachedFiles = (\[[^\]]*\]);/.exec(worker)[1])];
  let total = 0;
  console.log("       bytes    gzipped  file");
  for (const file of files) {
    const bytes = readFileSync(file);
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    total += gzipped;
    console.log(`${String(bytes.length).padStart(12)} ${String(gzipped).padStart(10)}  ${file}`);
  }
  console.log(`${"".padStart(12)} ${String(total).padStart(10)}  all gzipped (${(total / 1024).toFixed(0)} KiB)`);
')

case "$mode" in
  --serve)
    echo "Serving build-web/ at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
    ;;
  --test)
    # Each test keeps a watchdog of its own; this one also covers a
    # browser or server that would not let it end.
    failed=0
    PIVRA_DESKTOP_GAME=build/pivra-lusko timeout --kill-after=10 900 node tests/web/smoke.mjs build-web || failed=1
    timeout --kill-after=10 900 node tests/web/flight_links.mjs build-web build/pivra-lusko || failed=1
    timeout --kill-after=10 600 node tests/web/languages.mjs build-web || failed=1
    exit "$failed"
    ;;
  --bench)
    exec node tests/web/bench.mjs build-web
    ;;
  --check-replays)
    failed=0
    for replay in tests/data/replays/*.replay; do
      node build-web/pivra-lusko-node.js --check-replay "$replay" || failed=1
    done
    exit "$failed"
    ;;
esac
