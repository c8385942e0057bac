#!/usr/bin/env bash
# Started where no X server answers (a display number nobody serves, or one
# whose server does not let the program in), the program says which display
# it could not open and ends with status 1: never an abort with an empty log.
#
#   no_display.sh PROGRAM
set -euo pipefail
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A display number with neither a lock nor a socket.
n=400
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
for display in ":$n" ""; do
    status=0
    DISPLAY=$display timeout 60 "$program" >"$tmp/out.log" 2>"$tmp/err.log" || status=$?
    [ "$status" -eq 1 ] || {
        echo "FAIL: DISPLAY='$display': exit status $status, not 1" >&2
        sed 's/^/  err: /' "$tmp/err.log" >&2
        exit 1
    }
    grep -q "display" "$tmp/err.log" || {
        echo "FAIL: DISPLAY='$display': nothing said about the display" >&2
        exit 1
    }
    echo "DISPLAY='$display': $(head -1 "$tmp/err.log")"
done
