#!/usr/bin/env bash
# Installs the built game into a fresh prefix as `make install` does, validates its desktop entry
# and metainfo, plays a script with the installed binary that needs the installed configuration
# (not the build's), and removes it all again as `make uninstall` does.
# Usage: install_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1 work=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$work/prefix
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$*"; exit 1; }

cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log"
app=org.quadrace.QuadRace
for f in bin/quadrace share/games/quadrace/quadrace.toml share/applications/$app.desktop \
         share/metainfo/$app.metainfo.xml share/man/man6/quadrace.6.gz share/doc/quadrace/copyright \
         share/doc/quadrace/changelog.gz; do
    [ -s "$prefix/$f" ] || fail "not installed: $f"
done
# The shipped configuration stays out of the player's data folder (share/quadrace).
[ ! -e "$prefix/share/quadrace" ] || fail "the install wrote into the data folder share/quadrace"
cmp -s "$source/LICENSE" "$prefix/share/doc/quadrace/copyright" || fail "the copyright file is not LICENSE"
file -b "$prefix/bin/quadrace" | grep -q ", stripped" || fail "the installed binary is not stripped"

# Every icon is a PNG of its own size.
for size in 16 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "icon ${size}x${size}: $(file -b "$icon" 2>&1)"
done

# The man page is --help: every option the game knows is in it.
man_text=$(zcat "$prefix/share/man/man6/quadrace.6.gz")
for option in $("$prefix/bin/quadrace" --help | grep -oE '^ +--[a-z-]+' | tr -d ' '); do
    grep -qF -- "${option//-/\\-}" <<<"$man_text" || fail "the man page lacks $option"
done

desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log"; exit 1; }
grep -qx "StartupWMClass=$app" "$prefix/share/applications/$app.desktop" || fail "no StartupWMClass=$app"

# Nothing of the checkout's or the build's folders is in the installed game (but for a sanitizer
# build, whose reports name the source files). A compiler may store a text in pieces of 16 bytes,
# so the first 16 are looked for.
if ! grep -q '^QUADRACE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    for dir in "$source" "$(cd "$build" && pwd)"; do
        ! grep -qaF "${dir:0:16}" "$prefix/bin/quadrace" || fail "the installed binary names $dir"
    done
fi

# The installed game must read its own configuration: give it a store page the checkout lacks.
config=$prefix/share/games/quadrace/quadrace.toml
sed -i 's|^store_page = .*|store_page = "https://example.com/installed/quad-race"|' "$config"
grep -q 'installed/quad-race' "$config" || fail "store_page key not found"
cat >"$work/store_page.qs" <<'SCRIPT'
set-int onlyone 2
load Menu
frame
press RateUs.RatingOpenButton
press RateUs.StoreButton
expect-url "https://example.com/installed/quad-race"
SCRIPT
(cd / && "$prefix/bin/quadrace" --script "$work/store_page.qs")

# Without it, the game names the file it lacks and reads no other.
mv "$config" "$config.away"
printf 'load Menu\nframe\n' >"$work/no_config.qs"
(cd / && "$prefix/bin/quadrace" --script "$work/no_config.qs") >"$work/no_config.log" 2>&1 ||
    { cat "$work/no_config.log"; exit 1; }
grep -qF "$config" "$work/no_config.log" || { cat "$work/no_config.log"; fail "the missing file is not named"; }
mv "$config.away" "$config"

"$source/scripts/uninstall.sh" "$build" "$prefix" >"$work/uninstall.log"
left=$(find "$prefix" -type f)
[ -z "$left" ] || fail "make uninstall left: $left"
