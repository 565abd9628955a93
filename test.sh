#!/usr/bin/env bash
# Runs every test: installs what is missing, builds (the program's files with the flags run.sh
# builds them with, so neither command compiles what the other did), then runs the whole suite
# with CTest, two tests more at a time than there are processors (many of them wait for a
# PostgreSQL server to start or stop).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
export FONTCONFIG_FILE="$PWD/config/fonts.conf"
export QT_QPA_PLATFORM=offscreen
# The clerks' locale, unless LC_ALL names another (LC_ALL=C.UTF-8 ./test.sh).
if [ -z "${LC_ALL:-}" ]; then
  export LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8
fi
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --timeout 300 -j "$(( $(nproc) + 2 ))" "$@"
