#!/usr/bin/env bash
# Runs the freedesktop and AppStream validators on the menu entry and the software-centre data.
# A desktop-file-validate hint is advice and passes; anything else fails, down to the AppStream
# validator's pedantic notes.
# Usage: validators.sh desktop FILE | metainfo FILE
set -uo pipefail
kind=$1 file=$2
case $kind in
    desktop) report=$(desktop-file-validate "$file" 2>&1) ;;
    metainfo) report=$(appstreamcli validate --pedantic --no-net --no-color "$file" 2>&1) ;;
    *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac
status=$?
echo "$report"
if ((status != 0)) || grep -Eq '(^|: )(E|W|I|P|error|warning|info|pedantic):' <<<"$report"; then
    echo "$kind validation failed" >&2
    exit 1
fi
