#!/usr/bin/env bash
# The program as the Debian package installs it, unpacked into a folder of
# its own (dpkg-deb -x): it must find its data and its feedback helper beside
# itself, draw the splash, go on to the hub with Start, draw the hub and end
# with status 0 on File > Exit; the packaged zorbly-book must pass the
# packaged books.
#
#   package_start.sh ROOT
# ROOT is the folder the package was unpacked into. Run it under xvfb-run.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/program_world.sh"

root=$(cd "${1:?usage: package_start.sh ROOT}" && pwd)
program=$root/usr/bin/zorbly-chess
data=$root/usr/share/zorbly-chess
tmp=$(mktemp -d /tmp/zorbly-package.XXXXXX)
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$tmp/app.log" ] && tail -n 20 "$tmp/app.log" | sed 's/^/  app: /' >&2
    exit 1
}

for file in "$program" "$root/usr/bin/zorbly-book" "$root/usr/lib/zorbly-chess/zorbly-feedback-viewer"; do
    [ -x "$file" ] || fail "$file is not in the package"
done
# The report's charts, loaded when the first report is drawn.
[ -s "$root/usr/lib/zorbly-chess/zorbly-charts.so" ] || fail "the charts module is not in the package"
for code in de fr es; do
    [ -s "$data/translations/zorbly_$code.qm" ] || fail "the $code translation is not in the package"
done

# The packaged books pass the packaged book tool, mates in two checked by the
# engine (a notice, such as an unchecked mate, counts as a failure).
engine=$(command -v stockfish || echo /usr/games/stockfish)
"$root/usr/bin/zorbly-book" check --engine "$engine" "$data/books/Zorbly.txt" \
    "$data/books/boards.txt" >"$tmp/check.log" 2>&1 || {
    cat "$tmp/check.log"
    fail "zorbly-book check failed on the packaged books"
}
grep -q "notice:" "$tmp/check.log" && {
    cat "$tmp/check.log"
    fail "zorbly-book check gave notices on the packaged books"
}
echo "zorbly-book check: the packaged books pass"

# A grade of 51 in the unpacked book marks it: the copy the first start makes
# in the user's folder shows that the program read the unpacked data, not the
# source tree it was built from.
sed -i '1s/^[0-9]*/51/' "$data/books/Zorbly.txt"

program_world "$tmp"
windows() { program_windows "$pid"; }
wait_window() { # kind seconds: sets W_ID W_X W_Y W_W W_H
    local i line
    for ((i = 0; i < $2 * 5; i++)); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended early"
        line=$(windows | grep -m1 "|$1|") &&
            { IFS='|' read -r W_ID _ W_X W_Y W_W W_H <<<"$line"; return 0; }
        sleep 0.2
    done
    fail "no $1 window within $2 s"
}
click() { timeout 10 xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
# A window counts as drawn when it shows more than a few colours: an
# unpainted one is a single flat colour.
wait_drawn() { # what seconds
    local i colours=0
    for ((i = 0; i < $2 * 2; i++)); do
        colours=$(timeout 20 xwd -root -silent |
            convert xwd:- -crop "${W_W}x${W_H}+${W_X}+${W_Y}" -format %k info:)
        ((colours > 16)) && return 0
        sleep 0.5
    done
    fail "the $1 was not drawn ($colours colours)"
}

cd "$tmp/work"
"$program" >"$tmp/app.log" 2>&1 &
pid=$!
wait_window splash 30
wait_drawn splash 20
echo "splash drawn"
click $((W_X + 84)) $((W_Y + 284)) # Start
wait_window hub 30
wait_drawn hub 20
echo "hub drawn"

seeded=$XDG_DATA_HOME/zorbly-chess/Zorbly.txt
[ "$(head -c 2 "$seeded" 2>/dev/null)" = 51 ] ||
    fail "the user's book was not copied from the unpacked data"

# File > Exit: the File menu is the first entry of the hub's menu bar, Exit
# its first item.
menu_h=$((W_H - 524))
timeout 10 xdotool windowraise "$W_ID" windowfocus "$W_ID"
before=$(timeout 5 xdotool search --onlyvisible --pid "$pid" | sort)
click $((W_X + 20)) $((W_Y + menu_h / 2))
sleep 0.7
after=$(timeout 5 xdotool search --onlyvisible --pid "$pid" | sort)
popup=$(comm -13 <(echo "$before") <(echo "$after") | head -1)
[ -n "$popup" ] || fail "the File menu did not open"
eval "$(xdotool getwindowgeometry --shell "$popup")"
click $((X + WIDTH / 2)) $((Y + 12))
for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "File > Exit did not end the program"
wait "$pid"
status=$?
pid=""
[ "$status" = 0 ] || fail "File > Exit ended the program with status $status"
echo "File > Exit: status 0"
