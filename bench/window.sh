#!/usr/bin/env bash
# The battle in the window on Mesa's software renderer: level 1 played by the autoplayer in a
# 1280 x 720 window under a virtual display (Xvfb), unpaced, for a fixed number of frames
# (default 1500: splash and menu first, then the battle), with the dummy audio driver. Prints
# the window's figures line: frames drawn, frames per second, and the mean draw time per frame
# (scene, UI, total incl. the developer GUI and the swap, ms).
# usage: bench/window.sh [FRAMES] [PRESET]   (PRESET default: release)
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-1500}"
preset="${2:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 3 >/dev/null
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "build/$preset/boltmere" --content "build/$preset/content" --data "$data" --window --levels 1 --seed 1 \
  --frames "$frames" --set window.unpaced=true --log-level error | grep '^window: .* frames drawn'
