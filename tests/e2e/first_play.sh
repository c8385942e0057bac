#!/usr/bin/env bash
# The first press of "Play Zorbly Chess" with a book that gives a message as
# the play window loads: after OK the play window opens, as it does without
# one. On the way, the captions the window system shows are exactly the
# windows' own: "Zorbly Chess" for the hub, the play window and the message,
# "Options" for the speed dialog, with nothing added.
#
#   first_play.sh PROGRAM [SHOTS_FOLDER]
# Run it under xvfb-run (ctest does).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/book_record.sh"
source "$here/program_world.sh"

program=$1
shots=${2:-}
tmp=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -n "$pid" ] && program_windows "$pid" | sed 's/^/  window: /' >&2
    [ -f "$tmp/app.log" ] && sed 's/^/  app: /' "$tmp/app.log" >&2
    exit 1
}
shot() {
    if [ -n "$shots" ]; then xwd -root -silent | convert xwd:- "png:$shots/$1.png"; fi
}
# The first visible window of a kind, waiting for it up to the given seconds.
window_of_kind() { # kind seconds
    program_window "$pid" "$1" "$2" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for the $1 window"
    return 1
}
# Keys go to the window that has the focus, as a person's would.
press() { # window-id keys
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    xdotool key "$2"
}
caption_is() { # window-id caption what
    local got
    got=$(timeout 5 xdotool getwindowname "$1")
    [ "$got" = "$2" ] || fail "$3: the caption is \"$got\", not \"$2\""
}

program_world "$tmp"
# Puzzles of book 9, which the progress grid has no row for: the play window
# says so in a message while it loads; book 1 plays as usual.
{
    printf '50\r\n'
    book_record 1 1 "$(board_text "a8=C b6=c d5=q")" "5484 " x
    book_record 9 1 "$(board_text "a8=C b6=c d5=q")" "5484 " x
} >"$tmp/work/Zorbly.txt"

cd "$tmp/work"
"$program" >"$tmp/app.log" 2>&1 &
pid=$!

IFS='|' read -r splash _ sx sy _ _ < <(window_of_kind splash 20) || fail "no splash"
xdotool mousemove $((sx + 84)) $((sy + 284)) click 1
IFS='|' read -r hub _ hx hy _ hh < <(window_of_kind hub 20) || fail "no hub"
caption_is "$hub" "Zorbly Chess" "the hub"
sleep 2.5 # the hub's chimes and their pause
# "Play Zorbly Chess" at (88, 440), 121 x 81, below the menu bar.
xdotool mousemove $((hx + 148)) $((hy + hh - 524 + 480)) click 1

IFS='|' read -r box _ mx my mw mh < <(window_of_kind message 20) || fail "no message on the first Play"
caption_is "$box" "Zorbly Chess" "the message"
# It stands over the middle of the hub, where the child is looking.
dx=$((mx + mw / 2 - hx - 731 / 2))
dy=$((my + mh / 2 - hy - hh / 2))
[ "${dx#-}" -le 40 ] && [ "${dy#-}" -le 40 ] ||
    fail "the message is not over the hub: its middle is $dx, $dy pixels off the hub's"
sleep 0.5
shot first-play-message
press "$box" Return
IFS='|' read -r play _ _ _ _ _ < <(window_of_kind play 10) ||
    fail "after OK on the message the play window did not open"
caption_is "$play" "Zorbly Chess" "the play window"
shot first-play-window

# The speed dialog (Alt+S in the play window) keeps its own caption.
sleep 1
press "$play" alt+s
IFS='|' read -r speed _ _ _ _ _ < <(window_of_kind speed 10) || fail "no speed dialog"
caption_is "$speed" "Options" "the speed dialog"
sleep 0.5
shot speed-dialog
press "$speed" Escape

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "first Play: the message, then the play window; captions exactly the windows' own"
