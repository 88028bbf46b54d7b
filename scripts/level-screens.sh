#!/usr/bin/env bash
# Screenshots of the level screen's effects at 540 × 960 into docs/screens/: a sweep, a colour
# bomb's emission, two colour bombs, a gate move, the shuffle and a cascade with score pop-ups,
# each a scripted run of `bonbon` stopped at the frame where the effect is in full flight.
# Usage: scripts/level-screens.sh [BIN_DIR] [OUT_DIR]
set -euo pipefail
bin=${1:-build/release/bin}
out=${2:-docs/screens}
levels=tests/shell/levels
mkdir -p "$out"
shot() {
  local name=$1 frames=$2
  shift 2
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin/bonbon" --no-audio "$@" \
    --screenshot "$out/$name.png" --frames "$frames" --size 540x960 >/dev/null 2>&1
}
shot level-sweep 50 --file "$levels/sweep.json" --seed 1 --moves "3,3>4,3"
shot level-colour-bomb 60 --file "$levels/colour_bomb.json" --seed 1 --moves "4,3>3,3"
shot level-two-bombs 115 --file "$levels/two_bombs.json" --seed 1 --moves "3,4>4,4"
shot level-cascade 115 --file "$levels/four_colours.json" --seed 1508788566 --moves "6,5>6,6;5,3>6,3"
shot level-gate-move 80 --level 177 --seed 1836423288 --moves "5,2>6,2"
shot level-shuffle 45 --file "$levels/no_moves.json" --seed 1
echo "level-screens: 6 pictures in $out"
