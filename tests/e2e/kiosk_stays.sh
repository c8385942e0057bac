#!/usr/bin/env bash
# The locked program (--kiosk) under openbox cannot be put out of sight: the
# window manager is asked not to move, resize, minimise or maximise its
# windows (openbox takes the move and the resize from those hints, never the
# minimise), so a minimise (the window menu's Iconify, Alt+Space, or as a
# panel would ask) is undone at once, and "show desktop" (Super+D in openbox's
# own keys) is turned off again. The program is still running at the end, its
# hub on the screen and in front.
#
#   kiosk_stays.sh PROGRAM
# Run it under xvfb-run beside a window manager (with_window_manager.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/book_record.sh"
source "$here/program_world.sh"

program=$1
tmp=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$tmp/app.log" ] && sed 's/^/  app: /' "$tmp/app.log" >&2
    exit 1
}

program_world "$tmp"
{
    printf '100\r\n'
    book_record 1 1 "$(board_text "b8=C b6=c d5=q")" "5484 " x
} >"$tmp/work/Zorbly.txt"

cd "$tmp/work"
"$program" --kiosk >"$tmp/app.log" 2>&1 &
pid=$!

alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $1"; }
titled() { timeout 5 xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null || true; }
# Polls a test until it holds, up to the given seconds.
until_true() { # seconds command...
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 10; i++)); do
        "$@" && return 0
        alive "waiting for: $*"
        sleep 0.1
    done
    return 1
}
allowed() { timeout 5 xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null || true; }
offers_nothing_to_hide() { # window
    local actions
    actions=$(allowed "$1")
    [[ "$actions" == *_NET_WM_ALLOWED_ACTIONS* ]] || return 1
    [[ "$actions" != *_NET_WM_ACTION_MOVE* && "$actions" != *_NET_WM_ACTION_RESIZE* ]]
}
# On the screen: mapped, in the normal state, not hidden.
shown() { # window
    timeout 5 xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable" || return 1
    timeout 5 xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: Normal" || return 1
    ! timeout 5 xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN
}
in_front() { # window
    [ "$(timeout 5 xdotool getactivewindow 2>/dev/null)" = "$1" ]
}
not_showing_desktop() {
    ! timeout 5 xprop -root _NET_SHOWING_DESKTOP 2>/dev/null | grep -q "= 1"
}

has_window() { [ -n "$(titled "Zorbly Chess")" ]; }
until_true 30 has_window || fail "no splash"
splash=$(titled "Zorbly Chess" | head -1)
until_true 5 offers_nothing_to_hide "$splash" ||
    fail "the splash offers the window manager: $(allowed "$splash")"
echo "splash: $(allowed "$splash")"

# Start, where the full-screen splash shows it (as in kiosk_storm.sh).
xdotool windowactivate --sync "$splash" >/dev/null 2>&1 || true
eval "$(xdotool getwindowgeometry --shell "$splash")"
read -r start_x start_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$X" -v y="$Y" 'BEGIN {
    f = w / 347 < h / 317 ? w / 347 : h / 317
    printf "%d %d\n", x + (w - 347 * f) / 2 + 84 * f, y + (h - 317 * f) / 2 + 284 * f }')
xdotool mousemove "$start_x" "$start_y" click 1
hub=""
other_window() { hub=$(titled "Zorbly Chess" | grep -vx "$splash" | head -1 || true); [ -n "$hub" ]; }
until_true 10 other_window || fail "no hub"
until_true 5 offers_nothing_to_hide "$hub" ||
    fail "the hub offers the window manager: $(allowed "$hub")"
until_true 5 in_front "$hub" || fail "the hub is not in front"
echo "hub: $(allowed "$hub")"

# The window menu: its Iconify (the sixth entry: "Send to desktop", "Layer",
# "Restore", "Move", "Resize", "Iconify"; the keys go over the entries that
# are off too) is chosen with the keys; the hub comes back at once.
xdotool key alt+space
sleep 0.5
xdotool key Down Down Down Down Down Down Return
sleep 0.5
xdotool key Escape
until_true 5 shown "$hub" || fail "the window menu's Iconify hid the hub"
alive "the window menu"
echo "window menu: the hub stays"

# A minimise asked of the window manager all the same: undone at once.
for round in 1 2 3; do
    xdotool windowminimize "$hub" 2>/dev/null || true
    until_true 5 shown "$hub" || fail "minimised, the hub stayed down (round $round)"
    until_true 5 in_front "$hub" || fail "back from a minimise, the hub is not in front"
done
echo "minimise: undone"

# Show desktop, with openbox's key: turned off again, the hub back in front.
for round in 1 2 3; do
    xdotool key super+d
    until_true 5 not_showing_desktop || fail "show desktop stayed on (round $round)"
    until_true 5 shown "$hub" || fail "show desktop hid the hub (round $round)"
    until_true 5 in_front "$hub" || fail "after show desktop the hub is not in front"
done
echo "show desktop: undone"
alive "at the end"
