#!/usr/bin/env bash
# Two copies of Zorbly Chess on one book, clicked on a real X server, and the
# book tool adding a book while they play: every copy's marks and the new
# puzzles must all be in the file at the end.
#
# Copy A solves puzzles 1 and 2; copy B, which loaded the book before A's
# saves, then misses puzzle 1; `zorbly-book compose` adds book 2; A misses
# puzzle 3; B finishes puzzle 1. Each save must change only its own record.
#
#   shared_book.sh PROGRAM BOOK_TOOL [SHOTS_FOLDER]
# Run it under xvfb-run with a screen at least 1600 pixels wide (ctest does):
# copy A's windows are moved to the left edge and copy B's to x = 800, so
# that neither covers the other. With SHOTS_FOLDER the screen is kept there when a check fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/book_record.sh"
source "$here/program_world.sh"

program=$1
book_tool=$2
shots=${3:-}
tmp=$(mktemp -d)
pid_a="" pid_b=""
cleanup() {
    local p
    for p in $pid_a $pid_b; do
        if kill -0 "$p" 2>/dev/null; then kill "$p"; fi
    done
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$shots" ]; then xwd -root -silent | convert xwd:- "png:$shots/failed.png"; fi
    echo "  limit: $patience s" >&2
    local p
    for p in $pid_a $pid_b; do program_windows "$p" | sed "s/^/  window of $p: /" >&2; done
    for p in a b; do
        [ -f "$tmp/app-$p.log" ] && sed "s/^/  app $p: /" "$tmp/app-$p.log" >&2
    done
    [ -f "$book" ] && cut -c1-22,599 "$book" | sed 's/^/  book: /' >&2
    exit 1
}

program_world "$tmp"
book=$tmp/work/Zorbly.txt
queen_mate() { book_record 1 "$1" "$(board_text "a8=C b6=c d5=q")" "5484 " "$2"; }
rook_mate() { book_record 1 "$1" "$(board_text "e8=C e6=c a5=r")" "5181 " "$2"; }
# The grade 100 passes only a puzzle answered without a miss.
{
    printf '100\r\n'
    queen_mate 1 x
    rook_mate 2 x
    queen_mate 3 x
} >"$book"

# The limits below grow with how long the first start takes on this machine.
patience=20
started=$(date +%s%N)

# Brings a started copy to its play window; prints "id|x|y|h" of that window.
# Its hub and play window are moved to the given x, apart from the other copy's.
open_play_window() { # a|b pid x
    local copy=$1 p=$2 offset=$3 w x y h
    IFS='|' read -r w _ x y _ _ < <(program_window "$p" splash "$patience") || fail "copy $copy: no splash"
    # Start at (48, 260), 73 x 49.
    xdotool mousemove $((x + 84)) $((y + 284)) click 1
    IFS='|' read -r w _ x y _ h < <(program_window "$p" hub "$patience") || fail "copy $copy: no hub"
    timeout 10 xdotool windowmove "$w" "$offset" "$y"
    wait_for_position "$p" hub "$offset"
    IFS='|' read -r w _ x y _ h < <(program_window "$p" hub "$patience")
    sleep 2.5 # the hub's chimes and their pause
    # "Play Zorbly Chess" at (88, 440), 121 x 81, below the menu bar.
    xdotool mousemove $((x + 148)) $((y + h - 524 + 480)) click 1
    IFS='|' read -r w _ x y _ h < <(program_window "$p" play "$patience") || fail "copy $copy: no play window"
    timeout 10 xdotool windowmove "$w" "$offset" "$y"
    wait_for_position "$p" play "$offset"
    IFS='|' read -r w _ x y _ h < <(program_window "$p" play "$patience")
    echo "$w|$x|$y|$h"
}
wait_for_position() { # pid kind x
    local i
    for ((i = 0; i < patience * 5; i++)); do
        [ "$(program_window "$1" "$2" 1 | cut -d'|' -f3)" = "$3" ] && return 0
        sleep 0.2
    done
    fail "the $2 window did not move to x = $3"
}

