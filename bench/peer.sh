#!/bin/bash
# Our terminal tool beside KeePassXC's (keepassxc-cli, from Debian's keepassxc) on the same
# accounts: open and list the top level (our sections, its groups), show one account, add one
# account. KeePassXC's database gets the cheapest key derivation its tool accepts (100 ms target
# decryption time); what that derivation and the rest of a start cost is measured apart, on an
# empty database with the same settings, as ours is on a base of one account. Every figure is
# the CPU time (user + system) of a whole process, the fastest of REPEAT runs taken in turns.
# Not part of the test command.
#
# Usage: bench/peer.sh [BUILD_DIR] [ACCOUNTS] [REPEAT]   (defaults: build 100000 5)
# BUILD_DIR must hold vaultrix-cli and the benchmarks (-DVAULTRIX_BUILD_BENCH=ON).
set -euo pipefail

build=${1:-build}
accounts=${2:-100000}
repeat=${3:-5}
cli=$build/src/cli/vaultrix-cli
make_base=$build/bench/vaultrix_make_bench_base
password='bench password'

for tool in "$cli" "$make_base"; do
    [[ -x $tool ]] || { echo "missing $tool: build with -DVAULTRIX_BUILD_BENCH=ON" >&2; exit 2; }
done
command -v keepassxc-cli >/dev/null || {
    echo "keepassxc-cli is missing: apt-get install keepassxc" >&2
    exit 2
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same accounts as the generated base: sections of 100, the same six fields.
"$make_base" "$work/ours.dat" rc "$accounts"
"$make_base" "$work/one.dat" rc 1
python3 - "$work/peer.xml" "$accounts" <<'PY'
import base64, sys, uuid
from xml.sax.saxutils import escape

path, accounts = sys.argv[1], int(sys.argv[2])

def uid():
    return base64.b64encode(uuid.uuid4().bytes).decode()

def field(key, value, protect=False):
    attribute = ' ProtectInMemory="True"' if protect else ''
    return (f'<String><Key>{key}</Key><Value{attribute}>{escape(value)}</Value></String>')

with open(path, 'w', encoding='utf-8') as out:
    out.write('<?xml version="1.0" encoding="utf-8" standalone="yes"?>\n<KeePassFile><Meta>'
              '<Generator>bench</Generator></Meta><Root><Group><UUID>' + uid() +
              '</UUID><Name>Root</Name>')
    for i in range(accounts):
        if i % 100 == 0:
            if i:
                out.write('</Group>')
            out.write(f'<Group><UUID>{uid()}</UUID><Name>Раздел {i // 100}</Name>')
        out.write('<Entry><UUID>' + uid() + '</UUID>' +
                  field('Title', f'Аккаунт {i}') +
                  field('UserName', f'user{i}@example.org') +
                  field('Password', f'Пароль-{i}', True) +
                  field('URL', f'https://www.example.org/login/{i}') +
                  field('Notes', f'user{i}@mail.example.org\nКомментарий к записи номер {i}: '
                                 'вторая строка\nи третья строка текста.') +
                  '</Entry>')
    out.write('</Group></Group></Root></KeePassFile>\n')
PY
printf '%s\n%s\n' "$password" "$password" |
    keepassxc-cli import -q -p -t 100 "$work/peer.xml" "$work/peer.kdbx" >/dev/null
printf '%s\n%s\n' "$password" "$password" |
    keepassxc-cli db-create -q -p -t 100 "$work/empty.kdbx" >/dev/null
kdf=$(printf '%s\n' "$password" | keepassxc-cli db-info -q "$work/peer.kdbx" | grep '^KDF')

# CPU seconds of one run of the command; its input comes from the first argument.
cpu() {
    local input=$1
    shift
    /usr/bin/time -f '%U %S' -o "$work/time" "$@" <<<"$input" >/dev/null 2>"$work/err" || {
        echo "failed: $*" >&2
        cat "$work/err" >&2
        exit 1
    }
    awk '{ printf "%.4f", $1 + $2 }' "$work/time"
}

middle=$((accounts / 2))
section="Раздел $((middle / 100))"
account="Аккаунт $middle"
declare -A best
keep() { # name seconds
    if [[ -z ${best[$1]:-} ]] || awk "BEGIN { exit !($2 < ${best[$1]}) }"; then best[$1]=$2; fi
}
for ((run = 0; run < repeat; run++)); do
    keep ours-start "$(cpu "$password" "$cli" ls --password-stdin "$work/one.dat")"
    keep peer-start "$(cpu "$password" keepassxc-cli ls -q "$work/empty.kdbx")"
    keep ours-list "$(cpu "$password" "$cli" ls --password-stdin "$work/ours.dat")"
    keep peer-list "$(cpu "$password" keepassxc-cli ls -q "$work/peer.kdbx")"
    keep ours-show "$(cpu "$password" "$cli" show --password-stdin "$work/ours.dat" "$section" \
        "$account")"
    keep peer-show "$(cpu "$password" keepassxc-cli show -q "$work/peer.kdbx" \
        "$section/$account")"
    keep ours-add "$(cpu "$password"$'\n'"secret" "$cli" add --password-stdin \
        "$work/ours.dat" "$section" "Новый $run")"
    keep peer-add "$(cpu "$password"$'\n'"secret" keepassxc-cli add -q -p \
        "$work/peer.kdbx" "$section/Новый $run")"
done

echo "$accounts accounts; KeePassXC $(keepassxc-cli --version), $kdf"
echo "CPU seconds of a whole process, fastest of $repeat"
printf '%-30s %9s %9s %9s %14s\n' "" "ours" "KeePassXC" "x ours" "x ours, net"
printf '%-30s %9.3f %9.3f %9.2f %14s\n' "start: one-account base / empty" "${best[ours-start]}" \
    "${best[peer-start]}" "$(awk "BEGIN { print ${best[peer-start]} / ${best[ours-start]} }")" "-"
for row in list show add; do
    ours=${best[ours-$row]}
    peer=${best[peer-$row]}
    printf '%-30s %9.3f %9.3f %9.2f %14.2f\n' "$row" "$ours" "$peer" \
        "$(awk "BEGIN { print $peer / $ours }")" \
        "$(awk "BEGIN { print ($peer - ${best[peer-start]}) / ($ours - ${best[ours-start]}) }")"
done
echo "net: less each side's start (KeePassXC's start is mostly its key derivation)"
