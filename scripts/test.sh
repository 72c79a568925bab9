#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh --tests
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The readers of outside data under libFuzzer, briefly; scripts/fuzz.sh RUNS for longer.
scripts/fuzz.sh 2000
