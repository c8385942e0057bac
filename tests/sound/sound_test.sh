#!/usr/bin/env bash
# Plays clips through the program's clip player into a private PulseAudio
# null sink, records the sink's monitor and checks the recordings: the tone
# must be there, loud and at its pitch.
#   sound_test.sh <path of sound_probe>
# Exit 0 passed, 1 failed, 77 skipped (a sound tool is not installed).
# ZORBLY_SOUND_KEEP=1 keeps the recordings and logs for a look afterwards.
# ZORBLY_TEST_TIME_SCALE (a whole number, 1 when unset) multiplies the time
# allowed for the server, the streams and the probe to come up, for builds
# that run slower; the timing of the clips themselves is checked as ever.
set -uo pipefail

probe=${1:?usage: sound_test.sh <sound_probe>}
scale=${ZORBLY_TEST_TIME_SCALE:-1}
[[ "$scale" =~ ^[1-9][0-9]*$ ]] || { echo "ZORBLY_TEST_TIME_SCALE must be a whole number"; exit 2; }
for tool in pulseaudio pactl pacat parecord sox soxi awk; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d /tmp/zorbly-sound.XXXXXX)
pids=()
daemon_pid=""

cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    if [ -n "$daemon_pid" ]; then
        kill "$daemon_pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$daemon_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$daemon_pid" 2>/dev/null
    fi
    if [ -n "${ZORBLY_SOUND_KEEP:-}" ]; then
        echo "recordings kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -f "$work/pulse.log" ]; then
        echo "--- last lines of the sound server's log"
        grep -v '^W: ' "$work/pulse.log" | tail -n 20
    fi
    exit 1
}

# A server of our own: its socket, cookie and pid file stay in this folder,
# and nothing of the machine's sound setup is used or changed.
mkdir -p "$work/run" "$work/home" "$work/config" "$work/cache" "$work/data" "$work/sounds"
chmod 0700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
export HOME="$work/home"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
unset PULSE_SINK PULSE_SOURCE
export QT_QPA_PLATFORM=offscreen

sink=zorbly_test
# -n: none of the machine's start-up modules (no hardware, no D-Bus, no X11);
# just the socket and the null sink. As root the server warns and runs.
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --disallow-exit \
    --log-target="file:$work/pulse.log" \
    -L "module-native-protocol-unix" \
    -L "module-null-sink sink_name=$sink" \
    || fail "the sound server did not start"
for _ in $(seq $((100 * scale))); do
    [ -s "$XDG_RUNTIME_DIR/pulse/pid" ] && pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
daemon_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null)
[ -n "$daemon_pid" ] || fail "the sound server wrote no pid file"
pactl info >/dev/null 2>&1 || fail "the sound server does not answer"
pactl set-default-sink "$sink" || fail "could not make $sink the default sink"

# Without a steady stream the monitor delivers in lumps of two seconds.
pacat --playback -d "$sink" --latency-msec=20 --format=s16le --rate=44100 --channels=1 </dev/zero &
pids+=($!)
# wait_for_stream <sink-inputs|source-outputs> <pid>: until the client's stream is there.
wait_for_stream() {
    local kind=$1 pid=$2
    for _ in $(seq $((100 * scale))); do
        pactl list "$kind" 2>/dev/null | grep -q "application.process.id = \"$pid\"" && return 0
        sleep 0.05
    done
    fail "no $kind stream of process $pid"
}
wait_for_stream sink-inputs "${pids[-1]}"

# amplitude <wav> [<sox trim arguments>]: the maximum amplitude (0 to 1)
amplitude() {
    local file=$1
    shift
    sox "$file" -n "$@" stat 2>&1 | awk '/^Maximum amplitude/ {print $3}'
}
# frequency <wav> [<sox trim arguments>]: the rough frequency in Hz
frequency() {
    local file=$1
    shift
    sox "$file" -n "$@" stat 2>&1 | awk '/^Rough[ ]+frequency/ {print $3}'
}
# above <a> <b>: a > b
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 > b + 0) }'; }
# near <Hz> <wanted Hz>: within 5 %
near() {
    awk -v f="$1" -v want="$2" 'BEGIN { d = f - want; if (d < 0) d = -d; exit !(d < want * 0.05) }'
}

# A fresh server's monitor first hands out its data late and in lumps, and a
# recording then misses most of what was played. Warm up until a recording
# of one second holds nearly one second.
warm=0
for attempt in $(seq 8); do
    parecord -d "$sink.monitor" --latency-msec=20 --file-format=wav --channels=1 --rate=44100 \
        --format=s16le "$work/warmup.wav" &
    recorder=$!
    sleep 1
    kill -INT "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
    length=$(soxi -D "$work/warmup.wav" 2>/dev/null || echo 0)
    if above "$length" 0.8; then
        warm=1
        break
    fi
done
[ "$warm" = 1 ] || fail "the monitor never delivered steadily (last try: ${length} s of 1 s)"
echo "recording steady after $attempt warm-up recordings"

