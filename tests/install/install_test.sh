#!/usr/bin/env bash
# Installs the built game into a fresh prefix, validates its desktop entry and metainfo, and plays a
# script with the installed binary that needs the installed configuration (not the checkout's).
# Usage: install_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1 work=$2
prefix=$work/prefix
rm -rf "$work" && mkdir -p "$work"

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
app=org.quadrace.QuadRace
for f in bin/quadrace share/quadrace/quadrace.toml share/applications/$app.desktop \
         share/metainfo/$app.metainfo.xml share/icons/hicolor/256x256/apps/$app.png; do
    [ -s "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
file_type=$(head -c 8 "$prefix/share/icons/hicolor/256x256/apps/$app.png" | od -An -c | tr -d ' ')
[ "$file_type" = "211PNG\r\n032\n" ] || { echo "the icon is not a PNG: $file_type"; exit 1; }

desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log"; exit 1; }

# The installed game must read its own configuration: give it a store page the checkout lacks.
sed -i 's|^store_page = .*|store_page = "https://example.com/installed/quad-race"|' "$prefix/share/quadrace/quadrace.toml"
grep -q 'installed/quad-race' "$prefix/share/quadrace/quadrace.toml" || { echo "store_page key not found"; exit 1; }
cat >"$work/store_page.qs" <<'SCRIPT'
set-int onlyone 2
load Menu
frame
press RateUs.RatingOpenButton
press RateUs.StoreButton
expect-url "https://example.com/installed/quad-race"
SCRIPT
"$prefix/bin/quadrace" --script "$work/store_page.qs"
