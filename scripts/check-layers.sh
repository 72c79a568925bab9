#!/usr/bin/env bash
# Fails when a folder of src/ includes a layer above it. The layers point one way: the core
# (crypto, storage, generator, search, exchange) knows no window and no operating system; the
# platform talks to the system; the windows build on both, the shared look first and the main
# window last; the shell owns the process; the terminal tool uses the core and the platform.
set -euo pipefail
cd "$(dirname "$0")/.."

core_of() {
  case "$1" in
    crypto) echo "crypto" ;;
    storage) echo "crypto storage" ;;
    generator) echo "crypto storage generator" ;;
    search) echo "crypto storage search" ;;
    exchange) echo "crypto storage generator search exchange" ;;
  esac
}
core="crypto storage generator search exchange"
below_windows="$core platform ui/common"

# What each folder may include, itself included.
allowed() {
  case "$1" in
    crypto | storage | generator | search | exchange) core_of "$1" ;;
    platform) echo "crypto storage platform" ;;
    platform/fake) echo "crypto storage platform platform/fake" ;;
    ui/common) echo "$below_windows" ;;
    ui/viewer) echo "$below_windows ui/viewer" ;;
    ui/edit | ui/search | ui/settings | ui/auxiliary) echo "$below_windows ui/viewer $1" ;;
    ui/main) echo "$below_windows ui/viewer ui/edit ui/search ui/settings ui/auxiliary ui/main" ;;
    shell) echo "$below_windows ui/viewer ui/edit ui/search ui/settings ui/auxiliary ui/main shell" ;;
    app) echo "$below_windows ui/viewer ui/edit ui/search ui/settings ui/auxiliary ui/main shell app" ;;
    # The terminal tool reaches the system's clipboard through the platform, like the windows.
    cli) echo "$core platform cli" ;;
    *) return 1 ;;
  esac
}

# One pass of awk over every include line: the layer of a path is two levels for ui/ and
# platform/fake, one for the rest.
rules=""
for layer in crypto storage generator search exchange platform platform/fake ui/common ui/viewer \
  ui/edit ui/search ui/settings ui/auxiliary ui/main shell app cli; do
  rules+="$layer=$(allowed "$layer");"
done

find src -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) -print0 | sort -z |
  xargs -0 grep -HnoE '^#include "[^"]+/[^"]+"' |
  awk -v rules="$rules" -v script="$0" '
    function layer_of(path, parts) {
      split(path, parts, "/")
      if (parts[1] == "ui" || (parts[1] == "platform" && parts[2] == "fake")) return parts[1] "/" parts[2]
      return parts[1]
    }
    BEGIN {
      n = split(rules, entries, ";")
      for (i = 1; i <= n; i++) {
        if (entries[i] == "") continue
        eq = index(entries[i], "=")
        may[substr(entries[i], 1, eq - 1)] = " " substr(entries[i], eq + 1) " "
      }
    }
    {
      # file:line:#include "target"
      split($0, f, ":")
      file = f[1]; line = f[2]
      target = $0; sub(/^[^"]*"/, "", target); sub(/"$/, "", target)
      layer = layer_of(substr(file, 5))
      if (!(layer in may)) { print file ": folder " layer " has no place among the layers (add it to " script ")"; bad = 1; next }
      used = layer_of(target)
      if (index(may[layer], " " used " ") == 0) {
        print file ":" line ": " layer " includes " target " from the layer above it (" used ")"
        bad = 1
      }
    }
    END {
      if (bad) exit 1
      print "Layers: every include points down."
    }'
