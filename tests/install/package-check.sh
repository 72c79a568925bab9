#!/usr/bin/env bash
# Builds the Debian package from the build tree, checks its control fields, and runs lintian on
# it: an error or a warning fails, and so does any hardening tag, shown even at the info level.
# Leaves the package in OUT_DIR for the tests after it.
# Usage: package-check.sh BUILD_DIR OUT_DIR VERSION
set -euo pipefail
build=$1 out=$2 version=$3
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/vaultrix_*.deb)

failed=0
field() { dpkg-deb -f "$deb" "$1"; }
check() {
    local name=$1 pattern=$2 value
    value=$(field "$name")
    [[ $value =~ $pattern ]] || { echo "$name: '$value' does not match '$pattern'" >&2; failed=1; }
}
check Package '^vaultrix$'
check Version "^${version//./\\.}$"
check Architecture '^[a-z0-9]+$'
check Section '^utils$'
# dpkg-shlibdeps found the libraries the binaries link; the SVG plug-in is named by hand.
check Depends 'libc6 \(>= '
check Depends 'libqt6widgets6 \(>= '
check Depends 'libqt6svg6'
check Recommends 'qt6-wayland'
check Recommends 'qt6-translations-l10n'
check Description '^password manager'
[[ $(field Description | wc -l) -gt 3 ]] || { echo "no long description" >&2; failed=1; }
[[ "$(basename "$deb")" == "vaultrix_${version}_$(field Architecture).deb" ]] ||
    { echo "unexpected package name $(basename "$deb")" >&2; failed=1; }

report=$(lintian --allow-root --fail-on error,warning --display-info "$deb") || failed=1
echo "$report"
if grep 'hardening' <<<"$report" | grep -vq 'hardening-no-fortify-functions'; then
    echo "lintian finds binaries built without Debian's hardening" >&2
    failed=1
fi
# That one is lintian's guess from the calls it knows: a binary whose only checked calls are
# others (explicit_bzero's, say) is still fortified. Decided by the checked calls it does make.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for binary in $(sed -n 's/.*hardening-no-fortify-functions \[\(.*\)\]/\1/p' <<<"$report"); do
    symbols=$(objdump -T "$unpacked/$binary")
    grep -q '__[a-z_]*_chk' <<<"$symbols" ||
        { echo "$binary makes no fortified call" >&2; failed=1; }
done
# The licence the sources carry, in the machine-readable copyright file.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/vaultrix/copyright | grep '^License: GPL-3+$' >/dev/null ||
    { echo "the copyright file does not name GPL-3+" >&2; failed=1; }
exit $failed
