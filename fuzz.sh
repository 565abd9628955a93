#!/usr/bin/env bash
# Fuzzes the control library's decoders (LZRW1 blocks, compressed blocks, item records) with
# libFuzzer for a minute (or the number of seconds given). Never part of the test command.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh --no-build
need=()
command -v clang++ >/dev/null 2>&1 || need+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed" || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVUSKAN_FUZZ=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link"
fi
ninja -C build-fuzz fuzz_containers
mkdir -p build-fuzz/corpus
build-fuzz/tests/fuzz/fuzz_containers build-fuzz/corpus -max_total_time="${1:-60}" -max_len=70000
