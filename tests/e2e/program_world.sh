#!/usr/bin/env bash
# What the scripts that drive the real program on an X server share.
#
#   program_world FOLDER    private XDG folders below FOLDER, a work folder
#                           FOLDER/work and a stored glide speed, so that the
#                           first activation does not calibrate
#   program_windows PID     the program's top-level windows on the screen,
#                           topmost first, one "id|kind|x|y|w|h" a line

program_world() {
    local folder=$1
    export XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data
    export XDG_CACHE_HOME=$folder/cache XDG_RUNTIME_DIR=$folder/run
    mkdir -p "$XDG_CONFIG_HOME/zorbly-chess" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$folder/work"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    printf '[Startup]\nspeed=0.0005\n' >"$XDG_CONFIG_HOME/zorbly-chess/Zorbly.ini"
    # The windows are found by their English captions: the program speaks
    # English whatever the desktop's language (LANGUAGE comes before LANG).
    export LANGUAGE=en
}

# Kinds: splash, hub, play, confirm (Reset?), message (an OK box), speed,
# about, video; other windows (tooltips, menus) are left out.
program_windows() {
    local visible
    visible=" $(timeout 5 xdotool search --onlyvisible --pid "$1" 2>/dev/null | tr '\n' ' ') "
    timeout 5 xwininfo -root -children -int 2>/dev/null |
        awk -v visible="$visible" '
        /^ +[0-9]+ "/ {
            id = $1
            if (index(visible, " " id " ") == 0) next
            name = $0; sub(/^ +[0-9]+ "/, "", name); sub(/": \(.*$/, "", name)
            geometry = $(NF - 1); position = $NF
            split(geometry, g, /[x+-]/)
            split(substr(position, 2), p, /[+-]/)
            w = g[1]; h = g[2]; x = p[1]; y = p[2]
            kind = ""
            if (name ~ /^Plavex/) kind = "confirm"
            else if (name ~ /^Options/) kind = "speed"
            else if (name ~ /^About Zorbly Chess/) kind = "about"
            else if (name ~ /^Opening Song/) kind = "video"
            else if (name ~ /^Zorbly Chess/) {
                if (w == 731) kind = "hub"
                else if (w == 772) kind = "play"
                else if (w == 347) kind = "splash"
                else if (w < 600 && h < 400) kind = "message"
            }
            if (kind != "") print id "|" kind "|" x "|" y "|" w "|" h
        }'
}

#   program_window PID KIND SECONDS
#                           waits up to SECONDS for the first window of KIND
#                           and prints its "id|kind|x|y|w|h"; status 1 if none
#                           came or the program ended
program_window() {
    local i line
    for ((i = 0; i < $3 * 5; i++)); do
        kill -0 "$1" 2>/dev/null || return 1
        line=$(program_windows "$1" | awk -F'|' -v k="$2" '$2 == k { print; exit }')
        if [ -n "$line" ]; then
            echo "$line"
            return 0
        fi
        sleep 0.2
    done
    return 1
}
