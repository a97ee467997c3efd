#!/usr/bin/env bash
# Draws the README's pictures with the game's own --screenshot mode (offscreen, no display needed).
# Usage: scripts/make-screenshots.sh [build/quadrace]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${1:-$root/build/quadrace}"
out="$root/docs/screenshots"
mkdir -p "$out"
shot() { "$bin" --screenshot "$out/$1.png" "${@:2}"; }
shot menu --scene Menu
shot race-modern-day --scene Race --level 1 --at 14
shot race-modern-night --scene Race --level 4 --at 14
shot race-green-day --scene Race --level 2 --at 14
shot race-green-night --scene Race --level 10 --at 14
shot results --scene Ending --level 2
shot race-phone --scene Race --level 2 --at 14 --size 1600x720
