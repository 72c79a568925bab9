#!/usr/bin/env bash
# The program in a Wayland session: weston (its X11 back end, inside this test's own virtual X
# server, since Qt's Wayland plug-in crashes on weston's headless one) with the program on Qt's
# Wayland plug-in and no X display of its own, beside a StatusNotifierItem tray on a session bus
# of the test's own. The program starts, takes the password typed into its window, opens the base
# (its start-up backup is written once the main window is shown) and keeps running. A click on the
# password's copy button puts the account's password on the Wayland clipboard. Its own command,
# Ctrl+T, then takes it to the tray as minimising does under X11: the clipboard is cleared, the
# window's process ends and a locked one waits in the tray; a click on the icon asks for the
# password again, and Esc ends the program.
# Weston runs its kiosk shell, which shows each window centred on the output (ours have a fixed
# size) and hands it the keyboard, and its debugging interface, from which the test reads where
# windows are (the scene graph) and which one has the keyboard (the protocol log): every key and
# click is sent once, when the window it is meant for can take it.
# Usage: wayland-session.sh GUI CLI SETTINGS   (run by with-own-x-server.sh; SETTINGS is the
# test tool that sets a base's settings)
set -euo pipefail
gui=$1 cli=$2 settings=$3
if ! command -v weston >/dev/null || [[ -z "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ]]; then
    echo "SKIPPED: needs weston and qt6-wayland" >&2
    exit 1
fi
for tool in weston-debug wl-paste dbus-daemon dbus-send status-notifier-watcher gtk-sni-tray-standalone; do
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
    echo "--- window with the keyboard: $(keyboard_window 2>/dev/null)" >&2
    echo "--- weston:" >&2
    cat "$scratch/weston.log" >&2
    echo "--- program:" >&2
    cat "$scratch/program.log" >&2
    exit 1
}

source "$(dirname "$0")/../support/eventually.sh"

export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --shell=kiosk-shell.so --debug --socket=vaultrix-test \
    --idle-time=0 --no-config --width=1024 --height=768 >"$scratch/weston.log" 2>&1 &
compositor=$!
eventually test -S "$XDG_RUNTIME_DIR/vaultrix-test" || fail "weston did not start"
# Only the program and the test's own Wayland clients see the compositor; the tray host stays on
# the X server, where it takes neither the output nor the keyboard.
on_weston() { WAYLAND_DISPLAY=vaultrix-test "$@"; }
# Weston names the X window its output is drawn in.
output_window() { sed -n 's/.*x11 output .*, window id \([0-9]*\).*/\1/p' "$scratch/weston.log"; }
eventually grep -q 'x11 output .*window id' "$scratch/weston.log" || fail "no weston window on the X server"
output=$(output_window)

# Every message between the compositor and its clients, from before the program connects (the
# reader is started directly, so that the end of the test stops the process itself).
WAYLAND_DISPLAY=vaultrix-test weston-debug proto -o "$scratch/proto.log" \
    2>"$scratch/weston-debug.log" &
helpers+=($!)
proto_logged() { on_weston weston-debug --list >/dev/null 2>&1 && test -s "$scratch/proto.log"; }
eventually proto_logged || fail "weston's protocol log did not start"
# The title of the window that has the keyboard: each client's toplevel followed from its surface
# to its title, and the surface the keyboard last entered (none after it left).
keyboard_window() {
    sed -nE \
        -e 's/.* client (0x[0-9a-f]+) rq xdg_wm_base@[0-9]+\.get_xdg_surface\(new id xdg_surface@([0-9]+), wl_surface@([0-9]+)\)$/surface \1 \2 \3/p' \
        -e 's/.* client (0x[0-9a-f]+) rq xdg_surface@([0-9]+)\.get_toplevel\(new id xdg_toplevel@([0-9]+)\)$/toplevel \1 \2 \3/p' \
        -e 's/.* client (0x[0-9a-f]+) rq xdg_toplevel@([0-9]+)\.set_title\("(.*)"\)$/title \1 \2 \3/p' \
        -e 's/.* client (0x[0-9a-f]+) ev wl_keyboard@[0-9]+\.enter\([0-9]+, wl_surface@([0-9]+), .*/enter \1 \2/p' \
        -e 's/.* client 0x[0-9a-f]+ ev wl_keyboard@[0-9]+\.leave\(.*/leave/p' "$scratch/proto.log" |
        awk '
            $1 == "surface" { surface[$2 " " $3] = $4 }
            $1 == "toplevel" { key = $2 " " surface[$2 " " $3]; toplevel[$2 " " $4] = key; title[key] = "" }
            $1 == "title" { text = $0; sub(/^title [^ ]+ [^ ]+ /, "", text); title[toplevel[$2 " " $3]] = text }
            $1 == "enter" { focused = $2 " " $3 }
            $1 == "leave" { focused = "" }
            END { if (focused != "") print title[focused] }'
}
# True once the window whose title matches the pattern has the keyboard.
has_keyboard() { [[ "$(keyboard_window)" == $1 ]]; }
password_window=Vaultrix
main_window="Vaultrix v*"

home=$scratch/home
mkdir "$home"
base=$home/base.dat
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state
printf 'pw\n' | "$cli" new "$base" --password-stdin >/dev/null || fail "vaultrix-cli could not make a base"
# The one account, shown when the main window opens; its password as it must reach the clipboard.
# A new base comes with a sample section, which goes once the account has a section of its own.
secret='Ключ 7$ "x"'
printf 'pw\n%s\n' "$secret" | "$cli" add "$base" Почта Ящик --login me --password-stdin >/dev/null ||
    fail "vaultrix-cli could not add the account"
mapfile -t samples < <(printf 'pw\n' | "$cli" ls "$base" --password-stdin | grep -vxF Почта || true)
for section in "${samples[@]}"; do
    printf 'pw\n' | "$cli" rm "$base" "$section" --password-stdin >/dev/null ||
        fail "vaultrix-cli could not remove the section $section"
done
# Minimising goes to the tray (slot 23), locks the base (24) and clears the clipboard (27).
"$settings" "$base" pw 23=1 24=1 27=1 || fail "the base's settings could not be set"

# The notification area: a StatusNotifierItem watcher and host on a session bus of this test.
dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$scratch/bus" &
helpers+=($!)
eventually test -s "$scratch/bus" || fail "no session bus"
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
eventually watcher_property ProtocolVersion >/dev/null || fail "the tray watcher did not come up"
gtk-sni-tray-standalone >"$scratch/host.log" 2>&1 &
helpers+=($!)
host_registered() { watcher_property IsStatusNotifierHostRegistered | grep -q true; }
eventually host_registered || fail "the tray host did not register"
# The items in the tray, each its service and, unless it is the usual one, its path.
tray_items() {
    watcher_property RegisteredStatusNotifierItems |
        grep -oE '(:[0-9.]+|org\.kde\.StatusNotifierItem-[0-9-]+)(/[^ ]+)?' || true
}
item_service() { echo "${1%%/*}"; }
item_path() { if [[ "$1" == */* ]]; then echo "/${1#*/}"; else echo /StatusNotifierItem; fi; }
# The first item of the tray that answers on the bus: an icon shown anew leaves its former
# registration in the list for a moment.
live_tray_item() {
    local item
    for item in $(tray_items); do
        if dbus-send --session --print-reply --dest="$(item_service "$item")" "$(item_path "$item")" \
            org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:Id \
            >/dev/null 2>&1; then
            echo "$item"
            return 0
        fi
    done
    return 1
}

# The program sees only the compositor: no X display to fall back on.
env -u DISPLAY "$mark" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=vaultrix-test "$gui" "$base" \
    >"$scratch/program.log" 2>&1 &
program=$!

# Weston passes the keys its output window gets to the window that has the keyboard. The main
# window shows only once the base is open.
log_in() {
    eventually has_keyboard "$password_window" || fail "no password window took the keyboard"
    xdotool type --window "$output" pw
    xdotool key --window "$output" Return
    eventually has_keyboard "$main_window"
}
log_in || fail "the base was not opened through the password window"
# The opening writes its backup.
backups=$XDG_DATA_HOME/vaultrix/VXBackUp
backed_up() { compgen -G "$backups/*_base.dat" >/dev/null; }
eventually backed_up || fail "opening the base wrote no backup"
kill -0 "$program" 2>/dev/null || fail "the program ended after opening the base"
if grep -q "Could not find the Qt platform plugin" "$scratch/program.log"; then
    fail "the program did not run on the Wayland plug-in"
fi
echo "opened under weston: $(ls "$backups")"
[[ -z "$(tray_items)" ]] || fail "an icon is in the tray while the window is open"

# Where the compositor shows the main window: its left, top, right and bottom edges.
main_window_place() {
    on_weston weston-debug scene-graph 2>/dev/null | awk '
        /top-level window .Vaultrix v/ { found = 1; next }
        found && /position:/ { gsub(/[^0-9]+/, " "); print $1, $2, $3, $4; exit }'
}
# The main window's client area is 420 by 359 pixels under its menu bar, whose height follows the
# font; the password's copy button is 20 pixels square with its top-left corner at (386, 158) of
# that area. The click goes to the button's middle, counted from the window's bottom edge.
read -r left top right bottom <<<"$(main_window_place)"
[[ -n "$bottom" ]] || fail "weston does not show the main window"
((right - left == 420)) || fail "the main window is $((right - left)) pixels wide, not its client area's 420"
xdotool mousemove --window "$output" $((left + 386 + 10)) $((bottom - 359 + 158 + 10)) click 1
clipboard() { on_weston timeout 5 wl-paste --no-newline 2>/dev/null || true; }
clipboard_holds() { [[ "$(clipboard)" == "$1" ]]; }
eventually clipboard_holds "$secret" ||
    fail "the copy button did not put the account's password on the clipboard: $(clipboard)"

# The program's own way to the tray, once the window has the keyboard back from the clipboard
# reader. Weston reads the modifiers from the X server's keyboard state, which only keys of the
# server's own (XTest) change: they go to the window under the pointer.
eventually has_keyboard "$main_window" || fail "the main window did not take the keyboard back"
xdotool mousemove --window "$output" $(((left + right) / 2)) $(((top + bottom) / 2)) key ctrl+t
program_gone() { ! kill -0 "$program" 2>/dev/null; }
eventually program_gone || fail "Ctrl+T did not take the program to the tray"
wait "$program" || fail "the window's process ended with a failure"
program=
eventually live_tray_item >/dev/null || fail "no icon in the tray after Ctrl+T"
[[ -z "$(clipboard)" ]] || fail "the clipboard was not cleared on the way to the tray: $(clipboard)"
printf 'pw\n' | "$cli" ls "$base" --password-stdin >/dev/null || fail "the base does not open after going to the tray"

# The icon's click (what a host sends for it) brings back the password window: the base is locked.
item=$(live_tray_item) || fail "the tray icon went away"
tray_process() {
    for pid in $(marked_processes); do
        grep -qzx -- -t "/proc/$pid/cmdline" 2>/dev/null && return 0
    done
    return 1
}
dbus-send --session --print-reply --dest="$(item_service "$item")" "$(item_path "$item")" \
    org.kde.StatusNotifierItem.Activate int32:10 int32:10 >/dev/null ||
    fail "the tray icon did not take the click"
restored() { ! tray_process; }
eventually restored || fail "a click on the tray icon did not restore the program"
log_in || fail "the restored program did not ask for the password and open the base"
echo "back from the tray: $(ls "$backups")"

# Esc ends the program in order: no process of it is left.
xdotool key --window "$output" Escape
ended() { [[ -z "$(marked_processes)" ]]; }
eventually ended || fail "the program did not end on Esc"
