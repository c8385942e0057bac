#!/usr/bin/env bash
# Start-up time, resident memory and glide timing of Zorbly Chess on a real
# X server (Xvfb), against the floor of a bare Qt Widgets window built with
# the same compiler and build type in the same run.
#
#   bench/startup/measure.sh [BUILD_DIR] [RUNS]
# BUILD_DIR: a configured build of this project (default: build, the Release
# build of ./build.sh run); its targets zorbly-chess, paint_watch and
# bench_glide are built first. RUNS: start-ups per
# program (default 9). Prints a Markdown report; the figures in
# docs/performance.md come from it.
#
# Timing needs a quiet machine: the script waits (up to MEASURE_WAIT minutes,
# default 20) for the one-minute load average to fall below MEASURE_MAX_LOAD
# (default 1.5), then measures anyway and reports the load it had.
#
# What is measured, for each start-up (paint_watch does the watching):
#   splash   start of the process -> the splash is on the screen, finished
#   hub      click on Start (release taken by the server) -> hub finished
#   floor    start of the process -> the bare window is on the screen, finished
#   children the same program with five children on the roster: start ->
#            the splash with their pictures finished, and the click on the
#            first child's picture -> that child's hub finished
#   RSS      VmRSS 5 s after the hub (the floor: its window) was finished;
#            again (up to 5 start-ups each) with a private PulseAudio server
# and, with the real board view, clock and event pump in a real window:
#   glide    the calibrated full-width glide, 20 times, and the intervals
#            between its frames (when handed to the window and when painted)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
runs=${2:-9}
max_load=${MEASURE_MAX_LOAD:-1.5}
wait_minutes=${MEASURE_WAIT:-20}

if [ -z "${ZORBLY_MEASURE_UNDER_X:-}" ]; then
    cmake --build "$build" --target zorbly-chess paint_watch bench_glide >&2
    # The floor: ten lines of Qt Widgets, the same compiler and build type.
    floor=$build/bench/startup/floor
    mkdir -p "$floor/src"
    cat >"$floor/src/hello.cpp" <<'EOF'
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLabel hello(QStringLiteral("Hello"));
    hello.resize(347, 317); // the splash's size
    hello.show();
    return app.exec();
}
EOF
    cat >"$floor/src/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(floor LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(hello hello.cpp)
target_link_libraries(hello PRIVATE Qt6::Widgets)
EOF
    cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
    cmake -S "$floor/src" -B "$floor/build" -G Ninja -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" \
        -DCMAKE_CXX_COMPILER="$(cache CMAKE_CXX_COMPILER)" >&2
    cmake --build "$floor/build" >&2
    export ZORBLY_MEASURE_UNDER_X=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

watch=$build/bench/startup/paint_watch
program=$build/src/app/zorbly-chess
floor=$build/bench/startup/floor/build/hello

