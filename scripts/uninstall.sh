#!/usr/bin/env bash
# Removes what `make install PREFIX=...` put under PREFIX: the same install is laid out in a
# scratch folder first, and each file it holds is removed from PREFIX, then the game's own folders.
# Usage: uninstall.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1 prefix=$(realpath -m "$2")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$stage$prefix" && find . -type f -printf '%P\n') | while read -r f; do
    [ -e "$prefix/$f" ] && rm -v "$prefix/$f"
done
# Only the folders that are the game's alone; the player's saves in the data folder stay.
for d in share/games/quadrace share/doc/quadrace; do
    [ -d "$prefix/$d" ] && rmdir --ignore-fail-on-non-empty "$prefix/$d"
done
exit 0
