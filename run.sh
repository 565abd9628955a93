#!/usr/bin/env bash
# Runs the program: installs what is missing and builds first, then starts it.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
export FONTCONFIG_FILE="$PWD/config/fonts.conf"
exec "${BUILD_DIR:-build}/app/vuskan" "$@"
