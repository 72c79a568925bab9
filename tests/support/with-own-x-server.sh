#!/usr/bin/env bash
# Runs a command on a virtual X server of its own and stops the server after it.
#   with-own-x-server.sh COMMAND [ARGUMENTS...]
# The server picks a free display itself and reports it (-displayfd), so tests that ctest runs at
# the same time never share a display or race for one. Only holders of this run's cookie may
# connect: synthetic keys go to this run's windows and nobody else reads them.
set -euo pipefail

if [[ $# -eq 0 ]]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi

private=$(mktemp -d)
server=
stop() {
  if [[ -n "$server" ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$private"
}
trap stop EXIT

export XAUTHORITY="$private/Xauthority"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server accepts every cookie of its file whatever display the entry names; clients look for
# their display's entry, added once the number is known.
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"

mkfifo "$private/display"
# -noreset: when its last client leaves, a server resets and refuses connections for that moment;
# a test whose program has just ended and whose next client connects then would fail at random.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 1280x1024x24 \
  3>"$private/display" 2>"$private/server.log" &
server=$!

# The number arrives once the server accepts connections; a server that fails closes the pipe.
if ! read -r -t 30 number <"$private/display" || [[ ! "$number" =~ ^[0-9]+$ ]]; then
  echo "Xvfb did not start:" >&2
  cat "$private/server.log" >&2
  exit 1
fi
xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"
export DISPLAY=":$number"

status=0
"$@" || status=$?
exit "$status"
