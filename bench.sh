#!/usr/bin/env bash
# Runs the benchmarks: installs what is missing and builds (as setup.sh does), then runs each
# benchmark program in turn and prints its figures. With names (bench_report_engine ...), runs only
# those; without, runs every program under build/bench, then the script engine's comparison
# with Lua and its hostile programs, and the register's longest statements under its limits.
# None of them is part of the test command.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh --benchmarks
BUILD_DIR=${BUILD_DIR:-build}
export FONTCONFIG_FILE="$PWD/config/fonts.conf"
export QT_QPA_PLATFORM=offscreen

mapfile -t programs < <(find "$BUILD_DIR/bench" -type f -perm -u+x -name 'bench_*' | sort)
status=0
for program in "${programs[@]}"; do
    name=$(basename "$program")
    if [ $# -gt 0 ] && [[ ! " $* " == *" $name "* ]]; then
        continue
    fi
    echo "=== $name"
    "$program" || { echo "=== $name failed" >&2; status=1; }
done
if [ $# -eq 0 ]; then
    echo "=== script engine against Lua 5.4"
    bench/script/run.sh "$BUILD_DIR" || status=1
    echo "=== hostile script programs"
    bench/script/hostile.sh "$BUILD_DIR" || status=1
    echo "=== the register's longest statements under its limits"
    bench/db/summary_limits.sh || status=1
fi
exit $status
