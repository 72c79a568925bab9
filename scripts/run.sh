#!/usr/bin/env bash
# Builds the program and starts it; arguments go to the program (a base to open, options).
# Without a desktop session the windows open on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
headless=false
[[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && headless=true
if $headless; then scripts/bootstrap.sh --headless; else scripts/bootstrap.sh; fi
scripts/build.sh
program=build/src/app/vaultrix
if $headless; then
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
