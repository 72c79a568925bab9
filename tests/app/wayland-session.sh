#!/usr/bin/env bash
# The program in a Wayland session: weston (its X11 back end, inside this test's own virtual X
# server, since Qt's Wayland plug-in crashes on weston's headless one) with the program on Qt's
# Wayland plug-in and no X display of its own, beside a StatusNotifierItem tray on a session bus
# of the test's own. The program starts, takes the password typed into its window, opens the base
# (its start-up backup is written once the main window is shown) and keeps running. Its own
# command, Ctrl+T, then takes it to the tray as minimising does under X11: the Wayland clipboard
# is cleared, the window's process ends and a locked one waits in the tray; a click on the icon
# asks for the password again, and Esc ends the program.
# Usage: wayland-session.sh GUI CLI SETTINGS   (run by with-own-x-server.sh; SETTINGS is the
# test tool that sets a base's settings)
set -euo pipefail
gui=$1 cli=$2 settings=$3
if ! command -v weston >/dev/null || [[ -z "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ]]; then
    echo "SKIPPED: needs weston and qt6-wayland" >&2
    exit 1
fi
for tool in wl-copy wl-paste dbus-daemon dbus-send status-notifier-watcher gtk-sni-tray-standalone; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: needs $tool" >&2
        exit 1
    fi
done

scratch=$(mktemp -d)
compositor=
program=
helpers=()
# Every process of the program carries this mark, also those it starts anew, which are no
# children of this script.
mark="VAULTRIX_WAYLAND_TEST=$scratch"
marked_processes() {
    grep -lzx -- "$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}
cleanup() {
    set +e
    [[ -n "$program" ]] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
    for pid in $(marked_processes); do kill "$pid" 2>/dev/null; done
    for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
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
# Minimising goes to the tray (slot 23), locks the base (24) and clears the clipboard (27).
"$settings" "$base" pw 23=1 24=1 27=1 || fail "the base's settings could not be set"

# The notification area: a StatusNotifierItem watcher and host on a session bus of this test.
dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$scratch/bus" &
helpers+=($!)
wait_for test -s "$scratch/bus" || fail "no session bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$scratch/bus")
export DBUS_SESSION_BUS_ADDRESS
# One property of the watcher, as dbus-send prints it.
watcher_property() {
    dbus-send --session --print-reply=literal --dest=org.kde.StatusNotifierWatcher \
        /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
        string:org.kde.StatusNotifierWatcher "string:$1" 2>/dev/null
}
status-notifier-watcher >"$scratch/watcher.log" 2>&1 &
helpers+=($!)
wait_for watcher_property ProtocolVersion >/dev/null || fail "the tray watcher did not come up"
gtk-sni-tray-standalone >"$scratch/host.log" 2>&1 &
helpers+=($!)
host_registered() { watcher_property IsStatusNotifierHostRegistered | grep -q true; }
wait_for host_registered || fail "the tray host did not register"
# The items in the tray, each its service and, unless it is the usual one, its path.
tray_items() {
    watcher_property RegisteredStatusNotifierItems |
        grep -oE '(:[0-9.]+|org\.kde\.StatusNotifierItem-[0-9-]+)(/[^ ]+)?' || true
}

# The program sees only the compositor: no X display to fall back on.
env -u DISPLAY "$mark" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=vaultrix-test "$gui" "$base" \
    >"$scratch/program.log" 2>&1 &
program=$!

# Weston passes the keys its output window gets to the focused surface: the password window, the
# only one. A key sent before the window is up is lost; a wrong or partial password only empties
# the box, so the whole password is typed again. Each opening through the password window writes
# a backup named by the second.
backups=$XDG_DATA_HOME/vaultrix/VXBackUp
backup_count() { compgen -G "$backups/*_base.dat" | wc -l; }
log_in() {
    local wanted=$1
    for _ in $(seq 30); do
        [[ $(backup_count) -ge $wanted ]] && return 0
        xdotool mousemove --window "$output" 512 384 2>/dev/null || true
        xdotool type --window "$output" pw 2>/dev/null || true
        xdotool key --window "$output" Return 2>/dev/null || true
        sleep 1
    done
    return 1
}
log_in 1 || fail "the base was not opened through the password window"
kill -0 "$program" 2>/dev/null || fail "the program ended after opening the base"
if grep -q "Could not find the Qt platform plugin" "$scratch/program.log"; then
    fail "the program did not run on the Wayland plug-in"
fi
echo "opened under weston: $(ls "$backups")"

# Another program's text on the Wayland clipboard, read back by a second Wayland client.
export WAYLAND_DISPLAY=vaultrix-test
wl-copy --foreground "outside text" 2>"$scratch/wl-copy.log" &
helpers+=($!)
clipboard() { timeout 5 wl-paste --no-newline 2>/dev/null || true; }
wait_for test "$(clipboard)" = "outside text" || fail "wl-copy's text never reached the clipboard"
[[ -z "$(tray_items)" ]] || fail "an icon is in the tray while the window is open"

# The program's own way to the tray. The clipboard tools took the focus for a moment; the key is
# sent again until the window's process has gone. Weston reads the modifiers from the X server's
# keyboard state, which only keys of the server's own (XTest) change: they go to the window under
# the pointer.
for _ in $(seq 20); do
    kill -0 "$program" 2>/dev/null || break
    xdotool mousemove --window "$output" 512 384 2>/dev/null || true
    xdotool key ctrl+t 2>/dev/null || true
    sleep 1
done
kill -0 "$program" 2>/dev/null && fail "Ctrl+T did not take the program to the tray"
wait "$program" || fail "the window's process ended with a failure"
program=
wait_for test -n "$(tray_items)" || fail "no icon in the tray after Ctrl+T"
[[ -z "$(clipboard)" ]] || fail "the clipboard was not cleared on the way to the tray: $(clipboard)"
printf 'pw\n' | "$cli" ls "$base" --password-stdin >/dev/null || fail "the base does not open after going to the tray"

# The icon's click (what a host sends for it) brings back the password window: the base is locked.
# A click that comes while the tray process is still settling is sent again.
item=$(tray_items | head -n1)
path=/StatusNotifierItem
[[ "$item" == */* ]] && path=/${item#*/}
tray_process() {
    for pid in $(marked_processes); do
        grep -qzx -- -t "/proc/$pid/cmdline" 2>/dev/null && return 0
    done
    return 1
}
for _ in $(seq 20); do
    tray_process || break
    dbus-send --session --print-reply --dest="${item%%/*}" "$path" \
        org.kde.StatusNotifierItem.Activate int32:10 int32:10 >/dev/null 2>&1 || true
    sleep 1
done
tray_process && fail "a click on the tray icon did not restore the program"
log_in 2 || fail "the restored program did not ask for the password and open the base"
echo "back from the tray: $(ls "$backups")"

# Esc ends the program in order: no process of it is left.
ended() { [[ -z "$(marked_processes)" ]]; }
for _ in $(seq 20); do
    ended && break
    xdotool key --window "$output" Escape 2>/dev/null || true
    sleep 1
done
ended || fail "the program did not end on Esc"
