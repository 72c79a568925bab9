#!/usr/bin/env bash
# Unpacks the package as an installation would place it, and runs it as root and as an ordinary
# user (nobody), each with a home of the test's own, on an X server of the test's own: the
# program creates its base in the user's data folder and writes nothing into the installed tree
# (which root could write), the installed vaultrix-cli lists that base and gives it a password,
# and opening it through the password window leaves its backup in the data folder too.
# Usage: installed-copy.sh DEB_DIR VERSION
set -euo pipefail
debs=$1 version=$2
user=nobody
group=$(id -gn "$user")
if (($(id -u) != 0)); then
    echo "needs root to run the program as $user" >&2
    exit 1
fi

scratch=$(mktemp -d)
xvfb=
program=
cleanup() {
    set +e
    [[ -n "$program" ]] && kill "$program" 2>/dev/null
    # The program's later processes are the X server's clients: they end with it.
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
chmod 755 "$scratch"
tree=$scratch/tree
home=$scratch/home
dpkg-deb -x "$(ls "$debs"/vaultrix_*.deb)" "$tree"
mkdir "$home" "$scratch/root-home" "$scratch/runtime"
chown "$user:$group" "$home" "$scratch/runtime"
chmod 700 "$scratch/runtime"

source "$(dirname "$0")/../support/eventually.sh"

# -noreset: a server whose last client leaves resets and refuses connections for a moment, and
# here the program's processes come and go.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
eventually test -s "$scratch/display" || { cat "$scratch/xvfb.log" >&2; exit 1; }
display=:$(head -1 "$scratch/display")
export DISPLAY=$display

as_user() {
    runuser -u "$user" -- env -i HOME="$home" XDG_RUNTIME_DIR="$scratch/runtime" \
        PATH=/usr/bin:/bin DISPLAY="$display" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 "$@"
}
# The first window titled $1 (further arguments: xdotool's search options), waiting up to 30
# seconds. A search reads every window's name, and a window that closes meanwhile ends xdotool
# with an X error: the question is asked again until it names one.
find_window() {
    local title=$1 id
    shift
    for _ in $(seq 300); do
        id=$(xdotool search "$@" --name "^$title\$" 2>/dev/null | head -1) || true
        [[ -n "$id" ]] && echo "$id" && return 0
        sleep 0.1
    done
    return 1
}
# The first window titled $1 that is shown.
window() { find_window "$1" --onlyvisible; }
# Whether the window $1 has the keyboard. Without a window manager a new window takes it a moment
# after it is shown, once it can take keys and clicks; one sent before then goes astray.
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
process_gone() { ! kill -0 "$1" 2>/dev/null; }
fail() {
    echo "$1" >&2
    echo "windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | paste -sd'|')" >&2
    cat "$scratch/program.log" >&2
    exit 1
}

# Starts the program as $1 (a user, or root) with the home $2, creates the first base through the
# master password window and waits until it opens; checks where the base and the program's folders
# went, and that nothing was written into the installed tree.
first_start() {
    local who=$1 own_home=$2 base=$2/.local/share/vaultrix/vaultrix.dat
    run_as() {
        runuser -u "$who" -- env -i HOME="$own_home" XDG_RUNTIME_DIR="$scratch/runtime" \
            PATH=/usr/bin:/bin DISPLAY="$display" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 "$@"
    }
    touch "$scratch/before"
    run_as "$tree/usr/bin/vaultrix" >"$scratch/program.log" 2>&1 &
    program=$!
    start=$(window "Vaultrix") || fail "the master password window did not appear for $who"

    # No base yet: the picture button at the right end of the top row creates one.
    eventually has_focus "$start" || fail "the master password window never took the keyboard"
    eval "$(xdotool getwindowgeometry --shell "$start")"
    xdotool mousemove --window "$start" $((WIDTH - 20)) 20 click 1
    save=$(window "Создать новую базу") || fail "the new base dialog did not appear for $who"
    # The dialog proposes vaultrix.dat in the program's folder; Return takes it.
    eventually has_focus "$save" || fail "the new base dialog never took the keyboard"
    xdotool key Return
    eventually test -e "$base" || fail "no base in the data folder of $who"
    [[ $(stat -c '%U %a' "$base") == "$who 600" ]] || fail "base has owner and mode $(stat -c '%U %a' "$base")"
    [[ $(stat -c '%a' "$own_home/.local/share/vaultrix") == 700 ]] ||
        fail "the data folder of $who is not the owner's alone"

    # The program starts again on the new base, which has no password yet.
    main=$(find_window "Vaultrix v$version") ||
        fail "the main window did not open on the new base for $who"
    # An installed program writes nothing beside itself, not even as root, for whom the program's
    # folder is writable.
    written=$(find "$tree" -newer "$scratch/before")
    [[ -z "$written" ]] || fail "written into the installed tree by $who: $written"
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    # The restarted program, which shows the main window, ends too before the next start.
    restarted=$(xdotool getwindowpid "$main") || fail "the main window of $who names no process"
    kill "$restarted" 2>/dev/null || true
    eventually process_gone "$restarted" || fail "the main window of $who did not end"
}

first_start root "$scratch/root-home"
first_start "$user" "$home"
base=$home/.local/share/vaultrix/vaultrix.dat

listed=$(printf '\n' | as_user "$tree/usr/bin/vaultrix-cli" ls "$base" --password-stdin) ||
    fail "vaultrix-cli could not list the base"
[[ -n "$listed" ]] || fail "vaultrix-cli listed no sections"
echo "sections: $listed"

printf '\npw\n' | as_user "$tree/usr/bin/vaultrix-cli" passwd "$base" --password-stdin ||
    fail "vaultrix-cli could not set a password"
as_user "$tree/usr/bin/vaultrix" "$base" >>"$scratch/program.log" 2>&1 &
program=$!
dialog=$(window "Vaultrix") || fail "the password window did not appear"
backups=$home/.local/share/vaultrix/VXBackUp
eventually has_focus "$dialog" || fail "the password window never took the keyboard"
xdotool type pw
xdotool key Return
eventually compgen -G "$backups/*_vaultrix.dat" >/dev/null || fail "no backup in the user's data folder"
[[ $(stat -c '%U' "$backups") == "$user" ]] || fail "the backup folder is not the user's"
echo "backup: $(ls "$backups")"
