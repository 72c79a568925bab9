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
usr/share/icons/hicolor/128x128/apps/vaultrix.png
usr/share/icons/hicolor/128x128/mimetypes/application-x-vaultrix-base.png
usr/share/icons/hicolor/16x16/apps/vaultrix.png
usr/share/icons/hicolor/16x16/mimetypes/application-x-vaultrix-base.png
usr/share/icons/hicolor/24x24/apps/vaultrix.png
usr/share/icons/hicolor/24x24/mimetypes/application-x-vaultrix-base.png
usr/share/icons/hicolor/256x256/apps/vaultrix.png
usr/share/icons/hicolor/256x256/mimetypes/application-x-vaultrix-base.png
usr/share/icons/hicolor/32x32/apps/vaultrix.png
usr/share/icons/hicolor/32x32/mimetypes/application-x-vaultrix-base.png
usr/share/icons/hicolor/48x48/apps/vaultrix.png
usr/share/icons/hicolor/48x48/mimetypes/application-x-vaultrix-base.png
usr/share/icons/hicolor/64x64/apps/vaultrix.png
usr/share/icons/hicolor/64x64/mimetypes/application-x-vaultrix-base.png
usr/share/icons/hicolor/scalable/apps/vaultrix.svg
usr/share/icons/hicolor/scalable/mimetypes/application-x-vaultrix-base.svg
usr/share/man/man1/vaultrix-cli.1.gz
usr/share/man/man1/vaultrix.1.gz
usr/share/man/ru/man1/vaultrix-cli.1.gz
usr/share/man/ru/man1/vaultrix.1.gz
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
# The program answers --help and --version in a terminal, where no display is.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/vaultrix" --version)
[[ "$said" == "vaultrix $version" ]] || { echo "vaultrix --version said: $said" >&2; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/vaultrix" --help | grep '^Использование: vaultrix' >/dev/null ||
    { echo "vaultrix --help printed no usage" >&2; exit 1; }
for size in 16 32 48 64 128 256; do
    for icon in apps/vaultrix mimetypes/application-x-vaultrix-base; do
        png=$root/usr/share/icons/hicolor/${size}x$size/$icon.png
        file "$png" | grep "PNG image data, $size x $size" >/dev/null ||
            { echo "$png: $(file -b "$png")" >&2; exit 1; }
    done
done
# Dated by the last commit, not by the build: the same sources give the same package.
if committed=$(cd "$(dirname "$0")" && LC_ALL=C TZ=UTC git log -1 --format=%cd \
    --date=format-local:'%a, %d %b %Y %H:%M:%S +0000' 2>/dev/null); then
    zcat "$root/usr/share/doc/vaultrix/changelog.gz" | grep -F -- "-- Vaultrix developers <team@vaultrix.example.org>  $committed" >/dev/null ||
        { echo "the changelog is not dated $committed, the last commit's date" >&2; exit 1; }
fi
zcat "$root/usr/share/man/man1/vaultrix-cli.1.gz" | grep "Vaultrix $version" >/dev/null ||
    { echo "the manual page does not carry version $version" >&2; exit 1; }
zcat "$root/usr/share/doc/vaultrix/changelog.gz" | sed -n 1p | grep "^vaultrix ($version)" >/dev/null ||
    { echo "the changelog does not start with version $version" >&2; exit 1; }
echo "installed tree is complete"
