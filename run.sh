#!/usr/bin/env bash
# Runs the program: installs what it needs and builds it (the program only, not the tests),
# then starts it.
# Without VUSKAN_SERVER it first starts a private PostgreSQL server with the demo register
# (db/local_server.sh) and offers that server in the login window.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh --program
export FONTCONFIG_FILE="$PWD/config/fonts.conf"
if [ -z "${VUSKAN_SERVER:-}" ]; then
    VUSKAN_SERVER=$(db/local_server.sh start)
    export VUSKAN_SERVER
fi
exec "${BUILD_DIR:-build}/app/vuskan" "$@"
