#!/usr/bin/env bash
# Plays Zorbly Chess as a child would, on a real X server with real mouse
# clicks: Start on the splash, "Play Zorbly Chess" in the hub, a wrong click,
# a two-move puzzle with Black's reply, a mate in one, then File > Exit.
# Afterwards the book file must hold the marks those answers earn, and the
# screen must show the board's squares where they belong.
#
#   play_through.sh PROGRAM [SHOTS_FOLDER]
# Run it under xvfb-run (ctest does). With SHOTS_FOLDER the screenshots are
# kept there.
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
    [ -f "$tmp/app.log" ] && sed 's/^/  app: /' "$tmp/app.log" >&2
    exit 1
}

# A stored glide speed: no calibration glides at the first activation.
program_world "$tmp"

# The grade 100 passes only a puzzle answered without a miss.
book=$tmp/work/Zorbly.txt
{
    printf '100\r\n'
    # Rook check, the Black rook blocks, the rook takes it with mate.
    book_record 1 1 "$(board_text "e8=C e6=c a7=r b4=R")" "7181 4282 8182 " x
    # Queen to d8, mate.
    book_record 1 2 "$(board_text "a8=C b6=c d5=q")" "5484 " x
    # Rook to a8, mate.
    book_record 1 3 "$(board_text "e8=C e6=c a5=r")" "5181 " x
} >"$book"
size_before=$(stat -c %s "$book")

# The n-th record's mark (1-based): the character after the 11+11+64+512
# characters of the record, on line n + 1.
mark() { sed -n "$(($1 + 1))p" "$book" | cut -c599; }
wait_for_mark() { # record mark seconds
    local i
    for ((i = 0; i < $3 * 10; i++)); do
        [ "$(mark "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    fail "record $1 should be marked '$2', is '$(mark "$1")'"
}

# Visible windows of the program by their width: the splash is 347 wide,
# the hub 731 and the play window 772 pixels.
window_of_width() { # width seconds
    local i w
    for ((i = 0; i < $2 * 10; i++)); do
        for w in $(timeout 5 xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
            if [ "$(xdotool getwindowgeometry "$w" | awk '/Geometry/{split($2,g,"x");print g[1]}')" = "$1" ]; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.2
    done
    fail "no window $1 pixels wide"
}
# x y width height of a window on the screen.
geometry() {
    xdotool getwindowgeometry "$1" |
        awk '/Position/{split($2,p,",");x=p[1];y=p[2]} /Geometry/{split($2,g,"x");print x, y, g[1], g[2]}'
}
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep 0.3; }
shot() {
    xwd -root -silent | convert xwd:- "png:$tmp/$1.png"
    if [ -n "$shots" ]; then cp "$tmp/$1.png" "$shots/"; fi
}
pixel() { # shot x y -> RRGGBB
    convert "$tmp/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr -d '#'
}
expect_pixel() { # shot x y colour what
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "${got^^}" = "${4^^}" ] || fail "$5: pixel ($2, $3) is #$got, not #$4"
}
# Takes screenshots until every "x y colour" (colour with a leading ! for
# "anything but") holds, then keeps the last one under the given name.
wait_for_screen() { # name seconds what checks...
    local name=$1 seconds=$2 what=$3 i ok check x y colour got
    shift 3
    for ((i = 0; i < seconds * 4; i++)); do
        xwd -root -silent | convert xwd:- "png:$tmp/$name.png"
        ok=1
        for check in "$@"; do
            read -r x y colour <<<"$check"
            got=$(pixel "$name" "$x" "$y")
            if [ "${colour:0:1}" = "!" ]; then
                [ "${got^^}" != "${colour:1}" ] || ok=0
            else
                [ "${got^^}" = "$colour" ] || ok=0
            fi
        done
        if [ "$ok" = 1 ]; then
            if [ -n "$shots" ]; then cp "$tmp/$name.png" "$shots/"; fi
            sleep 0.5 # the glide's last steps clear the busy flags
            return 0
        fi
        sleep 0.25
    done
    fail "$what: the screen never showed it"
}
expect_not_pixel() {
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "${got^^}" != "${4^^}" ] || fail "$5: pixel ($2, $3) is still #$4"
}

