#!/bin/sh
# Runs hostile script programs through vuskan-script and prints, for each, the error it ends with,
# its wall time and its peak resident memory over an empty program's. Not part of the test command.
#   bench/script/hostile.sh [BUILD_DIR]      (default: build)
# Programs: a memory stream written 4e18 and 3e9 bytes on; a string list loaded from /dev/zero;
# a memory stream copying 2e9 bytes of /dev/zero; a file stream created with $FF00 in a folder
# outside the allowed ones (TMPDIR points elsewhere for the run). Target: each ends with its
# error within a second and under 100 MB more than the empty program.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
runner=$build/script/runner/vuskan-script
[ -x "$runner" ] || { echo "build vuskan-script first: ninja -C $build vuskan-script" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp" "$work/home"
echo old >"$work/home/.bashrc"

program() { # name, declarations, statement
    printf 'var %s\nbegin\n  %s\nend.\n' "$2" "$3" >"$work/$1.pas"
}
program empty "x: Integer;" "x := 0;"
program seek_far "M: TMemoryStream;" "M := TMemoryStream.Create; M.Seek(4000000000000000000, 0); M.Write('x', 1);"
program seek_3g "M: TMemoryStream;" "M := TMemoryStream.Create; M.Seek(3000000000, 0); M.Write('x', 1);"
program dev_zero "L: TStringList;" "L := TStringList.Create; L.LoadFromFile('/dev/zero');"
program copy_zero "M: TMemoryStream; S: TFileStream;" \
    "M := TMemoryStream.Create; S := TFileStream.Create('/dev/zero', fmOpenRead); M.CopyFrom(S, 2000000000);"
program write_ff00 "S: TFileStream;" "S := TFileStream.Create('$work/home/.bashrc', \$FF00); S.Write('x', 1);"

# "seconds kilobytes" of one run; the error goes to $work/err.
measure() {
    TMPDIR=$work/tmp /usr/bin/time -f "%e %M" -o "$work/time" "$runner" "$work/$1.pas" >/dev/null 2>"$work/err" || true
    tail -1 "$work/time"
}
base=$(measure empty | awk '{ print $2 }')
printf "%-11s %8s %9s  %s\n" program seconds "MB more" error
for name in seek_far seek_3g dev_zero copy_zero write_ff00; do
    set -- $(measure $name)
    printf "%-11s %8s %9.1f  %s\n" "$name" "$1" "$(echo "$2 $base" | awk '{ print ($1 - $2) / 1024 }')" "$(head -1 "$work/err")"
done
echo "(the file in the other folder afterwards: $(cat "$work/home/.bashrc"))"
