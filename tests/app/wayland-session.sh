#!/usr/bin/env bash
# The program in a Wayland session: weston (its X11 back end, inside this test's own virtual X
# server, since Qt's Wayland plug-in crashes on weston's headless one) with the program on Qt's
# Wayland plug-in and no X display of its own. The program starts, takes the password typed into
# its window, opens the base (its start-up backup is written once the main window is shown) and
# keeps running.
# Usage: wayland-session.sh GUI CLI   (run by with-own-x-server.sh)
set -euo pipefail
gui=$1 cli=$2
if ! command -v weston >/dev/null || [[ -z "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ]]; then
    echo "SKIPPED: needs weston and qt6-wayland" >&2
    exit 1
fi

scratch=$(mktemp -d)
compositor=
program=
cleanup() {
    set +e
    [[ -n "$program" ]] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    [[ -n "$compositor" ]] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "$1" >&2
    echo "--- weston:" >&2
    cat "$scratch/weston.log" >&2
    echo "--- program:" >&2
    cat "$scratch/program.log" >&2
    exit 1
}
# Waits up to 30 seconds for the command to succeed.
wait_for() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=vaultrix-test --idle-time=0 --no-config \
    --width=1024 --height=768 >"$scratch/weston.log" 2>&1 &
compositor=$!
wait_for test -S "$XDG_RUNTIME_DIR/vaultrix-test" || fail "weston did not start"
# Weston names the X window its output is drawn in.
output_window() { sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$scratch/weston.log"; }
wait_for grep -q 'x11 output .*window id' "$scratch/weston.log" || fail "no weston window on the X server"
output=$(output_window)

home=$scratch/home
mkdir "$home"
base=$home/base.dat
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state
printf 'pw\n' | "$cli" new "$base" --password-stdin >/dev/null || fail "vaultrix-cli could not make a base"

# The program sees only the compositor: no X display to fall back on.
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=vaultrix-test "$gui" "$base" \
    >"$scratch/program.log" 2>&1 &
program=$!

# Weston passes the keys its output window gets to the focused surface: the password window, the
# only one. A key sent before the window is up is lost; a wrong or partial password only empties
# the box, so the whole password is typed again.
backups=$XDG_DATA_HOME/vaultrix/VXBackUp
for _ in $(seq 30); do
    compgen -G "$backups/*_base.dat" >/dev/null && break
    kill -0 "$program" 2>/dev/null || fail "the program ended"
    xdotool mousemove --window "$output" 512 384 2>/dev/null || true
    xdotool type --window "$output" pw 2>/dev/null || true
    xdotool key --window "$output" Return 2>/dev/null || true
    sleep 1
done
compgen -G "$backups/*_base.dat" >/dev/null || fail "the base was not opened through the password window"
kill -0 "$program" 2>/dev/null || fail "the program ended after opening the base"
if grep -q "Could not find the Qt platform plugin" "$scratch/program.log"; then
    fail "the program did not run on the Wayland plug-in"
fi
echo "opened under weston: $(ls "$backups")"
