#!/usr/bin/env bash
# The engine's own share of bench_report_engine's run, beside the whole path the benchmark times:
# instructions counted by callgrind (deterministic, unlike time on a shared machine) while the
# engine prepares the list (TfrxReport::BuildPreparedReport) and while the banded report prepares
# it (plat::TBandReport::Prepare), per run, and the part of the engine's count spent in the
# prepared-report store's building calls (AddObject, AddPage, AddSourcePage, Clear, Finish).
# The rest is the engine's own: data, expressions, formats, script events, aggregates, placing.
# Each side prepares twice (the first run warms caches); the counts are averaged over both.
# Left out: opening the query (both sides), the cluster; needs valgrind (Debian package).
# Run: bench/report_engine/own_share.sh [build folder]   (takes about a minute)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${1:-build}
program="$BUILD_DIR/bench/report_engine/bench_report_engine"
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
[ -x "$program" ] || { echo "$program is not built" >&2; exit 1; }
export FONTCONFIG_FILE="$PWD/config/fonts.conf" QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() { # side, function to count inside, output file
    valgrind --tool=callgrind --callgrind-out-file="$3" --toggle-collect="$2" \
        "$program" --only="$1" 2 >/dev/null 2>"$work/valgrind.log"
    callgrind_annotate --inclusive=yes "$3" 2>/dev/null >"$3.txt"
}
count engine '*TfrxReport::BuildPreparedReport*' "$work/engine" &
count bandreport '*TBandReport::Prepare*' "$work/band"
wait

python3 - "$work/engine.txt" "$work/band.txt" <<'PY'
import re, sys

def functions(path):
    total, rows = None, {}
    for line in open(path):
        if line.startswith('-- Auto-annotated'):
            break
        m = re.match(r'\s*([\d,]+) \(\s*[\d.]+%\)\s+(\S.*)', line)
        if not m or '=>' in line:
            continue
        value = int(m.group(1).replace(',', ''))
        if 'PROGRAM TOTALS' in line:
            total = value
            continue
        name = re.sub(r' \[/.*$', '', re.sub(r'^[^:]*:', '', m.group(2)))
        rows[name] = max(rows.get(name, 0), value)
    return total, rows

runs = 2
engine, rows = functions(sys.argv[1])
band, _ = functions(sys.argv[2])
store = sum(v for k, v in rows.items()
            if re.match(r'report::TfrxPreviewPages::(AddObject|AddPage|AddSourcePage|Clear|Finish)\(', k))
own = engine - store
print(f'report engine: {engine / runs / 1e6:.0f} M instructions per run, of which the store {store / runs / 1e6:.0f} M '
      f'and the engine\'s own {own / runs / 1e6:.0f} M ({100 * own / engine:.0f} %)')
print(f'platform banded report: {band / runs / 1e6:.0f} M instructions per run')
print(f'engine / banded report: whole {engine / band:.2f}, engine\'s own part alone {own / band:.2f}')
PY
