#!/usr/bin/env bash
# Fetches the Debian source packages the browser build compiles, once, into the cache folder
# ($QUADRACE_WEB_CACHE, by default ~/.cache/quadrace-web). The deb-src entries are made from this
# machine's own apt sources in a private apt folder, so the system's apt set-up stays untouched.
set -euo pipefail
cache="${QUADRACE_WEB_CACHE:-$HOME/.cache/quadrace-web}"
src="$cache/src"
# Debian source package, and the folder it unpacks to (a glob).
packages=(libsdl2 bullet imgui sqlite3 godot zlib)
mkdir -p "$src"

unpacked() { compgen -G "$src/$1-[0-9]*/" >/dev/null; }

missing=()
for p in "${packages[@]}"; do unpacked "$p" || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0

apt="$cache/apt"
mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/archives/partial"
# deb822 files: every "Types: deb" stanza also as deb-src; one-line files: a deb-src copy of each deb line.
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
    sed -E 's/^Types:.*\<deb\>.*/Types: deb-src/' "$f" > "$apt/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^deb (.*)/deb-src \1/p' "$f" > "$apt/sources.list.d/$(basename "$f")"
done
opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
      -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives" -o "APT::Sandbox::User=root")
echo "Fetching Debian sources: ${missing[*]}"
apt-get "${opts[@]}" update -qq
cd "$src"
for p in "${missing[@]}"; do
    apt-get "${opts[@]}" source --download-only "$p"
    dsc=$(ls -t "$p"_*.dsc | head -1)
    dpkg-source --no-check -x "$dsc" >/dev/null
    rm -f "$p"_*.tar.* "$p"_*.debian.tar.* "$p"_*.diff.gz
done
