#!/usr/bin/env bash
# Bad input on the real program, on a real X server with real clicks:
#   speed    a stored glide speed of 1e30 seconds per frame
#   nohome   no folder for progress (the data folder cannot even be made)
#   readonly the book on a read-only file system (root, own mount namespace)
#   video    an OPENDATA.AVI in the start folder that is not a video
# In each the program must stay responsive (it answers a window manager's
# ping), show what it has to say once, keep the book as it was, and end with
# status 0 on File > Exit.
#
#   program_bad_input.sh PROGRAM X_PING [SCENARIO... | -SCENARIO...]
# With no scenario named all run; -NAME runs all but that one.
# Run it under xvfb-run (ctest does). Exit 0 passed, 1 failed; scenarios that
# cannot run here (readonly without root) say so and are skipped.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/book_record.sh"
source "$here/../e2e/program_world.sh"

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
x_ping=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
# The books a program run from the build tree takes as its installed ones.
installed_books=$(cd "$here/../../assets/books" && pwd)
shift 2
all_scenarios=(speed nohome readonly video)
scenarios=()
left_out=" "
for arg in "$@"; do
    case $arg in
    -*) left_out+="${arg#-} " ;;
    *) scenarios+=("$arg") ;;
    esac
done
if [ ${#scenarios[@]} -eq 0 ]; then
    for name in "${all_scenarios[@]}"; do
        [[ "$left_out" == *" $name "* ]] || scenarios+=("$name")
    done
fi

pid=""
tmp=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fi
    if [ -n "$tmp" ]; then
        cd /
        umount "$tmp/work" 2>/dev/null
        rm -rf "$tmp"
    fi
}
trap cleanup EXIT
fail() {
    echo "FAIL [$scenario]: $*" >&2
    [ -f "$tmp/app.log" ] && tail -n 20 "$tmp/app.log" | sed 's/^/  app: /' >&2
    exit 1
}

# A fresh world for one scenario: XDG folders, a stored speed, a work folder
# with a mate in one (queen d5 to d8) and a two-move puzzle.
fresh() {
    cleanup
    tmp=$(mktemp -d /tmp/zorbly-bad-input.XXXXXX)
    program_world "$tmp"
    book=$tmp/work/Zorbly.txt
    {
        printf '100\r\n'
        book_record 1 1 "$(board_text "a8=C b6=c d5=q")" "5484 " x
        book_record 1 2 "$(board_text "e8=C e6=c a5=r")" "5181 " x
    } >"$book"
}

# --- Windows ---------------------------------------------------------------------
windows() { program_windows "$pid"; }
# Sets W_ID W_X W_Y W_W W_H for a window of a kind on the screen now.
find_window() {
    local line
    line=$(windows | grep -m1 "|$1|") || return 1
    IFS='|' read -r W_ID _ W_X W_Y W_W W_H <<<"$line"
}
wait_window() { # kind seconds
    local i
    for ((i = 0; i < $2 * 5; i++)); do
        alive
        find_window "$1" && return 0
        sleep 0.2
    done
    return 1
}
no_window() { ! windows | grep -q "|$1|"; }
click() { timeout 10 xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
# A message box, its text kept for the log, answered with the Return key.
answer_message() { # what seconds
    wait_window message "$2" || fail "no message box: $1"
    timeout 10 xdotool windowraise "$W_ID" windowfocus "$W_ID"
    timeout 10 xdotool key Return
    messages=$((messages + 1))
    sleep 0.5
}
alive() {
    kill -0 "$pid" 2>/dev/null || fail "the program died"
}
responsive() { # seconds: answers a ping at least every second for that long
    local i target
    for ((i = 0; i < $1; i++)); do
        target=$(windows | grep -m1 -E '\|(hub|play)\|' | cut -d'|' -f1)
        [ -n "$target" ] || fail "no main window"
        "$x_ping" "$target" 5 >/dev/null || fail "no answer to a ping within 5 s"
        sleep 1
    done
}

start_program() {
    cd "$tmp/work"
    "$program" >"$tmp/app.log" 2>&1 &
    pid=$!
    messages=0
    wait_window splash 20 || fail "no splash"
    click $((W_X + 84)) $((W_Y + 284))
}
# The hub, answering any message boxes that come first.
wait_hub() {
    local i
    for ((i = 0; i < 100; i++)); do
        alive
        find_window hub && return 0
        if ! no_window message; then answer_message "while the hub loads" 1; fi
        sleep 0.2
    done
    fail "no hub"
}
show_play_window() {
    wait_hub
    click $((W_X + 148)) $((W_Y + W_H - 524 + 500))
}
play_geometry() {
    wait_window play 20 || fail "no play window"
    px=$W_X py=$W_Y menu=$((W_H - 504))
    bx=$((px + 124)) by=$((py + menu))
}
square() { echo $((bx + 92 * ($1 - 1) + 46)) $((by + 92 * ($2 - 1) + 46)); }
pixel() { # x y -> RRGGBB of the screen
    timeout 20 xwd -root -silent | convert xwd:- -crop "1x1+$1+$2" -depth 8 txt:- |
        grep -o '#[0-9A-Fa-f]\{6\}' | head -1 | tr -d '#' | tr a-f A-F
}
wait_pixel() { # x y colour seconds what
    local i
    for ((i = 0; i < $4 * 2; i++)); do
        [ "$(pixel "$1" "$2")" = "$3" ] && return 0
        sleep 0.5
    done
    fail "$5: pixel ($1, $2) is #$(pixel "$1" "$2"), not #$3"
}
exit_program() { # main-window kind
    wait_window "$1" 5 || fail "no $1 window to exit from"
    local menu_h before after popup
    [ "$1" = hub ] && menu_h=$((W_H - 524)) || menu_h=$((W_H - 504))
    timeout 10 xdotool windowraise "$W_ID" windowfocus "$W_ID"
    before=$(timeout 5 xdotool search --onlyvisible --pid "$pid" | sort)
    click $((W_X + 20)) $((W_Y + menu_h / 2))
    sleep 0.7
    after=$(timeout 5 xdotool search --onlyvisible --pid "$pid" | sort)
    popup=$(comm -13 <(echo "$before") <(echo "$after") | head -1)
    [ -n "$popup" ] || fail "the File menu did not open"
    eval "$(xdotool getwindowgeometry --shell "$popup")"
    click $((X + WIDTH / 2)) $((Y + 12))
    local i status
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "File > Exit did not end the program"
    wait "$pid"
    status=$?
    pid=""
    [ "$status" = 0 ] || fail "File > Exit ended the program with status $status"
}

# --- Scenarios ----------------------------------------------------------------------
# A speed of 1e30 seconds per frame would make the first glide last for ever.
# It counts as not calibrated: the hub calibrates as it opens, the stored
# speed becomes one a glide can use, and the queen's glide ends at once.
scenario_speed() {
    fresh
    printf '[Startup]\nspeed=1e30\n' >"$XDG_CONFIG_HOME/zorbly-chess/Zorbly.ini"
    start_program
    wait_hub
    local i speed=""
    for ((i = 0; i < 60; i++)); do
        speed=$(sed -n 's/^speed=//p' "$XDG_CONFIG_HOME/zorbly-chess/Zorbly.ini")
        awk -v s="$speed" 'BEGIN { exit !(s > 0 && s <= 1) }' && break
        sleep 0.5
    done
    awk -v s="$speed" 'BEGIN { exit !(s > 0 && s <= 1) }' ||
        fail "the stored speed is still '$speed', not calibrated again"
    show_play_window
    play_geometry
    wait_pixel $(square 2 1) FFFF00 20 "the first puzzle"
    click $(square 4 4)
    # The queen glides from d5 to d8 and the next arrow shows on its blue.
    wait_pixel $(square 4 4) 008000 10 "the queen's glide did not end"
    wait_pixel $((px + 691)) $((py + menu + 383)) 2F6FE0 10 "no next arrow after the glide"
    responsive 2
    exit_program play
    echo "speed: 1e30 stored, calibrated again to $speed s per frame; the glide ended"
}

# No home for progress: the start folder has no book and the folder for the
# child's copies cannot be made, because the data home is a file. The
# installed books are played as they are; the first mark that cannot be kept
# says so once, and the installed book is never written.
scenario_nohome() {
    fresh
    rm -f "$book"
    rmdir "$XDG_DATA_HOME"
    echo "not a folder" >"$XDG_DATA_HOME"
    local installed
    installed=$(ls "$installed_books"/Zorbly.txt) || fail "no installed book at $installed_books"
    cp "$installed" "$tmp/installed-before.txt"
    start_program
    wait_hub
    [ "$messages" -eq 0 ] || fail "the hub gave $messages message(s) with the installed books there"
    show_play_window
    play_geometry
    sleep 1
    no_window message || fail "a message before the first mark"
    # The first puzzle's queen stands on d5: f4 is empty, a miss.
    click $(square 6 5)
    answer_message "progress cannot be saved" 20
    click $(square 6 5)
    sleep 1
    no_window message || fail "a second message for the same unsaved progress"
    responsive 2
    exit_program play
    [ ! -e "$tmp/work/Zorbly.txt" ] || fail "a book was made in the start folder"
    cmp -s "$installed" "$tmp/installed-before.txt" || fail "the installed book was written"
    echo "nohome: the installed books played, one message at the first miss, nothing written"
}

# The book on a read-only file system: the first mark that cannot be saved
# is reported once, the child plays on, the book stays as it was.
scenario_readonly() {
    if [ "${ZORBLY_IN_MOUNT_NAMESPACE:-}" != 1 ]; then
        if [ "$(id -u)" != 0 ] || ! unshare -m --propagation private true 2>/dev/null; then
            echo "readonly: SKIPPED, needs root and unshare -m to mount a read-only file system"
            return 0
        fi
        ZORBLY_IN_MOUNT_NAMESPACE=1 unshare -m --propagation private \
            "$here/$(basename "$0")" "$program" "$x_ping" readonly || exit 1
        return 0
    fi
    fresh
    local saved=$tmp/book-before
    cp "$book" "$saved"
    mount -t tmpfs -o size=1m zorbly-readonly "$tmp/work" || fail "cannot mount a tmpfs"
    cp "$saved" "$book"
    mount -o remount,ro "$tmp/work" || fail "cannot make the tmpfs read-only"
    start_program
    show_play_window
    play_geometry
    wait_pixel $(square 2 1) FFFF00 20 "the first puzzle"
    click $(square 6 3) # a miss: the mark cannot be written
    answer_message "the book cannot be saved" 10
    click $(square 5 3) # another miss: nothing more to say
    sleep 1.5
    no_window message || fail "the failed save was reported twice"
    click $(square 4 4) # the right answer still plays
    wait_pixel $((px + 691)) $((py + menu + 383)) 2F6FE0 10 "no next arrow after the answer"
    responsive 2
    exit_program play
    cmp -s "$book" "$saved" || fail "the read-only book changed"
    echo "readonly: the failed save reported once, play went on, the book unchanged"
}

# A clip that is no video: the opening song's window opens and stays empty,
# the program stays responsive, and End puts the window away.
scenario_video() {
    fresh
    head -c 200000 /dev/urandom >"$tmp/work/OPENDATA.AVI"
    start_program
    wait_hub
    click $((W_X + 274)) $((W_Y + W_H - 524 + 505))
    wait_window video 10 || fail "no opening song window"
    local vx=$W_X vy=$W_Y vh=$W_H
    responsive 3
    click $((vx + 46)) $((vy + vh - 35)) # Play again
    responsive 2
    click $((vx + 126)) $((vy + vh - 35)) # End
    # End stops the clip first, which can take the player a moment.
    local t
    for ((t = 0; t < 50; t++)); do no_window video && break; sleep 0.2; done
    no_window video || fail "End did not put the video window away"
    exit_program hub
    echo "video: a clip that is no video leaves the window empty; Play and End work"
}

for scenario in "${scenarios[@]}"; do
    "scenario_$scenario"
done
