#!/usr/bin/env bash
# Builds the libraries of the browser build with emscripten, once, into the cache folder:
# SDL2 (its own CMake build, emscripten back end) and SQLite's single-file form. Bullet, Dear
# ImGui and Recast compile with the game (web/CMakeLists.txt).
set -euo pipefail
cache="${QUADRACE_WEB_CACHE:-$HOME/.cache/quadrace-web}"
jobs="${JOBS:-3}"
src="$cache/src"
out="$cache/emscripten"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$out"

one() { compgen -G "$src/$1-[0-9]*/" | head -1; }

if [ ! -f "$out/sdl2/lib/libSDL2.a" ]; then
    echo "Building SDL2 for the browser (a few minutes, once)"
    rm -rf "$out/sdl2-build"
    emcmake cmake -S "$(one libsdl2)" -B "$out/sdl2-build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$out/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$out/sdl2-configure.log" 2>&1 ||
        { tail -30 "$out/sdl2-configure.log"; exit 1; }
    cmake --build "$out/sdl2-build" -j "$jobs" >"$out/sdl2-build.log" 2>&1 || { tail -30 "$out/sdl2-build.log"; exit 1; }
    cmake --install "$out/sdl2-build" >/dev/null
    rm -rf "$out/sdl2-build"
fi

if [ ! -f "$out/sqlite/sqlite3.c" ]; then
    echo "Making SQLite's single source file"
    rm -rf "$out/sqlite-build"
    mkdir -p "$out/sqlite-build" "$out/sqlite"
    (cd "$out/sqlite-build" && "$(one sqlite3)/configure" --disable-tcl >configure.log 2>&1 &&
        make -j "$jobs" sqlite3.c >make.log 2>&1) || { tail -30 "$out/sqlite-build/make.log"; exit 1; }
    cp "$out/sqlite-build/sqlite3.c" "$out/sqlite-build/sqlite3.h" "$out/sqlite/"
    rm -rf "$out/sqlite-build"
fi
