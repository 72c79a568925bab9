#!/usr/bin/env bash
# Formats the manual pages with every groff warning on, and checks that vaultrix-cli's page
# names each of the tool's commands and each of its exit statuses.
# Usage: man-pages.sh PAGE_DIR CLI EXIT_STATUS_HEADER
set -euo pipefail
pages=$1 cli=$2 header=$3
failed=0
for page in "$pages"/vaultrix.1 "$pages"/vaultrix-cli.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [[ -n "$warnings" ]]; then
        echo "$page: $warnings" >&2
        failed=1
    fi
done

page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$pages/vaultrix-cli.1" 2>/dev/null)
for command in $("$cli" --help | awk '/^  [a-z]/ { print $1 }'); do
    grep -Eq "^ +$command( |$)" <<<"$page" || { echo "no entry for the command $command" >&2; failed=1; }
done
statuses=$(sed -n 's/.*constexpr int kExit[A-Za-z]* = \([0-9]*\);.*/\1/p' "$header")
[[ -n "$statuses" ]] || { echo "no exit statuses found in $header" >&2; exit 1; }
section=$(sed -n '/^КОДЫ ЗАВЕРШЕНИЯ/,/^[^ ]/p' <<<"$page")
for status in $statuses; do
    grep -Eq "^ +$status( |$)" <<<"$section" || { echo "exit status $status is not documented" >&2; failed=1; }
done
exit $failed
