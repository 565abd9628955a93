#!/bin/sh
# Runs three script programs through vuskan-script and the same programs in Lua 5.4, and
# prints each one's CPU time and its ratio to Lua. Not part of the test command.
#   bench/script/run.sh [BUILD_DIR] [RUNS]      (defaults: build, 5)
# The string program builds its text by appending in place; the Lua version collects the pieces
# in a table and joins them, the idiomatic way (appending to a Lua string copies it each time).
# The Fibonacci program computes Fibonacci(27) ten times on both sides, so that neither time is
# near the timer's resolution. Both sides' start-up (an empty program) is measured apart and
# taken off; each time is the best of RUNS runs, counted in CPU time (user + system), which a
# busy machine disturbs less than wall time.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-5}
runner=$build/script/runner/vuskan-script
[ -x "$runner" ] || { echo "build vuskan-script first: ninja -C $build vuskan-script" >&2; exit 1; }
if ! command -v lua5.4 >/dev/null 2>&1; then
    apt-get install -y lua5.4 >/dev/null 2>&1 || sudo apt-get install -y lua5.4 >/dev/null
fi

# CPU seconds of one run: perf's task clock (to the microsecond) where perf may count, else
# user + system time from /usr/bin/time (to 10 ms).
if perf stat -x, -e task-clock true >/dev/null 2>&1; then
    cpu() { perf stat -x, -e task-clock "$@" 2>&1 >/dev/null | awk -F, '/task-clock/ { printf "%.4f\n", $1 / 1000 }'; }
else
    cpu() { { /usr/bin/time -f "%U %S" "$@" >/dev/null; } 2>&1 | tail -1 | awk '{ printf "%.4f\n", $1 + $2 }'; }
fi

# Best of the runs.
best() {
    i=0
    while [ "$i" -lt "$runs" ]; do
        cpu "$@"
        i=$((i + 1))
    done | sort -n | head -1
}

sbase=$(best "$runner" "$here/empty.pas")
lbase=$(best lua5.4 "$here/empty.lua")
printf "%-14s %10s %10s %8s\n" program script lua ratio
for name in int_loop string_build fibonacci; do
    s=$(best "$runner" "$here/$name.pas")
    l=$(best lua5.4 "$here/$name.lua")
    echo "$name $s $sbase $l $lbase" | awk '{
        s = $2 - $3; l = $4 - $5
        if (s < 0) s = 0
        if (l < 0.005) l = 0.005
        printf "%-14s %10.3f %10.3f %8.2f\n", $1, s, l, s / l }'
done
echo "(CPU seconds without start-up: script ${sbase}s, Lua ${lbase}s; Lua times under 5 ms count as 5 ms)"
