#!/usr/bin/env bash
# Formats the manual pages, English and Russian, with every groff warning on, in a C locale and in
# a Russian one; checks that vaultrix-cli's pages name each of the tool's commands and each of its
# exit statuses; and that man, asked as a reader would ask, finds the English page in a C locale,
# the Russian one with -L ru, and the program by the word "password".
# Usage: man-pages.sh PAGE_DIR CLI EXIT_STATUS_HEADER
set -euo pipefail
pages=$1 cli=$2 header=$3
failed=0
# The English pages in any locale, the Russian ones where their letters can be shown.
for check in "C vaultrix.1" "C vaultrix-cli.1" "C.UTF-8 vaultrix.1" "C.UTF-8 vaultrix-cli.1" \
    "C.UTF-8 ru/vaultrix.1" "C.UTF-8 ru/vaultrix-cli.1"; do
    read -r locale page <<<"$check"
    warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$pages/$page" 2>&1 >/dev/null)
    if [[ -n "$warnings" ]]; then
        echo "$page ($locale): $warnings" >&2
        failed=1
    fi
done

statuses=$(sed -n 's/.*constexpr int kExit[A-Za-z]* = \([0-9]*\);.*/\1/p' "$header")
[[ -n "$statuses" ]] || { echo "no exit statuses found in $header" >&2; exit 1; }
commands=$("$cli" --help | awk '/^  [a-z]/ { print $1 }')
# The page, the heading of its exit statuses.
for pair in "vaultrix-cli.1:EXIT STATUS" "ru/vaultrix-cli.1:КОДЫ ЗАВЕРШЕНИЯ"; do
    file=$pages/${pair%%:*} heading=${pair#*:}
    page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$file" 2>/dev/null)
    for command in $commands; do
        grep -Eq "^ +$command( |$)" <<<"$page" || { echo "$file: no entry for the command $command" >&2; failed=1; }
    done
    section=$(sed -n "/^$heading/,/^[^ ]/p" <<<"$page")
    for status in $statuses; do
        grep -Eq "^ +$status( |$)" <<<"$section" || { echo "$file: exit status $status is not documented" >&2; failed=1; }
    done
done

# A manual tree as installed, read as users read it.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/man1" "$tree/ru/man1"
for page in vaultrix.1 vaultrix-cli.1; do
    gzip -nc "$pages/$page" >"$tree/man1/$page.gz"
    gzip -nc "$pages/ru/$page" >"$tree/ru/man1/$page.gz"
done
export MANPATH=$tree
english=$(LANG=C LC_ALL=C MANWIDTH=80 man vaultrix 2>&1)
grep -q "password manager" <<<"$english" || { echo "LANG=C man vaultrix: $english" >&2; failed=1; }
if LC_ALL=C grep -q $'[\x80-\xff]' <<<"$english"; then
    echo "the page a C locale shows is not plain ASCII" >&2
    failed=1
fi
russian=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -L ru vaultrix 2>&1)
grep -q "менеджер паролей" <<<"$russian" || { echo "man -L ru vaultrix: $russian" >&2; failed=1; }
mandb -q "$tree" 2>/dev/null || true
found=$(LC_ALL=C apropos password 2>&1)
grep -q "^vaultrix " <<<"$found" || { echo "apropos password: $found" >&2; failed=1; }
exit $failed
