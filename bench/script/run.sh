#!/bin/sh
# Runs the script programs through vuskan-script and the same programs in Lua 5.4, and prints
# each one's CPU time and its ratio to Lua. Not part of the test command.
#   bench/script/run.sh [BUILD_DIR] [RUNS]      (defaults: build, 7)
# Programs (NAME.pas and NAME.lua, each doing the same work):
#   int_loop      a loop of ten million integer additions and remainders;
#   string_build  a text built by appending a million times (the Lua version collects the
#                 pieces in a table and joins them, the idiomatic way: appending to a Lua string
#                 copies it each time);
#   fibonacci     Fibonacci(27) by plain recursion, ten times;
#   array_sum     an array of a million elements (a declared array in the script, a table in
#                 Lua) filled, then summed; the time includes making the array (on the script
#                 side a million elements made at once, on the Lua side a table grown as filled);
#   method_calls  three calls per pass, a million passes: functions with value parameters and
#                 a procedure that keeps a total by reference (in Lua, methods of an object).
# Both sides run in the same loop, one after the other, RUNS times; each time is the median of
# its runs, counted in CPU time (user + system), which a busy machine disturbs less than wall
# time. Each side's start-up (an empty program, also a median) is taken off; the script side's
# includes compiling the program. The machine may be shared: compare ratios, not seconds.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-7}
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

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.4f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Medians of the script and the Lua version of a program, run in turns: "script lua".
pair() {
    s=$(mktemp) l=$(mktemp)
    i=0
    while [ "$i" -lt "$runs" ]; do
        cpu "$runner" "$here/$1.pas" >>"$s"
        cpu lua5.4 "$here/$1.lua" >>"$l"
        i=$((i + 1))
    done
    echo "$(median <"$s") $(median <"$l")"
    rm -f "$s" "$l"
}

set -- $(pair empty)
sbase=$1 lbase=$2
printf "%-14s %10s %10s %8s\n" program script lua ratio
for name in int_loop string_build fibonacci array_sum method_calls; do
    echo "$name $(pair "$name") $sbase $lbase" | awk '{
        s = $2 - $4; l = $3 - $5
        if (s < 0) s = 0
        if (l < 0.005) l = 0.005
        printf "%-14s %10.3f %10.3f %8.2f\n", $1, s, l, s / l }'
done
echo "(median CPU seconds of $runs runs without start-up: script ${sbase}s, Lua ${lbase}s; Lua times under 5 ms count as 5 ms)"
