#!/bin/sh
# Runs three script programs through vuskan-script and the same programs in Lua 5.4, and
# prints each run time and its ratio to Lua. Not part of the test command.
#   bench/script/run.sh [BUILD_DIR]      (default: build)
# The string program builds its text by appending in place; the Lua version collects the pieces
# in a table and joins them, the idiomatic way (appending to a Lua string copies it each time).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runner=$build/script/runner/vuskan-script
[ -x "$runner" ] || { echo "build vuskan-script first: ninja -C $build vuskan-script" >&2; exit 1; }
if ! command -v lua5.4 >/dev/null 2>&1; then
    apt-get install -y lua5.4 >/dev/null 2>&1 || sudo apt-get install -y lua5.4 >/dev/null
fi

# Best user+system CPU time of three runs, in seconds.
best() {
    for _ in 1 2 3; do
        { /usr/bin/time -f "%U %S" "$@" >/dev/null; } 2>&1 | tail -1 | awk '{ print $1 + $2 }'
    done | sort -n | head -1
}

base=$(best "$runner" "$here/empty.pas")
printf "%-14s %10s %10s %8s\n" program script lua ratio
for name in int_loop string_build fibonacci; do
    s=$(best "$runner" "$here/$name.pas")
    l=$(best lua5.4 "$here/$name.lua")
    # The script's start-up (registering the library) is measured apart and taken off.
    printf "%-14s %10s %10s %8s\n" "$name" "$s" "$l" \
        "$(echo "$s $base $l" | awk '{ n = $1 - $2; d = ($3 < 0.005 ? 0.005 : $3); printf "%.1f", n / d }')"
done
echo "(script start-up: ${base}s; Lua times under 5 ms count as 5 ms)"
