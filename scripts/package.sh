#!/usr/bin/env bash
# Builds the program and its Debian package: build/vaultrix_<version>_<architecture>.deb, the
# version being the project's own in CMakeLists.txt. Install it with
#   apt install ./build/vaultrix_*.deb
# Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh --package
scripts/build.sh "$@"
cd build
rm -f vaultrix_*.deb
cpack -G DEB
ls "$PWD"/vaultrix_*.deb
