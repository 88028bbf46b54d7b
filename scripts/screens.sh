#!/usr/bin/env bash
# Every screen and dialog of the game in English and Chinese, 540 × 960, from the real game
# driven by a scenario script in the window (offscreen), into docs/screens/game/; then the
# interface showcase's pictures (docs/screens/ui/) and the level effects (docs/screens/).
# Re-run it after a change to the art: every picture is made anew.
# Usage: scripts/screens.sh [BIN_DIR]
set -euo pipefail
bin=${1:-build/release/bin}
out=docs/screens/game
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for lang in en zh; do
  s="$tmp/$lang.txt"
  shot() { echo "screenshot $out/$lang-$1.png" >> "$s"; }
  : > "$s"
  shot boot
  echo idle >> "$s"; shot map
  printf 'tap UIMap.btnNote\nidle\n' >> "$s"; shot note
  printf 'tap UINote.close\nidle\ntap UIMoney.btnAdd\nidle\n' >> "$s"; shot watch-ad
  printf 'tap UIWatchAd.close\nidle\nback\nidle\n' >> "$s"; shot quit-alert
  printf 'tap UIAlert.close\nidle\ntap Map.level[1]\nidle\n' >> "$s"; shot enter-level
  printf 'tap UIEnterLevel.btnHelp\nidle\n' >> "$s"; shot price-list
  printf 'tap UIPrice.close\nidle\ntap UIEnterLevel.btnPlay\nwait 0.5\n' >> "$s"; shot loading
  printf 'idle\n' >> "$s"; shot level
  printf 'swap 3,3>4,3\nwait 0.3\n' >> "$s"; shot level-swap
  printf 'idle\ntap UILevel.btnExit\nidle\n' >> "$s"; shot pause
  printf 'tap UIPause.btnResume\nidle\nlose\nidle\n' >> "$s"; shot continue
  printf 'tap UIContinue.close\nidle\n' >> "$s"; shot failed
  printf 'tap UIFailed.btnRetry\nidle\nwin 3\nwait 1.2\n' >> "$s"; shot won
  printf 'idle\ntap UISuccess.btnReturn\nidle\n' >> "$s"; shot map-after-win
  locale=en_GB.UTF-8
  [ "$lang" = zh ] && locale=zh_CN.UTF-8
  rm -rf "$tmp/profile-$lang"
  SDL_VIDEODRIVER=offscreen LANG=$locale LC_ALL= LC_MESSAGES= "$bin/bonbon" --no-audio \
    --size 540x960 --seed 3 --date 2026-12-20 --ads none --profile "$tmp/profile-$lang" \
    --script "$s" > "$tmp/$lang.jsonl" 2>/dev/null
  if grep -q '"event":"error"' "$tmp/$lang.jsonl"; then
    grep '"event":"error"' "$tmp/$lang.jsonl" >&2
    exit 1
  fi
done
echo "screens: $(ls "$out" | wc -l) pictures in $out"
scripts/ui-screens.sh "$bin"
scripts/level-screens.sh "$bin"
