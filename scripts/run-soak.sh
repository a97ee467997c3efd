#!/usr/bin/env bash
# The long checks of `make soak`: the saved store killed during writes, two copies of the game
# taking turns at one save, and a long session of races in one process. Each prints its figures
# and fails on a lost value, an unclean store, a refusal not told, a race that did not end or
# memory that grows.
# Usage: scripts/run-soak.sh [KILLS [RACES [RUNS]]]   (default 1000, 1000 and 1000 per copy)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/build/store_kill_soak" "${1:-1000}"
"$root/build/save_sharing_soak" "${3:-1000}"
"$root/build/long_session_soak" "${2:-1000}"
