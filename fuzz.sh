#!/usr/bin/env bash
# Fuzzes, with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, every reader of
# what users feed the program: the XML stores, report templates (.zu3), prepared reports (.zp3),
# PNG pictures, the pictures of every kind a template holds, deflate streams, RTF (both readers),
# the auxiliary generator's component stream (binary and text), prepared reports (.pr) and
# expressions, the text-mode generator's prepared text and options, the four script compilers,
# report scripts of statements that make, free, re-parent and hold objects, build forms and
# controls that free themselves in their events and show second reports (prepared in a report,
# the reports it shows previewed and clicked, held to a lowered memory ceiling of the script),
# the control library's decoders, and the pastes of both designers. Each fuzzer
# starts from the test fixtures of its kind and runs for a minute (or the seconds given).
#
#   ./fuzz.sh [SECONDS] [FUZZER...]      FUZZ_JOBS=N runs N fuzzers at a time (default 1)
#   ./fuzz.sh --build                    builds them and stops (.ci/run: they still build with clang)
#
# Everything runs at the lowest priority (FUZZ_NICE=0: at the normal one, as .ci/run builds them
# beside other work that would starve a build of the lowest priority). Findings go to
# build-fuzz/findings/<fuzzer>/, the output of each run to build-fuzz/logs/<fuzzer>.log; the
# summary lists each fuzzer's runs and the time it ran. Never part of the test command.
set -euo pipefail
cd "$(dirname "$0")"
build_only=0
if [ "${1:-}" = --build ]; then
  build_only=1
  shift
fi
seconds="${1:-60}"
shift || true
./setup.sh --fuzzers --no-build
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVUSKAN_FUZZ=ON -DVUSKAN_JOBS=2 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only"
fi
nice -n "${FUZZ_NICE:-19}" ninja -C build-fuzz -j2 fuzzers
[ $build_only -eq 0 ] || exit 0

all=(fuzz_xml fuzz_template fuzz_prepared fuzz_png fuzz_picture fuzz_deflate fuzz_rtf fuzz_aux_stream
     fuzz_aux_prepared fuzz_aux_expr fuzz_text_prepared fuzz_text_options fuzz_script_pascal fuzz_script_cpp
     fuzz_script_basic fuzz_script_js fuzz_script_sequences fuzz_containers fuzz_designer_paste fuzz_aux_paste)
