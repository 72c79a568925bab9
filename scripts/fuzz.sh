#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) into
# build-fuzz/ and runs each over its seed corpus in tests/data/fuzz/ for RUNS inputs (default
# 2000: seconds, for the test command; give a larger number, or -1 for no end, by hand).
# A crash leaves its input as crash-* in build-fuzz/: add it to the seeds and a regression test.
# Debian's hardening stays out of this build: fortified library calls would hide from the address
# sanitizer the very overflows it is there to find.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-2000}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link ${sanitizers}" \
  -DCMAKE_EXE_LINKER_FLAGS="${sanitizers}" -DVAULTRIX_BUILD_FUZZ=ON \
  -DVAULTRIX_HARDENING=OFF >/dev/null
# Each target with its seed folder under tests/data/fuzz/ (import and synchronisation read the same
# external bases). The seed bases come from our own writers: build the FuzzSeeds target and run
# build-fuzz/fuzz/FuzzSeeds FOLDER to write them anew.
targets=(BaseReaderFuzz:base DecryptTextFuzz:decrypt EncodingFuzz:encoding OldBaseFuzz:old
  ImportFuzz:exchange SyncFuzz:exchange MergeRecordsFuzz:merge)
cmake --build build-fuzz -j"${FUZZ_JOBS:-2}" --target "${targets[@]%%:*}"
# The targets write their files in a temporary folder: in memory where there is one, so the
# atomic saves' syncs to disk do not set the pace.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
for pair in "${targets[@]}"; do
  target="${pair%%:*}"
  corpus="tests/data/fuzz/${pair#*:}"
  # New inputs go to a corpus of the build's own; the checked-in seeds are only read.
  found="build-fuzz/corpus/${target}"
  mkdir -p "${found}"
  echo "== ${target} (${runs} runs)"
  (cd build-fuzz && QT_QPA_PLATFORM=offscreen "./fuzz/${target}" -runs="${runs}" \
    -max_len=65536 "../${found}" "../${corpus}")
done
