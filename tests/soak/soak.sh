#!/usr/bin/env bash
# Soak: Zorbly Chess under random real clicks and menu commands for a given
# time, on a real X server. A restless child at the mouse: board squares,
# Show Me, the next arrow, the hide picture, the hub's four buttons and its
# progress grid, Reset (answered Yes or No with a key), Speed (Faster, Slower,
# Default, Close), About, the opening-song window's two buttons, and the
# window manager's part of raising the hub or the play window -- during
# glides, songs, resets and open dialogs alike. File is left alone until the
# end, when File > Exit must end the program with status 0.
#
# Checked all the time: the program never dies, and it never stops handling
# its events for longer than the longest song: every round it is sent the
# window manager's _NET_WM_PING and must answer within 35 seconds (it answers
# from inside every wait, glide and song, so only a stuck program stays
# silent). The puzzle book, a copy of the shipped Zorbly.txt, must pass
# `zorbly-book check` before and after.
#
#   soak.sh PROGRAM ZORBLY_BOOK X_PING SECONDS [SEED] [KEEP_FOLDER]
# Run it under xvfb-run (ctest does). SEED repeats a run's choices (the
# program's own timing still varies); KEEP_FOLDER keeps the log, the book and
# screenshots there. ZORBLY_TEST_TIME_SCALE (a whole number, 1 when unset)
# multiplies every time limit, for builds that run slower, such as the
# sanitizer build; what is checked stays the same.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
source "$here/../e2e/program_world.sh"

program=${1:?usage: soak.sh PROGRAM ZORBLY_BOOK X_PING SECONDS [SEED] [KEEP_FOLDER]}
book_tool=${2:?}
x_ping=${3:?}
seconds=${4:?}
seed=${5:-$(((RANDOM << 15) | RANDOM))}
keep=${6:-}
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
program=$(absolute "$program")
book_tool=$(command -v "$book_tool" || echo "$book_tool")
book_tool=$(absolute "$book_tool")
x_ping=$(absolute "$x_ping")
[ -n "$keep" ] && keep=$(mkdir -p "$keep" && cd "$keep" && pwd)
RANDOM=$seed
scale=${ZORBLY_TEST_TIME_SCALE:-1}
[[ "$scale" =~ ^[1-9][0-9]*$ ]] || { echo "ZORBLY_TEST_TIME_SCALE must be a whole number" >&2; exit 2; }
hang_limit=$((35 * scale))

tmp=$(mktemp -d /tmp/zorbly-soak.XXXXXX)
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fi
    if [ -n "$keep" ]; then
        mkdir -p "$keep" && cp -r "$tmp"/. "$keep"/ 2>/dev/null
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

log() { printf '%7s %s\n' "$(elapsed)" "$*" >>"$tmp/actions.log"; }
fail() {
    echo "FAIL (seed $seed, after $(elapsed) s and $actions actions): $*" >&2
    shot failure
    echo "last actions:" >&2
    tail -n 15 "$tmp/actions.log" | sed 's/^/  /' >&2
    [ -f "$tmp/app.log" ] && tail -n 30 "$tmp/app.log" | sed 's/^/  app: /' >&2
    exit 1
}
start_ns=$(date +%s%N)
elapsed() { awk -v now="$(date +%s%N)" -v start="$start_ns" 'BEGIN { printf "%.1f", (now - start) / 1e9 }'; }
elapsed_s() { echo $((($(date +%s%N) - start_ns) / 1000000000)); }
shot() { timeout 20 xwd -root -silent 2>/dev/null | convert xwd:- "png:$tmp/$1.png" 2>/dev/null; }
pick() { echo $((RANDOM % $1)); } # 0 .. n-1
chance() { (($(pick 100) < $1)); } # percent

# --- The program's world: private folders, a stored speed, the book -------------
# With a stored glide speed the first activation does not calibrate; Faster
# down to 0 later makes the play window calibrate again.
program_world "$tmp"
book=$tmp/work/Zorbly.txt
cp "$source_dir/assets/books/Zorbly.txt" "$book"
# The opening song's clip and the sounds come from the source tree's assets.

if ! "$book_tool" check "$book" >"$tmp/check-before.txt" 2>&1; then
    cat "$tmp/check-before.txt" >&2
    fail "the shipped book does not pass zorbly-book check before the soak"
fi

# --- Windows ------------------------------------------------------------------------
# The program's top-level windows that are on the screen, topmost first:
# "id|kind|x|y|w|h". Kinds: splash, hub, play, confirm (Reset?), message (an
# OK box), speed, about, video; other windows (tooltips, menus) are left out.
windows() { program_windows "$pid"; }
# Sets W_ID W_X W_Y W_W W_H for the topmost window of a kind; false if none.
find_window() {
    local line
    line=$(grep -m1 "|$1|" <<<"$current") || return 1
    IFS='|' read -r W_ID _ W_X W_Y W_W W_H <<<"$line"
}
refresh() { current=$(windows); }
# The kind of the topmost of the hub and the play window.
top_main() { grep -m1 -o '|hub|\||play|' <<<"$current" | tr -d '|'; }