# Opens the File menu of a window and chooses Exit.
exit_through_file_menu() { # window menu-height known-windows...
    local window=$1 menu_height=$2 w menu="" mx my mw
    shift 2
    read -r wx wy _ _ < <(geometry "$window")
    click $((wx + 20)) $((wy + menu_height / 2))
    sleep 0.5
    for w in $(timeout 5 xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
        [ "$w" = "$1" ] || [ "$w" = "${2:-}" ] || menu=$w
    done
    [ -n "$menu" ] || fail "the File menu did not open"
    read -r mx my mw _ < <(geometry "$menu")
    click $((mx + mw / 2)) $((my + 12))
}
# The program ends within five seconds, with status 0.
expect_ended() {
    local i status
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then fail "$1 did not end the program"; fi
    wait "$pid" && status=0 || status=$?
    pid=""
    [ "$status" = 0 ] || fail "$1: the program ended with status $status"
}
start_program() {
    "$program" >"$tmp/app.log" 2>&1 &
    pid=$!
}

cd "$tmp/work"
start_program

# The splash: Start sits at (48, 260), 73 x 49.
splash=$(window_of_width 347 20)
read -r sx sy _ _ < <(geometry "$splash")
shot splash
click $((sx + 84)) $((sy + 284))

# The hub: "Play Zorbly Chess" at (88, 440), 121 x 81, below the menu bar.
hub=$(window_of_width 731 20)
read -r hx hy _ hh < <(geometry "$hub")
hub_menu=$((hh - 524))
sleep 2.5 # the hub's chimes and their pause
shot hub
click $((hx + 148)) $((hy + hub_menu + 480))

# The play window: the board's top-left corner is at (124, 0) below the menu
# bar; squares are 92 pixels; square (column, row) counts from the top left.
play=$(window_of_width 772 20)
read -r px py _ ph < <(geometry "$play")
play_menu=$((ph - 504))
bx=$((px + 124))
by=$((py + play_menu))
square() { echo $((bx + 92 * ($1 - 1) + 46)) $((by + 92 * ($2 - 1) + 46)); }
# Squares alternate yellow and green, yellow where column + row is odd.
# Black's small symbols stand mostly in the square above their own: the rook
# on b4 shows in b5.
rook_x=$((bx + 110))
rook_y=$((by + 290))
wait_for_screen play-start 20 "the first puzzle" \
    "$(square 2 1) FFFF00" "$(square 3 1) 008000" "$rook_x $rook_y !008000"

# Puzzle 1. A wrong square first: the miss is written at once.
click $(square 6 3)
wait_for_mark 1 X 10
# The rook on a7 (column 1, row 2) glides to a8, then Black's rook replies
# from b4 to b8, where its symbol lies above the board's edge.
click $(square 1 2)
wait_for_screen puzzle1-reply 30 "White's rook on a8, Black's gone from b4" \
    "$rook_x $rook_y 008000" "$(square 1 1) !008000" "$(square 1 2) FFFF00"
# The rook takes on b8 with mate; the next arrow (688, 380) shows on its blue.
click $(square 1 1)
wait_for_screen puzzle1-done 30 "the rook on b8 and the next arrow" \
    "$(square 1 1) 008000" "$(square 2 1) !FFFF00" \
    "$((px + 691)) $((py + play_menu + 383)) 2F6FE0"
# A click anywhere on the board moves on; the grade of 100 keeps the miss.
click $(square 6 5)
# Puzzle 2: the cheese on a8, its square black behind it.
wait_for_screen puzzle2 20 "puzzle 2" "$((bx + 3)) $((by + 3)) 000000" "$(square 2 1) FFFF00"
[ "$(mark 1)" = X ] || fail "puzzle 1 should stay marked X, is '$(mark 1)'"
[ "$(mark 2)" = x ] || fail "puzzle 2 should be new, is '$(mark 2)'"

# The queen on d5 mates at once on d8; the next arrow moves on.
click $(square 4 4)
wait_for_screen puzzle2-done 30 "the queen on d8" \
    "$(square 4 4) 008000" "$((px + 691)) $((py + play_menu + 383)) 2F6FE0"
click $((px + 724)) $((py + play_menu + 416))
wait_for_mark 2 " " 10
# Puzzle 3: the cheese on e8.
wait_for_screen puzzle3 20 "puzzle 3" \
    "$((bx + 4 * 92 + 3)) $((by + 3)) 000000" "$(square 2 1) FFFF00" "$(square 3 1) 008000"

[ "$(mark 3)" = x ] || fail "puzzle 3 should still be new, is '$(mark 3)'"
[ "$(stat -c %s "$book")" = "$size_before" ] || fail "the book changed its size"
# Byte for byte, what a session with no child and no option leaves: the same
# records with their new marks, the settings as they were, and nothing else
# in the folder it was started from.
{
    printf '100\r\n'
    book_record 1 1 "$(board_text "e8=C e6=c a7=r b4=R")" "7181 4282 8182 " X
    book_record 1 2 "$(board_text "a8=C b6=c d5=q")" "5484 " " "
    book_record 1 3 "$(board_text "e8=C e6=c a5=r")" "5181 " x
} >"$tmp/expected-book.txt"
cmp "$tmp/expected-book.txt" "$book" || fail "the book is not the records with the marks X, blank, x"
printf '[Startup]\nspeed=0.0005\n' >"$tmp/expected.ini"
cmp "$tmp/expected.ini" "$XDG_CONFIG_HOME/zorbly-chess/Zorbly.ini" || fail "the settings changed"
[ "$(ls -A "$tmp/work")" = Zorbly.txt ] || fail "the work folder holds more than the book: $(ls -A "$tmp/work")"

# File > Exit in the play window ends the program.
exit_through_file_menu "$play" "$play_menu" "$hub" "$play"
expect_ended "Exit in the play window"

# Exit in the hub while its chimes pause still runs: the program ends from
# inside the wait.
start_program
splash=$(window_of_width 347 20)
read -r sx sy _ _ < <(geometry "$splash")
click $((sx + 84)) $((sy + 284))
hub=$(window_of_width 731 20)
read -r hx hy _ hh < <(geometry "$hub")
exit_through_file_menu "$hub" $((hh - 524)) "$hub" ""
expect_ended "Exit during the hub's pause"

# Quit on the splash ends the program and opens no other window.
start_program
splash=$(window_of_width 347 20)
read -r sx sy _ _ < <(geometry "$splash")
click $((sx + 256)) $((sy + 284))
expect_ended "Quit on the splash"

echo "play-through passed: marks X, blank, x; squares and arrow where they belong; Exit and Quit end the program"
