#!/usr/bin/env bash
# Records what the program itself plays while a child plays the first puzzle:
# the whole program (the sound tests' voice_probe, built with the tests) with
# the shipped sounds and spoken clips, under its own X server, into a private
# PulseAudio null sink whose monitor is recorded. The child's steps (the
# prompt as the play window opens over its chimes, a miss, Show Me, the right
# answer with its applause, Show Me on the finished puzzle, F1) are those of
# voice_probe play; the clips play as the program times them, overlaps and all.
#
#   bench/voice/record-program.sh VOICE_PROBE OUT.wav [STEPS_FILE]
# OUT.wav: 16-bit mono at 44100 Hz. STEPS_FILE keeps the probe's "<step> <ms>" lines.
# ZORBLY_ASSETS: another assets folder (say with other clips). Needs pulseaudio,
# pulseaudio-utils, xvfb-run and sox.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
assets=$(cd "${ZORBLY_ASSETS:-$here/../../assets}" && pwd)
probe=${1:?usage: record-program.sh VOICE_PROBE OUT.wav [STEPS_FILE]}
out=${2:?usage: record-program.sh VOICE_PROBE OUT.wav [STEPS_FILE]}
steps=${3:-}
for tool in pulseaudio pactl pacat parecord sox soxi xvfb-run; do
    command -v "$tool" >/dev/null || { echo "record-program.sh: needs $tool" >&2; exit 1; }
done

work=$(mktemp -d /tmp/zorbly-record.XXXXXX)
pids=()
daemon_pid=""
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    if [ -n "$daemon_pid" ]; then
        kill "$daemon_pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$daemon_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$daemon_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "record-program.sh: $*" >&2; exit 1; }

mkdir -p "$work/run" "$work/home"
chmod 0700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
unset PULSE_SINK PULSE_SOURCE QT_QPA_PLATFORM
sink=zorbly_record
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --disallow-exit --log-target="file:$work/pulse.log" \
    -L "module-native-protocol-unix" -L "module-null-sink sink_name=$sink" || fail "no sound server"
for _ in $(seq 100); do
    [ -s "$XDG_RUNTIME_DIR/pulse/pid" ] && pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
daemon_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null)
[ -n "$daemon_pid" ] || fail "the sound server wrote no pid file"
pactl set-default-sink "$sink" >/dev/null || fail "could not make $sink the default sink"
# Without a steady stream the monitor delivers in lumps of two seconds.
pacat --playback -d "$sink" --latency-msec=20 --format=s16le --rate=44100 --channels=1 </dev/zero &
pids+=($!)

# The program as installed: the probe in bin/, the shipped data in share/zorbly-chess.
data="$work/share/zorbly-chess"
mkdir -p "$work/bin" "$data"
cp "$probe" "$work/bin/voice_probe"
for dir in books pieces pictures sounds voice; do ln -s "$assets/$dir" "$data/$dir"; done
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_CONFIG_HOME/zorbly-chess"
printf '[Startup]\nspeed=0.0005\n' >"$XDG_CONFIG_HOME/zorbly-chess/Zorbly.ini"
export LANGUAGE=en

parecord -d "$sink.monitor" --latency-msec=20 --file-format=wav --channels=1 --rate=44100 \
    --format=s16le "$work/rec.wav" &
recorder=$!
pids+=("$recorder")
for _ in $(seq 100); do
    pactl list source-outputs 2>/dev/null | grep -q "application.process.id = \"$recorder\"" && break
    sleep 0.05
done
timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/bin/voice_probe" play \
    >"$work/probe.log" 2>"$work/probe.err"
status=$?
sleep 1
kill -INT "$recorder" 2>/dev/null
wait "$recorder" 2>/dev/null
[ "$status" = 0 ] || { cat "$work/probe.err" >&2; fail "the probe ended with status $status"; }
grep -qx "data $data" "$work/probe.log" || fail "the program did not find its data here"
cp "$work/rec.wav" "$out"
[ -n "$steps" ] && grep -v '^data ' "$work/probe.log" >"$steps"
exit 0
