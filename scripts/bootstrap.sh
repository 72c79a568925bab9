#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, and the browser tests' npm packages,
# when they are missing.
# Safe to run again: it only asks apt-get for what dpkg does not already have.
#   scripts/bootstrap.sh           what building the program needs
#   scripts/bootstrap.sh --tests   also what the tests need (GoogleTest, Chromium, Node.js)
#   scripts/bootstrap.sh --package also what building the Debian package needs
#   scripts/bootstrap.sh --bench   also the reference libraries the benchmarks compare against
#   scripts/bootstrap.sh --headless  also the virtual X server the program's windows run on
set -euo pipefail

usage="usage: $0 [--tests | --bench | --headless]"
if [[ $# -gt 1 ]]; then
  echo "$usage" >&2
  exit 2
fi

tests=false
# CPack's Debian packages: dpkg-shlibdeps computes their Depends; fakeroot and file help it.
package_tools=(dpkg-dev fakeroot file)
# libqt6svg6 draws the program's pictures, which are kept as SVG; libxxhash-dev hashes the
# records a merge compares (its package's Depends gets libxxhash0 from dpkg-shlibdeps).
# libzxcvbn-dev estimates how strong a password is (the generator, the account editor, analyze).
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6svg6 libxxhash-dev libgtest-dev
  libgmock-dev libx11-dev libxcb1-dev libxtst-dev libxkbcommon-dev libzxcvbn-dev)
case "${1:-}" in
  # A machine without a desktop runs the windows on a virtual X server.
  --headless) packages+=(xvfb xauth) ;;
  --tests)
    tests=true
    # pdftotext reads back what the note viewer prints; clang-format checks the layout; xclip
    # reads the clipboard the program fills from another process; trayer is the notification
    # area the tray tests dock into; clang builds the fuzz targets (scripts/fuzz.sh).
    packages+=(chromium nodejs xvfb xauth dbus-daemon poppler-utils clang-format xclip trayer
      clang-14)
    # The installed program's checks: its validators, manual pages, shell completion, package
    # (lintian) and a run of the unpacked package clicked through with xdotool.
    packages+=(desktop-file-utils appstream man-db groff-base bash-completion lintian xdotool
      "${package_tools[@]}")
    # Another process reads what the program put on the clipboard.
    packages+=(xclip)
    # Qt's own Russian texts; the program under a Wayland compositor (weston, run inside the
    # virtual X server) and that compositor's clipboard read from outside (wl-clipboard); a
    # StatusNotifierItem tray (watcher and host) beside the XEmbed one.
    packages+=(qt6-translations-l10n qt6-wayland weston wl-clipboard
      haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils)
    # Some Node.js builds bring their own npm; Debian's package is only needed where there is none.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
  --package) packages+=("${package_tools[@]}") ;;
  --bench) packages+=(libbenchmark-dev libssl-dev libgcrypt20-dev libcrypto++-dev) ;;
  "") ;;
  *)
    echo "unknown option: $1" >&2
    echo "$usage" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi

  export DEBIAN_FRONTEND=noninteractive
  if ! apt-get install -y -q "${missing[@]}"; then
    # A fresh machine may have stale or empty package lists.
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
  fi
fi

# The HTML export tests drive Debian's Chromium through playwright-core, pinned by the lock file.
browser_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/exchange/browser"
if $tests && [[ ! -d "$browser_tests/node_modules" ]]; then
  (cd "$browser_tests" && npm ci --no-audit --no-fund)
fi
