#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds.
# Usage: ./setup.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  libpq-dev postgresql-15 postgresql-client-15
  zlib1g-dev libjpeg-dev libharfbuzz-dev libfreetype-dev libfribidi-dev libcups2-dev
  fontconfig fonts-liberation2 fonts-dejavu-core tzdata
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3-olefile
  python3-xlrd
  python3-lxml
  file
  libreoffice-calc-nogui
  libreoffice-writer-nogui
  libxml2-utils
  python3
  zbar-tools
  python3-pil
  pngcheck
  cups-daemon
  cups-client
  cups-core-drivers
  time
  libfontconfig-dev
  qpdf
  poppler-utils
  gnome-icon-theme
  xvfb
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = "--no-build" ] && exit 0

BUILD_DIR=${BUILD_DIR:-build}
# VUSKAN_WERROR=ON (the test command) builds with warnings as errors; unset keeps the setting
# the build folder already has.
options=()
[ -n "${VUSKAN_WERROR:-}" ] && options+=("-DVUSKAN_WERROR=$VUSKAN_WERROR")
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${options[@]}"
elif [ ${#options[@]} -gt 0 ] && ! grep -qx "VUSKAN_WERROR:BOOL=$VUSKAN_WERROR" "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" "${options[@]}"
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
