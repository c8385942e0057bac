#!/usr/bin/env bash
# The locked program (--kiosk) on a real X server with a window manager:
# every way out a child can reach with the keyboard - the window manager's
# close (Alt+F4), File > Exit, Speed and Reset - brings up the grown-ups'
# gate, a wrong answer keeps it up, Cancel (Escape) leaves the program as it
# was. Then a storm: the same keys fired without waiting for anything. The
# program must still be running at the end, and a puzzle solved with the
# keyboard alone afterwards must be marked in the book.
#
#   kiosk_storm.sh PROGRAM X_PING
# Run it under xvfb-run beside a window manager (with_window_manager.sh).
# X_PING (tests/soak) tells when the program has handled every key sent
# before it: the storm's keys are still arriving long after xdotool returns
# on a busy machine, and a gate they open late would take the child's keys.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/book_record.sh"
source "$here/program_world.sh"

program=$1
x_ping=$2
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
book=$tmp/work/Zorbly.txt
{
    printf '100\r\n'
    book_record 1 1 "$(board_text "b8=C b6=c d5=q")" "5484 " x
    book_record 1 2 "$(board_text "e8=C e6=c a5=r")" "5181 " x
} >"$book"
mark() { sed -n "$(($1 + 1))p" "$book" | cut -c599; }

cd "$tmp/work"
"$program" --kiosk >"$tmp/app.log" 2>&1 &
pid=$!

alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $1"; }
# The program's visible windows with this title, one id a line.
titled() { timeout 5 xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null || true; }
wait_titled() { # title seconds
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        alive "waiting for '$1'"
        [ -n "$(titled "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}
wait_gone() { # title seconds
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        [ -z "$(titled "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}
focus() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true; }
# Waits until the program has handled every event sent to it before now.
settled() { # window what
    "$x_ping" "$1" 60 >/dev/null || fail "$2: the program answers no events"
}

# One way out, tried with its keys over a window: the gate comes up, a
# wrong answer keeps it up, Escape cancels it and the window stays.
gated() { # what window keys...
    local what=$1 window=$2
    shift 2
    focus "$window"
    xdotool key --delay 150 "$@"
    wait_titled "For grown-ups" 5 || fail "$what: no gate"
    xdotool type --delay 50 12
    xdotool key Return
    sleep 0.5
    [ -n "$(titled "For grown-ups")" ] || fail "$what: a wrong answer let the grown-up in"
    xdotool key Escape
    wait_gone "For grown-ups" 5 || fail "$what: Cancel left the gate up"
    alive "$what"
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$window" ||
        fail "$what: the window went"
    echo "gated: $what"
}

wait_titled "Zorbly Chess" 30 || fail "no splash"
splash=$(titled "Zorbly Chess" | head -1)
# Start, clicked where the full-screen splash shows it: the splash's 347x317
# content scaled to fit the screen and centred, Start's middle at (84, 284).
focus "$splash"
eval "$(xdotool getwindowgeometry --shell "$splash")"
read -r start_x start_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$X" -v y="$Y" 'BEGIN {
    f = w / 347 < h / 317 ? w / 347 : h / 317
    printf "%d %d\n", x + (w - 347 * f) / 2 + 84 * f, y + (h - 317 * f) / 2 + 284 * f }')
xdotool mousemove "$start_x" "$start_y" click 1
for ((i = 0; i < 100; i++)); do
    hub=$(titled "Zorbly Chess" | grep -vx "$splash" | head -1 || true)
    [ -n "$hub" ] && break
    sleep 0.1
done
[ -n "$hub" ] || fail "no hub"
sleep 1

gated "hub: Alt+F4" "$hub" alt+F4
gated "hub: File > Exit" "$hub" alt+f e

# "Play Zorbly Chess", clicked where the full-screen hub shows it: the hub's
# 731x524 client area under its menu bar (about 22 pixels), scaled to fit
# and centred; the button's middle is at (148, 480) of the client area.
focus "$hub"
eval "$(xdotool getwindowgeometry --shell "$hub")"
read -r play_x play_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$X" -v y="$Y" 'BEGIN {
    f = w / 731 < h / 546 ? w / 731 : h / 546
    printf "%d %d\n", x + (w - 731 * f) / 2 + 148 * f, y + (h - 546 * f) / 2 + (22 + 480) * f }')
xdotool mousemove "$play_x" "$play_y" click 1
for ((i = 0; i < 100; i++)); do
    play=$(titled "Zorbly Chess" | grep -vx "$hub" | head -1 || true)
    [ -n "$play" ] && break
    sleep 0.1
done
[ -n "$play" ] || fail "no play window"
sleep 1

gated "play: Alt+F4" "$play" alt+F4
gated "play: File > Exit" "$play" alt+f e
gated "play: Speed" "$play" alt+s
gated "play: Reset" "$play" alt+r

# The storm: every way out, over both windows, without waiting. (No Enter
# and no plain letters: on the board those are the child's answers.)
for round in 1 2 3 4 5; do
    for window in "$hub" "$play"; do
        xdotool windowactivate "$window" 2>/dev/null || true
        xdotool key alt+F4 alt+F4 alt+f e Escape alt+F4 alt+s alt+r Escape
    done
    alive "storm round $round"
done
settled "$play" "after the storm"
for ((i = 0; i < 20 && $(titled "For grown-ups" | wc -l) > 0; i++)); do
    xdotool key Escape
    settled "$play" "closing the gates"
done
wait_gone "For grown-ups" 5 || fail "a gate is still up after the storm"
alive "after the storm"
[ "$(mark 1)" = "x" ] || fail "the storm changed the book: record 1 is '$(mark 1)'"
echo "storm: still running"

# The child plays on with the keyboard alone: Enter shows the cursor on c6,
# Right and Down take it to d5, Enter answers, N is the next arrow.
focus "$play"
xdotool key --delay 150 Return Right Down Return
sleep 2
alive "playing"
xdotool key n
for ((i = 0; i < 50; i++)); do
    [ "$(mark 1)" = " " ] && break
    sleep 0.1
done
[ "$(mark 1)" = " " ] || fail "the puzzle answered with the keyboard is marked '$(mark 1)'"
alive "at the end"
echo "keyboard: puzzle 1 solved and marked"
