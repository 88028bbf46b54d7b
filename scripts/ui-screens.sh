#!/usr/bin/env bash
# Screenshots of every interface screen (the HUD of each game mode, every dialog, the level
# list, the coin fly-in and the house advert card) in English and Chinese, 540 × 960, into
# docs/screens/ui/.
# Usage: scripts/ui-screens.sh [BIN_DIR] [OUT_DIR]
set -euo pipefail
bin=${1:-build/release/bin}
out=${2:-docs/screens/ui}
mkdir -p "$out"
screens=$("$bin/bonbon" --ui list 2>&1 | sed -n "s/.*known: //p" || true)
for lang in English Chinese; do
  for s in $screens; do
    SDL_VIDEODRIVER=offscreen "$bin/bonbon" --no-audio --ui "$s" --lang "$lang" \
      --screenshot "$out/$s-${lang,,}.png" --frames 75 --size 540x960 2>/dev/null
  done
done
echo "ui-screens: $(ls "$out" | wc -l) pictures in $out"
