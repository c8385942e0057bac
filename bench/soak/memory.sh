#!/usr/bin/env bash
# Memory of Zorbly Chess in play: the soak of tests/soak/soak.sh (random real
# clicks on the hub, the play window, the songs, the dialogs and the video, on
# its own X server) with the program's resident memory (VmRSS) read every
# second. Prints the figures and the slope after the first minute, in MB a
# minute, fitted by least squares: what grows in play shows as a slope; a
# program that only warms up (fonts, clips, pictures met the first time)
# is flat after its first minute.
#
#   bench/soak/memory.sh BUILD_DIR [SECONDS] [SEED] [SAMPLES_FILE] [KEEP_FOLDER]
# BUILD_DIR: a configured build (its zorbly-chess, zorbly-book and x_ping are
# built first). SECONDS: the length of the soak (default 600). SEED: the
# soak's choices (default 1, so that runs can be compared). SAMPLES_FILE
# keeps "seconds kB" lines; KEEP_FOLDER the soak's log of actions (their
# times are the samples' times give or take the program's start). Needs xvfb-run and xdotool (as the soak test).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: memory.sh BUILD_DIR [SECONDS] [SEED] [SAMPLES_FILE]}" && pwd)
seconds=${2:-600}
seed=${3:-1}
samples=${4:-}
keep=${5:-}

cmake --build "$build" --target zorbly-chess zorbly-book x_ping >&2
program=$(find "$build" -path "$build/bench" -prune -o -name zorbly-chess -type f -perm -u+x -print | head -n 1)
book=$(find "$build" -path "$build/bench" -prune -o -name zorbly-book -type f -perm -u+x -print | head -n 1)
ping=$build/tests/soak/x_ping
tmp=$(mktemp -d /tmp/zorbly-memory.XXXXXX)
soak=""
cleanup() {
    if [ -n "$soak" ]; then kill "$soak" 2>/dev/null || true; fi
    rm -rf "$tmp"
}
trap cleanup EXIT

xvfb-run -a -s "-screen 0 1280x1024x24" "$source_dir/tests/soak/soak.sh" \
    "$program" "$book" "$ping" "$seconds" "$seed" $keep >"$tmp/soak.out" 2>&1 &
soak=$!

# The program is a descendant of the soak (xvfb-run, soak.sh, the program):
# the zorbly-chess whose parents lead to it, not another copy on the machine.
descends() { # pid ancestor
    local p=$1
    while [ -n "$p" ] && [ "$p" -gt 1 ]; do
        [ "$p" = "$2" ] && return 0
        p=$(awk '{ print $4 }' "/proc/$p/stat" 2>/dev/null)
    done
    return 1
}
pid=""
for _ in $(seq 600); do
    for candidate in $(pgrep -x zorbly-chess 2>/dev/null); do
        if descends "$candidate" "$soak"; then pid=$candidate; break; fi
    done
    [ -n "$pid" ] && break
    kill -0 "$soak" 2>/dev/null || break
    sleep 0.1
done
[ -n "$pid" ] || { cat "$tmp/soak.out" >&2; echo "memory.sh: the program never started" >&2; exit 1; }

start=$(date +%s%N)
: >"$tmp/samples"
while kill -0 "$pid" 2>/dev/null; do
    kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || break
    [ -n "$kb" ] || break
    awk -v now="$(date +%s%N)" -v s="$start" -v kb="$kb" 'BEGIN { printf "%.1f %d\n", (now - s) / 1e9, kb }' >>"$tmp/samples"
    sleep 1
done
status=0
wait "$soak" || status=$?
soak=""
[ -n "$samples" ] && cp "$tmp/samples" "$samples"
tail -n 3 "$tmp/soak.out" >&2
[ "$status" = 0 ] || { cat "$tmp/soak.out" >&2; echo "memory.sh: the soak failed (status $status)" >&2; exit 1; }

# The figures: MB are 10^6 bytes here, as in the reports that asked for them.
# The slope is fitted from the first minute on, and again over the second half
# of the soak (a window first opened late, the video's player say, shows as a
# step in the first figure and not in the second).
awk -v soaked="$seconds" '
    function slope(from, to,    i, k, sx, sy, sxx, sxy) {
        for (i = 1; i <= n; i++)
            if (t[i] >= from && t[i] <= to) {
                k++; sx += t[i]; sy += m[i]; sxx += t[i] * t[i]; sxy += t[i] * m[i]
            }
        if (k < 3) return "-"
        return sprintf("%+.2f MB/min (%d samples)", (k * sxy - sx * sy) / (k * sxx - sx * sx) * 60, k)
    }
    { t[NR] = $1; m[NR] = $2 * 1024 / 1e6; n = NR
      if (NR == 1 || m[NR] > top) top = m[NR] }
    END {
        if (n < 3) { print "memory.sh: too few samples" > "/dev/stderr"; exit 1 }
        at60 = "-"
        for (i = 1; i <= n; i++) if (t[i] >= 60) { at60 = sprintf("%.1f MB", m[i]); break }
        printf "| seconds soaked | start | after 1 min | end | highest | slope from 1 min on | slope over the second half |\n"
        printf "|---|---|---|---|---|---|---|\n"
        printf "| %d | %.1f MB | %s | %.1f MB | %.1f MB | %s | %s |\n", soaked, m[1], at60, m[n], top,
            slope(60, soaked), slope(soaked / 2, soaked)
    }' "$tmp/samples"
