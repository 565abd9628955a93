#!/bin/sh
# Runs the script programs through vuskan-script and the same programs in Lua 5.4, and prints
# each one's CPU time and its ratio to Lua. Not part of the test command.
#   bench/script/run.sh [BUILD_DIR] [RUNS]      (defaults: build, 7)
# Programs (NAME.pas and NAME.lua, each doing the same work):
#   int_loop      a loop of ten million integer additions and remainders;
#   string_build  a text built by appending a million times (the Lua version collects the
#                 pieces in a table and joins them, the idiomatic way: appending to a Lua string
#                 copies it each time);
#   fibonacci     Fibonacci(27) by plain recursion, thirty times;
#   array_sum     an array of a million elements (a declared array in the script, a table in
#                 Lua) filled, then summed; the time includes making the array (on the script
#                 side a million elements made at once, on the Lua side a table grown as filled);
#   method_calls  three calls per pass, three million passes: plain functions with value parameters
#                 on both sides, the total kept by a procedure that takes it by reference (in
#                 Lua, a function that takes it and returns it).
# Both sides run in turns, one after the other, RUNS times (at least five); each side's time is
# counted in CPU time (user + system), which a busy machine disturbs less than wall time, less
# that side's start-up (an empty program, the median of its runs); the script side's includes
# compiling the program. Printed per program: each side's median time and the minimum, median and
# maximum of the ratios of the single turns. The machine may be shared: compare ratios, not
# seconds.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runs=${2:-7}
[ "$runs" -ge 5 ] || { echo "RUNS must be at least 5" >&2; exit 2; }
runner=$build/script/runner/vuskan-script
[ -x "$runner" ] || { echo "build vuskan-script first: ninja -C $build vuskan-script" >&2; exit 1; }
command -v lua5.4 >/dev/null 2>&1 || { echo "no lua5.4: ./setup.sh --benchmarks installs it" >&2; exit 1; }

# CPU seconds of one run: perf's task clock (to the microsecond) where perf may count, else
# user + system time from /usr/bin/time (to 10 ms).
if perf stat -x, -e task-clock true >/dev/null 2>&1; then
    cpu() { perf stat -x, -e task-clock "$@" 2>&1 >/dev/null | awk -F, '/task-clock/ { printf "%.4f\n", $1 / 1000 }'; }
else
    cpu() { { /usr/bin/time -f "%U %S" "$@" >/dev/null; } 2>&1 | tail -1 | awk '{ printf "%.4f\n", $1 + $2 }'; }
fi

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.4f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The script and the Lua version of a program run in turns: one line per turn, "script lua".
turns() {
    i=0
    while [ "$i" -lt "$runs" ]; do
        echo "$(cpu "$runner" "$here/$1.pas") $(cpu lua5.4 "$here/$1.lua")"
        i=$((i + 1))
    done
}

base=$(turns empty)
sbase=$(echo "$base" | awk '{ print $1 }' | median)
lbase=$(echo "$base" | awk '{ print $2 }' | median)
printf "%-14s %10s %10s %8s %8s %8s\n" program script lua "min" median "max"
for name in int_loop string_build fibonacci array_sum method_calls; do
    turns "$name" | awk -v name="$name" -v sbase="$sbase" -v lbase="$lbase" '
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        {
            s = $1 - sbase; l = $2 - lbase
            if (s < 0) s = 0
            if (l < 0.005) l = 0.005
            n++; sv[n] = s; lv[n] = l; rv[n] = s / l
        }
        END {
            ms = median(sv, n); ml = median(lv, n); mr = median(rv, n)
            printf "%-14s %10.3f %10.3f %8.2f %8.2f %8.2f\n", name, ms, ml, rv[1], mr, rv[n]
        }'
done
echo "(median CPU seconds of $runs turns without start-up: script ${sbase}s, Lua ${lbase}s; Lua times under 5 ms count as 5 ms)"
