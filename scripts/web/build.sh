#!/usr/bin/env bash
# `make web`: the game as a web page in build-web/page (index.html, the game's .js/.wasm/.data,
# manifest and icons). Sources and libraries come from the cache folder, made once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export QUADRACE_WEB_CACHE="${QUADRACE_WEB_CACHE:-$HOME/.cache/quadrace-web}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${JOBS:-3}"
"$root/scripts/install-deps.sh" "$root/scripts/web/packages.txt"
"$root/scripts/web/fetch-sources.sh"
JOBS="$jobs" "$root/scripts/web/build-libs.sh"
out="$root/build-web"
emcmake cmake -S "$root/web" -B "$out" -DCMAKE_BUILD_TYPE=Release -DWEB_CACHE="$QUADRACE_WEB_CACHE" >"$out.configure.log" 2>&1 ||
    { cat "$out.configure.log"; exit 1; }
rm -f "$out.configure.log"
cmake --build "$out" -j "$jobs"
page="$out/page"
cp "$root/web/manifest.webmanifest" "$page/"
# The icons are drawn by the desktop build, offscreen.
for size in 192 512; do
    [ "$page/icon-$size.png" -nt "$root/build/quadrace" ] ||
        "$root/build/quadrace" --icon "$page/icon-$size.png" --size "${size}x${size}" >/dev/null
done
python3 "$root/scripts/web/finish-page.py" "$page"
echo "The page is in $page (make web-serve to play it)"