click_at() { timeout 10 xdotool mousemove "$1" "$2" click "${3:-1}" 2>/dev/null; }
key() { timeout 10 xdotool key "$1" 2>/dev/null; }
# The window manager's part: raise a window and give it the focus.
raise() {
    timeout 10 xdotool windowraise "$1" 2>/dev/null
    timeout 10 xdotool windowfocus "$1" 2>/dev/null
}

# x ranges of the menu bar's titles, left to right, from a screenshot.
menu_titles() { # x y width height
    timeout 20 xwd -root -silent 2>/dev/null |
        convert xwd:- -crop "$3x$(($4 - 8))+$1+$(($2 + 4))" +repage -colorspace gray \
            -threshold 40% -negate -scale "$3x1!" -depth 8 txt:- 2>/dev/null |
        tail -n +2 | sed 's/^\([0-9]*\),0: ([^0-9]*\([0-9.]*\).*/\1 \2/' |
        awk '$2 > 0 { print $1 }' |
        awk 'BEGIN { s = -1 }
             { if (s < 0) { s = $1; e = $1 } else if ($1 - e > 6) { print s, e; s = $1; e = $1 } else e = $1 }
             END { if (s >= 0) print s, e }'
}

# --- Checks ----------------------------------------------------------------------
longest_ping=0
pings=0
check_alive() {
    local state
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)
    if [ -z "$state" ] || [ "$state" = Z ] || [ "$state" = X ]; then
        wait "$pid"
        local status=$?
        pid=""
        fail "the program died (status $status)"
    fi
}
# The program must hand back a ping within the hang limit.
check_responsive() {
    local target ms status
    target=$(grep -m1 -E '\|(hub|play|splash)\|' <<<"$current" | cut -d'|' -f1)
    [ -n "$target" ] || return 0
    ms=$("$x_ping" "$target" "$hang_limit" 2>/dev/null)
    status=$?
    if [ "$status" = 1 ]; then
        check_alive
        timeout 60 gdb -p "$pid" -batch -ex "thread apply all bt" >"$tmp/hang-backtrace.txt" 2>&1
        fail "no answer to a ping within $hang_limit s: the program hangs" \
            "(backtrace in hang-backtrace.txt)"
    fi
    [ "$status" = 0 ] || return 0 # the window went away meanwhile
    pings=$((pings + 1))
    if [ "${ms%.*}" -gt "${longest_ping%.*}" ]; then longest_ping=$ms; fi
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null; }