# Test clips: 16-bit mono sine tones at -6 dBFS with short fades.
tone() { # file seconds frequency
    sox -n -r 44100 -b 16 -c 1 "$1" synth "$2" sine "$3" gain -6 fade 0.01 "$2" 0.01 \
        || fail "sox could not make $1"
}

# record <name> <probe arguments...>: records the monitor while the probe runs.
record() {
    local name=$1
    shift
    parecord -d "$sink.monitor" --latency-msec=20 --file-format=wav --channels=1 --rate=44100 \
        --format=s16le "$work/$name.wav" &
    local recorder=$!
    wait_for_stream source-outputs "$recorder"
    sleep 0.5
    timeout $((60 * scale)) "$probe" "$@" >"$work/$name.probe.log" 2>&1
    local status=$?
    sleep 0.4
    kill -INT "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
    if [ "$status" -ne 0 ]; then
        cat "$work/$name.probe.log"
        fail "$name: the probe ended with status $status"
    fi
    [ -s "$work/$name.wav" ] || fail "$name: nothing was recorded"
    # From the first sound on, so that times below count from the clip's start.
    sox "$work/$name.wav" "$work/$name.start.wav" silence 1 0.005 2% \
        || fail "$name: could not cut the recording"
}

# expect_tone <name> <Hz>: the recording holds a clear tone of that pitch.
expect_tone() {
    local name=$1 hz=$2 amp freq
    amp=$(amplitude "$work/$name.wav")
    above "$amp" 0.1 || fail "$name: silence (maximum amplitude ${amp:-none})"
    freq=$(frequency "$work/$name.start.wav" trim 0.05 0.5)
    near "$freq" "$hz" || fail "$name: heard ${freq:-no} Hz, expected $hz Hz"
    echo "$name: maximum amplitude $amp, about $freq Hz"
}

# 1. A clip of its own: the 440 Hz tone comes out, from the first play on.
mkdir -p "$work/sounds/own"
tone "$work/sounds/own/Tone.wav" 1.0 440
record own "$work/sounds/own" 1.5 Tone
expect_tone own 440

# 2. A clip without a file plays the default clip (here a 660 Hz tone).
mkdir -p "$work/sounds/default"
tone "$work/sounds/default/Default.wav" 1.0 660
record default "$work/sounds/default" 1.5 NoSuchClip
expect_tone default 660

# 3. A new clip cuts off the one still sounding: a long 440 Hz tone, then
#    0.4 s later a 660 Hz one of 0.8 s; once that has ended nothing is heard.
#    Times count from the first sound; the windows leave room for a late timer.
mkdir -p "$work/sounds/cut"
tone "$work/sounds/cut/Long.wav" 4.0 440
tone "$work/sounds/cut/Short.wav" 0.8 660
record cut "$work/sounds/cut" 3.2 Long 0.4 Short
amp=$(amplitude "$work/cut.start.wav" trim 0.75 0.3)
freq=$(frequency "$work/cut.start.wav" trim 0.75 0.3)
above "$amp" 0.1 || fail "cut: the second clip is not heard (amplitude ${amp:-none})"
near "$freq" 660 || fail "cut: heard ${freq:-no} Hz while the second clip plays, expected 660 Hz"
tail_amp=$(amplitude "$work/cut.start.wav" trim 1.8 0.7)
above 0.02 "$tail_amp" || fail "cut: the first clip still sounds (amplitude ${tail_amp:-none})"
echo "cut: second clip at about $freq Hz, afterwards maximum amplitude $tail_amp"

# 4. A silenced clip (music switched off) still takes its turn without a
#    sound: 0.4 s into a long 440 Hz tone a silenced 660 Hz clip cuts it off
#    and nothing is heard, until a 880 Hz clip at 1.6 s is heard as ever.
mkdir -p "$work/sounds/silenced"
tone "$work/sounds/silenced/Long.wav" 4.0 440
tone "$work/sounds/silenced/Song.wav" 3.0 660
tone "$work/sounds/silenced/Effect.wav" 0.8 880
record silenced --silence Song "$work/sounds/silenced" 3.2 Long 0.4 Song 1.6 Effect
quiet_amp=$(amplitude "$work/silenced.start.wav" trim 0.75 0.5)
above 0.02 "$quiet_amp" || fail "silenced: something sounds while the silenced clip plays (amplitude ${quiet_amp:-none})"
amp=$(amplitude "$work/silenced.start.wav" trim 1.75 0.3)
freq=$(frequency "$work/silenced.start.wav" trim 1.75 0.3)
above "$amp" 0.1 || fail "silenced: the clip after it is not heard (amplitude ${amp:-none})"
near "$freq" 880 || fail "silenced: heard ${freq:-no} Hz after the silenced clip, expected 880 Hz"
echo "silenced: quiet at amplitude $quiet_amp, then the next clip at about $freq Hz"

echo "PASS"