# A play window's board: top-left corner at (124, 0) below the menu bar,
# squares 92 pixels, square (column, row) counted from the top left.
declare -A win bx by
board_of() { # copy window|x|y|h
    local w x y h
    IFS='|' read -r w x y h <<<"$2"
    win[$1]=$w
    bx[$1]=$((x + 124))
    by[$1]=$((y + h - 504))
}
square() { echo $((bx[$1] + 92 * ($2 - 1) + 46)) $((by[$1] + 92 * ($3 - 1) + 46)); }
click_square() { xdotool mousemove $(square "$1" "$2" "$3") click 1; }
# Waits until a pixel of a copy's board (x y from the board's corner) has a
# colour; the next arrow (688, 380) lies at (567, 383) from the board's corner.
wait_for_board() { # copy x y colour what
    local i got
    for ((i = 0; i < patience * 4; i++)); do
        got=$(timeout 20 xwd -root -silent | convert xwd:- -crop "1x1+$((bx[$1] + $2))+$((by[$1] + $3))" -depth 8 txt:- |
            grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr -d '#' | tr a-f A-F)
        if [ "$got" = "$4" ]; then
            sleep 0.5 # the glide's last steps clear the busy flags
            return 0
        fi
        sleep 0.25
    done
    fail "copy $1: $5 never showed (pixel $2, $3 is #$got, not #$4)"
}
cheese_on_a8() { wait_for_board "$1" 3 3 000000 "$2"; }
cheese_on_e8() { wait_for_board "$1" $((4 * 92 + 3)) 3 000000 "$2"; }
next_arrow() { wait_for_board "$1" 567 383 2F6FE0 "$2"; }
click_next() { xdotool mousemove $((bx[$1] + 600)) $((by[$1] + 416)) click 1; }

# The n-th record's mark (1-based): the character after the 11+11+64+512
# characters of the record, on line n + 1.
mark() { sed -n "$(($1 + 1))p" "$book" | cut -c599; }
# Waits until the book's marks for records 1, 2, 3 read as given ("X x").
wait_for_marks() { # marks what
    local i now
    for ((i = 0; i < patience * 10; i++)); do
        now="$(mark 1)$(mark 2)$(mark 3)"
        [ "$now" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$2: the marks of puzzles 1 to 3 are '$now', not '$1'"
}

cd "$tmp/work"
"$program" >"$tmp/app-a.log" 2>&1 &
pid_a=$!
board_of a "$(open_play_window a "$pid_a" 0)"
# The first start, splash to play window, sets how long anything may take.
patience=$((20 + 10 * ($(date +%s%N) - started) / 1000000000))
"$program" >"$tmp/app-b.log" 2>&1 &
pid_b=$!
board_of b "$(open_play_window b "$pid_b" 800)"
cheese_on_a8 a "copy A's puzzle 1"
cheese_on_a8 b "copy B's puzzle 1"

# Copy A: the queen on d5 mates on d8 in puzzle 1, the rook on a5 on a8 in
# puzzle 2; the next arrow moves on and the solved mark is written.
click_square a 4 4
next_arrow a "the next arrow after A's puzzle 1"
click_next a
wait_for_marks " xx" "copy A solved puzzle 1"
cheese_on_e8 a "copy A's puzzle 2"
click_square a 1 4
next_arrow a "the next arrow after A's puzzle 2"
click_next a
wait_for_marks "  x" "copy A solved puzzle 2"
cheese_on_a8 a "copy A's puzzle 3"

# Copy B, still on puzzle 1 and holding the book as it was before A's saves,
# misses: only puzzle 1's mark changes.
click_square b 6 3
wait_for_marks "X x" "copy B missed puzzle 1 after copy A's saves"

# The book tool adds book 2 while both copies play.
"$book_tool" compose --mate 1 --white Q --count 10 --book 2 --engine none \
    --output "$book" >"$tmp/compose.log" 2>&1 || { cat "$tmp/compose.log" >&2; fail "compose failed"; }
[ "$(wc -l <"$book")" = 14 ] || fail "compose did not add ten records"
tail -n 10 "$book" >"$tmp/book2.txt"

# Copy A misses puzzle 3: B's miss and the new book stay.
click_square a 6 3
wait_for_marks "X X" "copy A missed puzzle 3 after compose"
# Copy B finishes puzzle 1 and moves on: its miss keeps the X.
click_square b 4 4
next_arrow b "the next arrow after B's puzzle 1"
click_next b
cheese_on_e8 b "copy B's puzzle 2"

# Both copies end; the book is then exactly what every save meant.
kill "$pid_a" "$pid_b"
wait "$pid_a" "$pid_b" 2>/dev/null || true
pid_a="" pid_b=""
{
    printf '100\r\n'
    queen_mate 1 X
    rook_mate 2 " "
    queen_mate 3 X
    cat "$tmp/book2.txt"
} >"$tmp/expected.txt"
cmp "$tmp/expected.txt" "$book" || fail "the book is not what the saves meant: $(diff <(cut -c1-22,599 "$tmp/expected.txt") <(cut -c1-22,599 "$book") | tr '\n' ' ')"
grep -q '^2          10 ' "$book" || fail "book 2's last puzzle is missing"

echo "shared book passed: both copies' marks (X, blank, X) and book 2's ten new puzzles are all in the file"