# What the program was doing when it outlived File > Exit: its windows, the
# window clicked as the menu, every thread's state and where each one waits.
exit_diagnosis() {
    {
        echo "clicked as the File menu: window $popup at $X,$Y size ${WIDTH}x$HEIGHT"
        echo "the program's visible windows:"
        for w in $(timeout 5 xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            echo "  $w \"$(timeout 5 xdotool getwindowname "$w" 2>/dev/null)\"" \
                "$(timeout 5 xdotool getwindowgeometry "$w" 2>/dev/null | tr '\n' ' ')"
        done
        refresh
        if find_window "$(top_main)"; then
            echo "ping of the $(top_main) window: $("$x_ping" "$W_ID" 10 2>&1) (status $?)"
        fi
        echo "threads (state, wchan):"
        for task in /proc/"$pid"/task/*; do
            echo "  $(awk '{print $1, $2, $3}' "$task/stat" 2>/dev/null) $(cat "$task/wchan" 2>/dev/null)"
        done
    } >"$tmp/exit-diagnosis.txt" 2>&1
    shot exit-failure
    cat "$tmp/exit-diagnosis.txt" >&2
    echo "the main thread:" >&2
    timeout 60 gdb -p "$pid" -batch -ex "thread 1" -ex "bt 25" 2>/dev/null | grep '^#' >&2
    timeout 60 gdb -p "$pid" -batch -ex "thread apply all bt" >"$tmp/exit-backtrace.txt" 2>&1
}

# --- Actions -------------------------------------------------------------------------
declare -A count
actions=0
did() { # what [detail]
    actions=$((actions + 1))
    count[$1]=$((${count[$1]:-0} + 1))
    log "$*"
}

menu_command() { # window-kind title-index (0-based)
    local titles x0 x1
    find_window "$1" || return
    titles=$(menu_titles "$W_X" "$W_Y" "$W_W" 19)
    read -r x0 x1 < <(sed -n "$(($2 + 1))p" <<<"$titles")
    [ -n "${x1:-}" ] || return
    click_at $((W_X + (x0 + x1) / 2)) $((W_Y + 9))
}

play_action() {
    find_window play || return
    local menu=$((W_H - 504)) bx=$((W_X + 124)) by=$((W_Y + W_H - 504)) r
    r=$(pick 100)
    if ((r < 45)); then
        # A square: the board shows six columns and five rows, the fifth in part.
        local column=$(($(pick 6) + 1)) row=$(($(pick 5) + 1))
        click_at $((bx + 92 * (column - 1) + 10 + $(pick 72))) $((by + 92 * (row - 1) + 10 + $(pick 60)))
        did "board square" "($column, $row)"
    elif ((r < 55)); then
        click_at $((W_X + 60)) $((W_Y + menu + 142))
        did "Show Me"
    elif ((r < 65)); then
        click_at $((W_X + 724)) $((W_Y + menu + 416))
        did "next arrow"
    elif ((r < 71)); then
        click_at $((W_X + 60)) $((W_Y + menu + 416))
        did "hide picture"
    elif ((r < 79)); then
        menu_command play 1
        did "menu Speed"
    elif ((r < 87)); then
        menu_command play 2
        did "menu Reset"
    elif ((r < 93)); then
        menu_command play 3
        did "menu About (play window)"
    else
        find_window hub && raise "$W_ID"
        did "raise the hub"
    fi
}

hub_action() {
    find_window hub || return
    local menu=$((W_H - 524)) cy r
    # Low on the buttons: the opening song's window covers their upper part.
    cy=$((W_Y + menu + 505))
    r=$(pick 100)
    if ((r < 22)); then
        click_at $((W_X + 148)) "$cy"
        did "Play Zorbly Chess"
    elif ((r < 34)); then
        click_at $((W_X + 274)) "$cy"
        did "Opening Song"
    elif ((r < 50)); then
        click_at $((W_X + 396)) "$cy"
        did "Setup Song"
    elif ((r < 66)); then
        click_at $((W_X + 516)) "$cy"
        did "Zorbly Song"
    elif ((r < 78)); then
        click_at $((W_X + 505)) $((W_Y + menu + 160 + 16 * $(pick 5)))
        did "progress grid"
    elif ((r < 86)); then
        menu_command hub 2
        did "menu About (hub)"
    elif ((r < 94)) && find_window play; then
        raise "$W_ID"
        did "raise the play window"
    else
        # The hub's board takes no clicks; a click there must change nothing.
        click_at $((W_X + 100 + $(pick 400))) $((W_Y + menu + 100 + $(pick 250)))
        did "hub board"
    fi
}

video_action() {
    find_window video || return
    raise "$W_ID"
    if chance 60; then
        click_at $((W_X + 46)) $((W_Y + W_H - 35))
        did "video Play"
    else
        click_at $((W_X + 126)) $((W_Y + W_H - 35))
        did "video End"
    fi
}

# Answers whatever dialog is on top; false when there is none.
dialog_action() {
    if find_window confirm; then
        raise "$W_ID"
        if chance 35; then key y; did "Reset? Yes"; else key Return; did "Reset? No"; fi
    elif find_window message; then
        raise "$W_ID"
        key Return
        did "message OK"
    elif find_window speed; then
        local r
        raise "$W_ID"
        r=$(pick 100)
        if ((r < 35)); then
            click_at $((W_X + 64)) $((W_Y + 92))
            did "speed Faster"
        elif ((r < 65)); then
            click_at $((W_X + 112)) $((W_Y + 92))
            did "speed Slower"
        elif ((r < 70)); then
            click_at $((W_X + 160)) $((W_Y + 92))
            did "speed Default"
        else
            click_at $((W_X + 196)) $((W_Y + 140))
            did "speed Close"
        fi
    elif find_window about; then
        raise "$W_ID"
        click_at $((W_X + 336)) $((W_Y + 258))
        did "About OK"
    else
        return 1
    fi
}

# --- Start ----------------------------------------------------------------------------
cd "$tmp/work"
"$program" >"$tmp/app.log" 2>&1 &
pid=$!
log "started, seed $seed"
for ((i = 0; i < 100 * scale; i++)); do
    refresh
    find_window splash && break
    check_alive
    sleep 0.2
done
find_window splash || fail "no splash"
click_at $((W_X + 84)) $((W_Y + 284))
did "Start"
for ((i = 0; i < 100 * scale; i++)); do
    refresh
    find_window hub && break
    check_alive
    sleep 0.2
done
find_window hub || fail "no hub after Start"

# --- Soak -----------------------------------------------------------------------------
cpu_before=$(cpu_ticks)
deadline=$(($(elapsed_s) + seconds))
while (($(elapsed_s) < deadline)); do
    check_alive
    refresh
    check_responsive
    if grep -qE '\|(confirm|message|speed)\|' <<<"$current" && chance 85; then
        # A modal dialog waits for its answer; now and then the child clicks
        # elsewhere first, which the dialog must keep away.
        dialog_action
    elif grep -q '|about|' <<<"$current" && chance 40; then
        dialog_action
    elif grep -q '|video|' <<<"$current" && chance 20; then
        video_action
    elif [ "$(top_main)" = play ]; then
        play_action
    else
        hub_action
    fi
    sleep "0.$(pick 8)$(pick 10)"
done
cpu_after=$(cpu_ticks)

# --- End: close the dialogs, then File > Exit -----------------------------------------
# Closes whatever dialog is open until none has been seen for a while: an
# answer can bring up the next box a moment later ("Reset?" answered No is
# followed by a message), and a box that comes up while the File menu is open
# keeps the click on Exit away from the program.
close_dialogs() {
    local quiet=0 i
    for ((i = 0; i < 60 * scale && quiet < 3 + scale; i++)); do
        check_alive
        refresh
        if grep -qE '\|(confirm|message|speed|about)\|' <<<"$current"; then
            quiet=0
            if find_window speed; then
                click_at $((W_X + 196)) $((W_Y + 140))
                did "speed Close"
            elif find_window confirm; then
                raise "$W_ID"
                key Return
                did "Reset? No"
            else
                dialog_action
            fi
        else
            quiet=$((quiet + 1))
        fi
        sleep 0.5
    done
}
# The visible window of the program that appeared since the list in $1 and
# hangs from the menu bar at the given point: the File menu. Sets X Y WIDTH HEIGHT.
menu_below() { # before-list x y
    local w
    for w in $(comm -13 <(echo "$1") \
        <(timeout 5 xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort)); do
        eval "$(timeout 5 xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
        if ((X <= $2 && $2 < X + WIDTH && Y >= $3 && Y <= $3 + 40 && HEIGHT < 200)); then
            popup=$w
            return 0
        fi
    done
    return 1
}
# File > Exit on the topmost main window. Only a dialog that came up
# meanwhile may keep the program alive; it is answered and Exit tried again.
exit_program() {
    local try i
    for ((try = 0; try < 3; try++)); do
        close_dialogs
        refresh
        main=$(top_main)
        find_window "$main" || fail "no main window to exit from"
        raise "$W_ID"
        local before
        before=$(timeout 5 xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort)
        [ "$main" = hub ] && menu=$((W_H - 524)) || menu=$((W_H - 504))
        click_at $((W_X + 20)) $((W_Y + menu / 2))
        popup=""
        for ((i = 0; i < 20 * scale; i++)); do
            sleep 0.1
            menu_below "$before" $((W_X + 20)) $((W_Y + menu - 2)) && break
        done
        if [ -z "$popup" ]; then
            log "the File menu of the $main window did not open, again"
            key Escape
            continue
        fi
        log "File menu $popup at $X,$Y size ${WIDTH}x$HEIGHT"
        click_at $((X + WIDTH / 2)) $((Y + 12))
        did "File > Exit" "($main window)"
        for ((i = 0; i < 100 * scale; i++)); do
            kill -0 "$pid" 2>/dev/null || return 0
            sleep 0.1
        done
        refresh
        if grep -qE '\|(confirm|message|speed|about)\|' <<<"$current"; then
            log "a dialog came up over the File menu, again"
            continue
        fi
        exit_diagnosis
        fail "File > Exit did not end the program"
    done
    [ -n "$popup" ] || fail "the File menu of the $main window did not open"
    exit_diagnosis
    fail "File > Exit did not end the program: a dialog came up each time"
}
close_dialogs
shot before-exit
exit_program
wait "$pid"
status=$?
pid=""
[ "$status" = 0 ] || fail "File > Exit ended the program with status $status"

# --- The book ---------------------------------------------------------------------------
if ! "$book_tool" check "$book" >"$tmp/check-after.txt" 2>&1; then
    cat "$tmp/check-after.txt" >&2
    fail "the book does not pass zorbly-book check after the soak"
fi

echo "soak passed: $seconds s, seed $seed, $actions actions, $pings pings answered" \
    "(longest $longest_ping ms), CPU $(((cpu_after - cpu_before) / $(getconf CLK_TCK))) s" \
    "during the soak, exit status 0, book check passed ($(tail -n 1 "$tmp/check-after.txt"))"
for name in "${!count[@]}"; do printf '  %5d  %s\n' "${count[$name]}" "$name"; done | sort -k2
