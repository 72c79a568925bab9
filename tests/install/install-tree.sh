#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks the tree: every file in its place, nothing
# else (no static libraries, no headers), the programs runnable, and the installed tool's version.
# Usage: install-tree.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

expected='usr/bin/vaultrix
usr/bin/vaultrix-cli
usr/share/applications/org.example.vaultrix.desktop
usr/share/bash-completion/completions/vaultrix-cli
usr/share/doc/vaultrix/changelog.gz
usr/share/doc/vaultrix/copyright
usr/share/icons/hicolor/scalable/apps/vaultrix.svg
usr/share/man/man1/vaultrix-cli.1.gz
usr/share/man/man1/vaultrix.1.gz
usr/share/metainfo/org.example.vaultrix.metainfo.xml
usr/share/mime/packages/vaultrix.xml
usr/share/vaultrix/vaultrix-manual.html'
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
if [[ "$actual" != "$expected" ]]; then
    echo "installed tree differs from the expected one:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2
    exit 1
fi

for program in vaultrix vaultrix-cli; do
    [[ -x "$root/usr/bin/$program" ]] || { echo "$program is not executable" >&2; exit 1; }
done
said=$("$root/usr/bin/vaultrix-cli" --version)
[[ "$said" == "vaultrix-cli $version" ]] || { echo "--version said: $said" >&2; exit 1; }
zcat "$root/usr/share/man/man1/vaultrix-cli.1.gz" | grep -q "Vaultrix $version" ||
    { echo "the manual page does not carry version $version" >&2; exit 1; }
zcat "$root/usr/share/doc/vaultrix/changelog.gz" | head -1 | grep -q "^vaultrix ($version)" ||
    { echo "the changelog does not start with version $version" >&2; exit 1; }
echo "installed tree is complete"