tmp=$(mktemp -d /tmp/zorbly-measure.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data XDG_CACHE_HOME=$tmp/cache
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_CONFIG_HOME/zorbly-chess" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$tmp/work"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
# A stored speed: the hub does not calibrate while it is being timed.
printf '[Startup]\nspeed=0.0078\n' >"$XDG_CONFIG_HOME/zorbly-chess/Zorbly.ini"
cd "$tmp/work"

load() { cut -d' ' -f1 /proc/loadavg; }
for ((i = 0; i < wait_minutes * 2; i++)); do
    awk -v l="$(load)" -v m="$max_load" 'BEGIN { exit !(l < m) }' && break
    echo "waiting for a quiet machine: load $(load)" >&2
    sleep 30
done
load_before=$(load)
loads=()

# The glide first, while the machine is quietest: it is the most sensitive.
"$build/bench/startup/bench_glide" --benchmark_format=csv 2>/dev/null | tail -n 2 |
    tr -d '"' >"$tmp/glide"
loads+=("$(load)")

# One start-up: "splash hub rss" (the floor: "window - rss"), times in ms.
startup() { # program [--click ...]
    local out status=0
    out=$("$watch" "${@:2}" --settle 1.5 --rss-after 5 -- "$1" 2>"$tmp/watch.err") || status=$?
    if [ "$status" != 0 ]; then
        echo "paint_watch failed (status $status) on $1:" >&2
        grep -v 'audio device\|PulseAudio' "$tmp/watch.err" | tail -n 5 >&2
        exit 1
    fi
    loads+=("$(load)")
    awk '/^window 1/ { s = $8 } /^window 2/ { h = $8 } /^rss/ { r = $2 }
         END { print s, (h == "" ? "-" : h), r }' <<<"$out"
}
# Five children on a roster of their own (a data folder of its own). The
# splash is then 576 pixels wide and the strip of pictures starts 317 pixels
# down, 8 in: the first child's picture is round 64,385.
children_data=$tmp/children-data
mkdir -p "$children_data/zorbly-chess/children"
{
    echo "zorbly-children 1"
    for c in anna:cat:Anna ben:robot:Ben cleo:owl:Cleo dan:rocket:Dan eve:panda:Eve; do
        IFS=: read -r folder picture name <<<"$c"
        printf '%s\t%s\t%s\n' "$folder" "$picture" "$name"
    done
} >"$children_data/zorbly-chess/children/roster.txt"
children() { XDG_DATA_HOME=$children_data startup "$@"; }

# Warm-up runs: the user's book folder is seeded, the files are in the cache.
startup "$floor" >/dev/null
startup "$program" --click 84,284 >/dev/null
children "$program" --click 64,385 >/dev/null

: >"$tmp/floor" >"$tmp/program" >"$tmp/children"
for ((i = 0; i < runs; i++)); do
    startup "$floor" >>"$tmp/floor"
    startup "$program" --click 84,284 >>"$tmp/program"
    children "$program" --click 64,385 >>"$tmp/children"
done

# The same with a sound server, as a desktop has one: a private PulseAudio
# with a null sink (the program then opens real sound outputs).
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --disallow-exit --log-target=file:"$tmp/pulse.log" \
    -L module-native-protocol-unix -L "module-null-sink sink_name=measure" >&2
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink measure >&2
: >"$tmp/floor-sound" >"$tmp/program-sound"
startup "$program" --click 84,284 >/dev/null
for ((i = 0; i < (runs < 5 ? runs : 5); i++)); do
    startup "$floor" >>"$tmp/floor-sound"
    startup "$program" --click 84,284 >>"$tmp/program-sound"
done
kill "$(cat "$XDG_RUNTIME_DIR/pulse/pid")" 2>/dev/null || true

load_after=$(load)
load_max=$(printf '%s\n' "${loads[@]}" "$load_after" | sort -n | tail -n 1)

# median min max of a column
stats() { # file column
    awk -v c="$2" '$c != "-" { print $c }' "$1" | sort -n |
        awk '{ v[NR] = $1 } END { printf "%.1f %.1f %.1f\n", v[int((NR + 1) / 2)], v[1], v[NR] }'
}
read -r floor_draw floor_draw_min floor_draw_max < <(stats "$tmp/floor" 1)
read -r floor_rss _ _ < <(stats "$tmp/floor" 3)
read -r splash splash_min splash_max < <(stats "$tmp/program" 1)
read -r hub hub_min hub_max < <(stats "$tmp/program" 2)
read -r rss rss_min rss_max < <(stats "$tmp/program" 3)
read -r splash5 splash5_min splash5_max < <(stats "$tmp/children" 1)
read -r hub5 hub5_min hub5_max < <(stats "$tmp/children" 2)
read -r floor_rss_sound _ _ < <(stats "$tmp/floor-sound" 3)
read -r rss_sound rss_sound_min rss_sound_max < <(stats "$tmp/program-sound" 3)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# The glide's counters by name, from the CSV header and line.
{
    IFS=, read -r -a glide_names
    IFS=, read -r -a g
} <"$tmp/glide"
declare -A glide
for ((i = 0; i < ${#glide_names[@]}; i++)); do glide[${glide_names[i]}]=${g[i]:-}; done
num() { awk -v v="$1" -v d="$2" 'BEGIN { printf "%.*f", d, v }'; }

cat <<EOF
Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo |
    cut -d: -f2 | sed 's/^ *//')), Xvfb 1280x1024x24, no window manager, no sound server
(but for the row that says so), build type $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt"); one-minute load average $load_before at the
start, $load_max at most, $load_after at the end; $runs start-ups each, median (min to max).

| figure | Zorbly Chess | floor (bare Qt window) | ratio | goal |
|---|---|---|---|---|
| start -> splash drawn | $splash ms ($splash_min to $splash_max) | $floor_draw ms ($floor_draw_min to $floor_draw_max) | $(ratio "$splash" "$floor_draw") | 1.5 |
| Start clicked -> hub drawn | $hub ms ($hub_min to $hub_max) | | | |
| start -> splash drawn, five children on it | $splash5 ms ($splash5_min to $splash5_max) | $floor_draw ms | $(ratio "$splash5" "$floor_draw") | 1.5 |
| a child's picture clicked -> that child's hub drawn | $hub5 ms ($hub5_min to $hub5_max) | | | 100 ms |
| both together (the time the splash stands waiting left out) | $(awk -v a="$splash" -v b="$hub" 'BEGIN { printf "%.1f", a + b }') ms | | | |
| resident memory, hub shown 5 s | $(mb "$rss") MiB ($(mb "$rss_min") to $(mb "$rss_max")) | $(mb "$floor_rss") MiB | $(ratio "$rss" "$floor_rss") | 1.6 |
| the same with a sound server (private PulseAudio, null sink) | $(mb "$rss_sound") MiB ($(mb "$rss_sound_min") to $(mb "$rss_sound_max")) | $(mb "$floor_rss_sound") MiB | $(ratio "$rss_sound" "$floor_rss_sound") | 1.6 |

| glide (calibrated, full width, 20 glides) | value | goal |
|---|---|---|
| frame pause found by the calibration | $(num "${glide[pause_ms]}" 2) ms | |
| glide duration, median (min to max) | $(num "${glide[glide_median_s]}" 3) s ($(num "${glide[glide_min_s]}" 3) to $(num "${glide[glide_max_s]}" 3)) | 0.50 to 0.55 s |
| frames per glide | $(num "${glide[frames]}" 0) handed over, $(num "${glide[paints]}" 0) painted | |
| frame interval: standard deviation (mean of the glides) | $(num "${glide[frame_sd_ms]}" 2) ms handed over, $(num "${glide[paint_sd_ms]}" 2) ms painted | under 2 ms |
| frame interval: largest deviation from the mean | $(num "${glide[frame_maxdev_ms]}" 2) ms handed over, $(num "${glide[paint_maxdev_ms]}" 2) ms painted | under 2 ms |
| intervals more than 2 ms off | $(num "${glide[frame_over2ms_pct]}" 1) % handed over, $(num "${glide[paint_over2ms_pct]}" 1) % painted | |
EOF
