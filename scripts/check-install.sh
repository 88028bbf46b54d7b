#!/usr/bin/env bash
# Installs the release build into a temporary DESTDIR and checks it as a player's machine would
# have it: the installed bonbon-lab finds the installed data without --data, the installed game
# draws the map from the installed map packages, the desktop entry and the AppStream file
# validate, and the Debian package made from the same install passes lintian without an error.
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
jobs=${JOBS:-$(nproc)}

cmake --build "$build" -j "$jobs" --target bonbon bonbon-lab bonbon_icons bonbon_docs

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest="$work/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
bin="$dest/usr/bin"
share="$dest/usr/share"
for f in "$bin/bonbon" "$bin/bonbon-lab" "$share/bonbon-trail/text/English.json" \
  "$share/applications/org.bonbontrail.BonbonTrail.desktop" \
  "$share/metainfo/org.bonbontrail.BonbonTrail.metainfo.xml" \
  "$share/man/man6/bonbon.6.gz" "$share/man/man1/bonbon-lab.1.gz" \
  "$share/doc/bonbon-trail/copyright"; do
  [ -e "$f" ] || { echo "check-install: $f was not installed" >&2; exit 1; }
done
for size in 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/org.bonbontrail.BonbonTrail.png"
  file "$icon" | grep -q "PNG image data, $size x $size" ||
    { echo "check-install: $icon is not a $size px PNG" >&2; exit 1; }
done

# Away from the source tree and with nothing naming a data folder, the installed tools must
# find the installed data.
export BONBON_PROFILE="$work/profile" BONBON_CACHE="$work/cache"
unset BONBON_DATA
cd "$work"
log=$("$bin/bonbon-lab" validate --all 2>&1 >/dev/null)
echo "$log" | grep -q "levels from $share/bonbon-trail," ||
  { echo "check-install: the installed bonbon-lab did not use the installed data: $log" >&2; exit 1; }
# The installed game starts on the map, drawn from the installed map packages (a fresh
# profile, so the player's own record is left alone).
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$bin/bonbon" --no-audio --profile "$work/profile" --screenshot "$work/shot.png" --frames 30 \
  --size 540x960 2>"$work/bonbon.log" ||
  { cat "$work/bonbon.log" >&2; echo "check-install: the installed bonbon did not run" >&2; exit 1; }
file "$work/shot.png" | grep -q "PNG image data, 540 x 960" ||
  { echo "check-install: the installed bonbon drew no 540 x 960 picture" >&2; exit 1; }
grep -q "boot done" "$work/bonbon.log" && grep -q "load part done 0" "$work/bonbon.log" ||
  { cat "$work/bonbon.log" >&2; echo "check-install: the installed bonbon built no map part" >&2; exit 1; }
cd - >/dev/null

desktop-file-validate "$share/applications/org.bonbontrail.BonbonTrail.desktop"
appstreamcli validate --no-net --explain "$share/metainfo/org.bonbontrail.BonbonTrail.metainfo.xml" >/dev/null

(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/bonbon-trail_*_amd64.deb)
# lintian exits non-zero on an error; its warnings are printed for the reader.
status=0
report=$(lintian --fail-on error "$deb" 2>&1) || status=$?
printf '%s\n' "$report" | grep -v 'running with root privileges' || true
[ "$status" -eq 0 ] || { echo "check-install: lintian found errors in $deb" >&2; exit 1; }
echo "check-install: installed, validated and packaged $(basename "$deb")"