fuzzers=("$@")
[ ${#fuzzers[@]} -gt 0 ] || fuzzers=("${all[@]}")

# The seeds of each fuzzer: fixture files of its kind.
seed() {
  local name=$1 corpus=build-fuzz/corpus/$1
  mkdir -p "$corpus"
  shift
  for f in "$@"; do
    [ -f "$f" ] && [ "$(stat -c %s "$f")" -le 200000 ] && cp -n "$f" "$corpus/" 2>/dev/null || true
  done
}
mapfile -t templates < <(find tests app/resources -name '*.zu3')
mapfile -t prepared < <(find tests -name '*.zp3')
mapfile -t pngs < <(find tests -name '*.png' -size -64k)
seed fuzz_xml "${templates[@]}" "${prepared[@]}" tests/report_core/data/xml_golden.xml
seed fuzz_template "${templates[@]}"
seed fuzz_prepared "${prepared[@]}"
seed fuzz_png "${pngs[@]}"
seed fuzz_rtf tests/report_export/data/*.rtf
seed fuzz_aux_stream tests/auxreport_core/golden/stream_cases.* tests/auxreport_core/data/*.bin \
     tests/auxreport_core/data/*.txt
seed fuzz_aux_prepared tests/auxreport_core/golden/*.pr tests/auxreport_core/data/*.pr
seed fuzz_text_prepared
seed fuzz_text_options config/TxRO.ini
seed fuzz_script_pascal tests/script/corpus/*.pas
seed fuzz_script_cpp tests/script/corpus/*.cpp
seed fuzz_script_basic tests/script/corpus/*.bas
seed fuzz_script_js tests/script/corpus/*.js
seed fuzz_containers
mkdir -p build-fuzz/corpus/fuzz_deflate build-fuzz/corpus/fuzz_aux_expr build-fuzz/corpus/fuzz_picture \
         build-fuzz/corpus/fuzz_designer_paste build-fuzz/corpus/fuzz_aux_paste build-fuzz/corpus/fuzz_script_sequences
python3 - "${pngs[@]}" <<'EOF'
import binascii, glob, gzip, struct, sys, zlib
text = open('tests/report_core/data/xml_golden.xml', 'rb').read()
open('build-fuzz/corpus/fuzz_deflate/seed.zlib', 'wb').write(zlib.compress(text))
open('build-fuzz/corpus/fuzz_deflate/seed.gz', 'wb').write(gzip.compress(text))
for i, e in enumerate(['1 + 2 * (3 - 4) / 5', '"Strona " + IntToStr(Page)', 'FormatFloat("0.00", 1234.5)',
                       'IIF(1 > 2, "tak", "nie")', 'Suma [Cards.Price] zł [:N2 Total]']):
    open('build-fuzz/corpus/fuzz_aux_expr/seed%d' % i, 'w').write(e)

# Pictures: the first byte chooses the kind (0 bitmap, 1 JPEG, 2 PNG, 3 metafile, 4 icon, 5 raw).
def segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack('>H', len(payload) + 2) + payload
def jpeg(progressive):
    # 16 x 16 grey pixels with one-code tables: every block a zero difference and an end of block.
    head = segment(0xDB, b'\x00' + bytes([1] * 64))
    head += segment(0xC2 if progressive else 0xC0, b'\x08\x00\x10\x00\x10\x01\x01\x11\x00')
    head += segment(0xC4, b'\x00' + bytes([1] + [0] * 15) + b'\x00')
    head += segment(0xC4, b'\x10' + bytes([1] + [0] * 15) + b'\x00')
    head += segment(0xDA, b'\x01\x01\x00\x00' + bytes([0 if progressive else 63]) + b'\x00')
    return b'\xFF\xD8' + head + b'\x00\x00' + b'\xFF\xD9'
pixels = bytes(range(48))
bmp = b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54) + struct.pack('<IiiHHIIiiII', 40, 4, 4, 1, 24, 0,
                                                                           len(pixels), 0, 0, 0, 0) + pixels
emf = struct.pack('<II', 1, 100) + bytes(16) + struct.pack('<iiii', 0, 0, 2540, 1270) + b' EMF' + bytes(56)
ico = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 4, 4, 0, 0, 1, 24, len(bmp) - 14, 22) + bmp[14:]
seeds = {'bmp': (0, bmp), 'jpeg': (1, jpeg(False)), 'jpeg_progressive': (1, jpeg(True)), 'emf': (3, emf), 'ico': (4, ico)}
for n, png in enumerate(sys.argv[1:4]):
    seeds['png%d' % n] = (2, open(png, 'rb').read())
for name, (kind, data) in seeds.items():
    open('build-fuzz/corpus/fuzz_picture/%s' % name, 'wb').write(bytes([kind]) + data)
    open('build-fuzz/corpus/fuzz_picture/raw_%s' % name, 'wb').write(bytes([5]) + data)

# The report designer's clipboard text, on each kind of page (the first byte).
clip = ('#ZU3 clipboard#\n\r<TfrxMasterData Name="MasterData1" Left="0" Top="0" Width="718" Height="40"/>'
        '<TfrxMemoView Name="Memo1" Left="10" Top="5" Width="100" Height="20" Text="Pozycja [Line]"/>'
        '<TfrxPictureView Name="Picture1" Left="120" Top="5" Width="20" Height="20" ImageIndex="1"/>'
        '<TfrxLineView Name="Line1" Left="0" Top="30" Width="300" Height="0"/>'
        '<TfrxButtonControl Name="Button1" Left="4" Top="4" Width="75" Height="25" Caption="OK"/>').encode()
for kind in range(4):
    open('build-fuzz/corpus/fuzz_designer_paste/page%d' % kind, 'wb').write(bytes([kind]) + clip)
# The auxiliary designer's block of copied objects.
block = binascii.unhexlify(open('tests/auxreport_designer/golden/copied_memo.hex').read().strip())
open('build-fuzz/corpus/fuzz_aux_paste/copied_memo', 'wb').write(block)
# The script sequences the tests keep (one input a line, in hex, a note after "#").
for n, line in enumerate(open('tests/report_core/data/script_sequences.txt')):
    code = line.split('#')[0].strip()
    if code:
        open('build-fuzz/corpus/fuzz_script_sequences/kept%d' % n, 'wb').write(bytes.fromhex(code))
EOF

export FONTCONFIG_FILE="$PWD/config/fonts.conf" QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p build-fuzz/logs
# Seconds one input may take: a script sequence may show eight previews within one another (each
# report it makes sets up a script engine of its own). An input is reported as slow past them.
input_seconds() { case $1 in fuzz_script_sequences) echo 60 ;; *) echo 10 ;; esac; }
run() {
  local name=$1
  mkdir -p "build-fuzz/findings/$name"
  nice -n "${FUZZ_NICE:-19}" "build-fuzz/tests/fuzz/$name" "build-fuzz/corpus/$name" -max_total_time="$seconds" \
      -timeout="$(input_seconds "$name")" -report_slow_units="$(input_seconds "$name")" \
      -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/findings/$name/" >"build-fuzz/logs/$name.log" 2>&1 || true
}
jobs_max="${FUZZ_JOBS:-1}"
for name in "${fuzzers[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run "$name" &
done
wait

status=0
printf '%-22s %12s %8s  %s\n' fuzzer runs seconds findings
for name in "${fuzzers[@]}"; do
  log=build-fuzz/logs/$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  found=$(find "build-fuzz/findings/$name" -type f | wc -l)
  printf '%-22s %12s %8s  %s\n' "$name" "${runs:-?}" "${took:-?}" "$found"
  [ "$found" -eq 0 ] || status=1
done
exit $status
