#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds.
# Usage: ./setup.sh [--program | --benchmarks | --fuzzers] [--no-build]
#   --program     only what the program needs to build and run, and only the program (vuskan);
#                 without it, the test tools too, and the program with its tests
#   --benchmarks  as without options, and the benchmarks too (bench.sh)
#   --fuzzers     as without options, and clang with its sanitizers' libraries for the fuzzers'
#                 own build (fuzz.sh builds them in build-fuzz/)
#   --no-build    install only
# VUSKAN_JOBS caps the build's parallel jobs (default: every processor).
# The packages found installed are noted in the build folder (packages-installed); a later run
# that needs no other package does not ask the package manager again. Remove the note to have
# them checked anew.
set -euo pipefail
cd "$(dirname "$0")"

# What the program needs to build and run.
PROGRAM_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  # Qt's own dialogs and menus in Polish
  qt6-translations-l10n
  libpq-dev postgresql-15 postgresql-client-15
  zlib1g-dev libjpeg-dev libharfbuzz-dev libfreetype-dev libfribidi-dev libcups2-dev
  libfontconfig-dev fontconfig fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra tzdata
  # the fallback icon theme of the tool bars
  gnome-icon-theme
  # the build files look for GoogleTest even when only the program is built
  libgtest-dev libgmock-dev googletest
)
# What only the tests and benchmarks use: the tools people open our outputs with, a CUPS
# server for the raw print jobs, the benchmark library.
TEST_PACKAGES=(
  libbenchmark-dev
  python3 python3-olefile python3-xlrd python3-lxml python3-pil
  file libxml2-utils pngcheck qpdf poppler-utils zbar-tools time
  libreoffice-calc-nogui libreoffice-writer-nogui
  cups-daemon cups-client cups-core-drivers
  # a real X server for the tests that run windows under X, with a window manager, a Polish
  # keyboard (setxkbmap), xprop to read the windows' hints and XTest to type and click through
  # the server
  xvfb x11-utils x11-xkb-utils openbox libxtst-dev
  # the clerks' locale, which the tests run under
  locales
)
# What only the benchmarks use: Lua, which the script engine's figures are measured against.
BENCHMARK_PACKAGES=(lua5.4)
# What only the fuzzers use: the compiler with libFuzzer and the sanitizers.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

program_only=0
benchmarks=0
fuzzers=0
build=1
for arg in "$@"; do
  case "$arg" in
    --program) program_only=1 ;;
    --benchmarks) benchmarks=1 ;;
    --fuzzers) fuzzers=1 ;;
    --no-build) build=0 ;;
    *) echo "usage: $0 [--program | --benchmarks | --fuzzers] [--no-build]" >&2; exit 2 ;;
  esac
done

BUILD_DIR=${BUILD_DIR:-build}
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
installed_note="$BUILD_DIR/packages-installed"

packages=("${PROGRAM_PACKAGES[@]}")
[ $program_only -eq 1 ] || packages+=("${TEST_PACKAGES[@]}")
[ $benchmarks -eq 0 ] || packages+=("${BENCHMARK_PACKAGES[@]}")
[ $fuzzers -eq 0 ] || packages+=("${FUZZ_PACKAGES[@]}")
# The packages an earlier run found installed, one a line.
noted=()
[ -f "$installed_note" ] && mapfile -t noted < "$installed_note"
declare -A known=()
for p in "${noted[@]}"; do [ -z "$p" ] || known[$p]=1; done
unchecked=()
for p in "${packages[@]}"; do
  [ -n "${known[$p]:-}" ] || unchecked+=("$p")
done
if [ ${#unchecked[@]} -gt 0 ]; then
  missing=()
  for p in "${unchecked[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    # Given on apt-get's own command line: sudo drops what was exported before it.
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
  mkdir -p "$BUILD_DIR"
  printf '%s\n' "${noted[@]}" "${packages[@]}" | grep -v '^$' | sort -u > "$installed_note.new"
  mv "$installed_note.new" "$installed_note"
fi

# The tests run under the clerks' locale, pl_PL.UTF-8, unless LC_ALL names another (test.sh).
# It is made only when they will use it and no locale of that name can be loaded (one the user
# built under LOCPATH counts); Debian's locales package generates only those listed in
# /etc/locale.gen, which needs root.
make_polish_locale() {
  if [ -n "$SUDO" ] && ! command -v sudo >/dev/null; then
    return 1
  fi
  echo "setup: generating the locale pl_PL.UTF-8"
  $SUDO sed -i 's/^# *\(pl_PL.UTF-8 UTF-8\)/\1/' /etc/locale.gen &&
    { grep -q '^pl_PL.UTF-8 UTF-8' /etc/locale.gen ||
      echo 'pl_PL.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null; } &&
    $SUDO locale-gen
}
suite_locale=${LC_ALL:-pl_PL.UTF-8}
if [ $program_only -eq 0 ] && [[ $suite_locale =~ ^pl_PL\.(UTF-8|utf8)$ ]] \
   && [ -n "$(LC_ALL=pl_PL.UTF-8 locale 2>&1 >/dev/null)" ] && ! make_polish_locale; then
  cat >&2 <<'END'
setup: the tests run under the locale pl_PL.UTF-8, which this machine lacks, and making it for
the whole machine needs root. Either, as root:
  sed -i 's/^# *pl_PL.UTF-8 UTF-8/pl_PL.UTF-8 UTF-8/' /etc/locale.gen && locale-gen
or make it for yourself and name its folder in LOCPATH:
  mkdir -p ~/locales && localedef -i pl_PL -f UTF-8 ~/locales/pl_PL.UTF-8 && LOCPATH=~/locales ./test.sh
or run the suite under another locale:
  LC_ALL=C.UTF-8 ./test.sh
END
  exit 1
fi

[ $build -eq 1 ] || exit 0

# VUSKAN_WERROR=ON or OFF chooses whether warnings are errors (by default they are under the
# compiler the tree is kept clean with, for the program and the tests alike); unset keeps the
# setting the build folder already has. The jobs (VUSKAN_JOBS, else the processors this process
# may use) cap moc's runs as well as the compilations: the build folder is configured again when
# they change.
jobs=${VUSKAN_JOBS:-$(nproc)}
options=("-DVUSKAN_JOBS=$jobs")
[ -n "${VUSKAN_WERROR:-}" ] && options+=("-DVUSKAN_WERROR=$VUSKAN_WERROR")
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${options[@]}"
elif { [ -n "${VUSKAN_WERROR:-}" ] && ! grep -qx "VUSKAN_WERROR:BOOL=$VUSKAN_WERROR" "$BUILD_DIR/CMakeCache.txt"; } ||
     ! grep -qx "VUSKAN_JOBS:STRING=$jobs" "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" "${options[@]}"
elif [ $program_only -eq 0 ] && grep -q "^benchmark_DIR:PATH=.*NOTFOUND" "$BUILD_DIR/CMakeCache.txt"; then
  # configured by the run command before the benchmark library was installed
  cmake -S . -B "$BUILD_DIR"
fi
targets=()
[ $program_only -eq 1 ] && targets+=(vuskan)
[ $benchmarks -eq 1 ] && targets+=(all benchmarks)
cmake --build "$BUILD_DIR" --parallel "$jobs" ${targets[@]:+--target "${targets[@]}"}
