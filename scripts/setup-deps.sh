#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, only those still missing.
# Runs apt-get update once before the first install; uses sudo when not root.
#   bash scripts/setup-deps.sh [web|web-test]
set -euo pipefail

packages=(
  # build and test
  cmake ninja-build g++ clang libclang-rt-14-dev
  libfmt-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 openssl pkg-config
  # the window: SDL2 with text, sound and images, Cairo for the art, fonts through fontconfig
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libcairo2-dev
  libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei fonts-comfortaa
  # installing and packaging: the checks of the installed files and of the Debian package
  desktop-file-utils appstream lintian dpkg-dev fakeroot file
)

# The browser edition, only when asked for (make web / make check-web), so that make check stays
# lean: emscripten (with Debian's acorn for node) and the PNG reader of the shipped art; for
# its tests Debian's Chromium and, where the machine has none, node and npm.
case "${1:-}" in
  "") ;;
  web) packages+=(emscripten libstb-dev) ;;
  web-test)
    packages+=(emscripten libstb-dev chromium)
    command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
    ;;
  *)
    echo "setup-deps: unknown group '$1' (known: web, web-test)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup-deps: missing packages (${missing[*]}) and neither root nor sudo is available to install them" >&2
  exit 1
fi

echo "setup-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get update -q; then
  echo "setup-deps: apt-get update failed; cannot install ${missing[*]}" >&2
  exit 1
fi
if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  echo "setup-deps: apt-get install failed for ${missing[*]}" >&2
  exit 1
fi
