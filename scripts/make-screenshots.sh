#!/usr/bin/env bash
# Draws the README's pictures with the game's own --screenshot mode (offscreen, no display needed).
# Usage: scripts/make-screenshots.sh [build/quadrace]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:-$root/build/quadrace}"
out="$root/docs/screenshots"
mkdir -p "$out"
shot() { "$bin" --screenshot "$out/$1.png" "${@:2}"; }
# Screens a scenario script sets up (scripts/screenshots/NAME.qs); its checks make sure the picture
# shows what it is meant to.
scripted() { shot "$1" --setup "$root/scripts/screenshots/$1.qs" >/dev/null; }
shot menu --scene Menu
scripted first-launch
scripted shop
scripted level-list
scripted results
scripted keyboard
scripted race-ghost
scripted race-split
shot race-modern-day --scene Race --level 1 --at 14
shot race-modern-night --scene Race --level 4 --at 14
shot race-green-day --scene Race --level 2 --at 14
shot race-green-night --scene Race --level 10 --at 14
shot race-phone --scene Race --level 2 --at 14 --size 1600x720
