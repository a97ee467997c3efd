#!/usr/bin/env bash
# Judges the Debian package as Debian does: lintian with no error and no warning, the desktop
# entry's and metainfo's validators, each icon drawn at its size, and no path of the build in it.
# Usage: check-package.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "lintian $(basename "$deb"):"
lintian --fail-on error,warning "$deb"

dpkg-deb -x "$deb" "$work/root"
app=org.quadrace.QuadRace
desktop-file-validate "$work/root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/$app.metainfo.xml"

for size in 16 32 48 64 128 256 512; do
    icon=$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$app.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
        { echo "icon ${size}x${size}: $(file -b "$icon")"; exit 1; }
done

# The packager's folders are not in the game, so it cannot read them once installed elsewhere. A
# compiler may store a text in pieces of 16 bytes, so the first 16 are looked for.
if grep -qaF "${root:0:16}" "$work/root/usr/games/quadrace"; then
    echo "the packaged game names the build's folder $root"
    exit 1
fi
echo "package checks passed: $(basename "$deb")"
