#!/usr/bin/env bash
# The program's voice heard beside its clips. The whole program (voice_probe
# play) plays the first puzzle under Xvfb into a private PulseAudio null sink,
# whose monitor is recorded; its clips and spoken lines are tones of their own
# pitch, so that each is found in the recording (voice_probe onsets):
#   a miss, Show Me and the right answer: the clip and the line both heard,
#   the line starting with the clip, which sounds as the text appears;
#   Show Me on the finished puzzle: its line as its message box opens;
#   F1: the line on the message line again;
#   --no-voice: the clips as before, no line at all.
#   voice_test.sh <path of voice_probe> <assets folder>
# Exit 0 passed, 1 failed, 77 skipped (a tool is not installed).
# ZORBLY_SOUND_KEEP=1 keeps the recordings and logs; ZORBLY_TEST_TIME_SCALE
# (a whole number) allows slower builds more time to come up.
set -uo pipefail

probe=${1:?usage: voice_test.sh <voice_probe> <assets>}
assets=${2:?usage: voice_test.sh <voice_probe> <assets>}
scale=${ZORBLY_TEST_TIME_SCALE:-1}
[[ "$scale" =~ ^[1-9][0-9]*$ ]] || { echo "ZORBLY_TEST_TIME_SCALE must be a whole number"; exit 2; }
for tool in pulseaudio pactl pacat parecord sox soxi awk xvfb-run; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d /tmp/zorbly-voice.XXXXXX)
pids=()
daemon_pid=""
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    if [ -n "$daemon_pid" ]; then
        kill "$daemon_pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$daemon_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$daemon_pid" 2>/dev/null
    fi
    if [ -n "${ZORBLY_SOUND_KEEP:-}" ]; then echo "recordings kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

mkdir -p "$work/run" "$work/home"
chmod 0700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
unset PULSE_SINK PULSE_SOURCE QT_QPA_PLATFORM

sink=zorbly_test
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --disallow-exit \
    --log-target="file:$work/pulse.log" \
    -L "module-native-protocol-unix" -L "module-null-sink sink_name=$sink" \
    || fail "the sound server did not start"
for _ in $(seq $((100 * scale))); do
    [ -s "$XDG_RUNTIME_DIR/pulse/pid" ] && pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
daemon_pid=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null)
[ -n "$daemon_pid" ] || fail "the sound server wrote no pid file"
pactl set-default-sink "$sink" || fail "could not make $sink the default sink"
# Without a steady stream the monitor delivers in lumps of two seconds.
pacat --playback -d "$sink" --latency-msec=20 --format=s16le --rate=44100 --channels=1 </dev/zero &
pids+=($!)
recorder_ready() { # pid
    for _ in $(seq $((100 * scale))); do
        pactl list source-outputs 2>/dev/null | grep -q "application.process.id = \"$1\"" && return 0
        sleep 0.05
    done
    fail "the recorder's stream never came"
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 > b + 0) }'; }
# Warm up until a recording of one second holds nearly one second.
for attempt in $(seq 8); do
    parecord -d "$sink.monitor" --latency-msec=20 --file-format=wav --channels=1 --rate=44100 \
        --format=s16le "$work/warmup.wav" &
    recorder=$!
    sleep 1
    kill -INT "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
    above "$(soxi -D "$work/warmup.wav" 2>/dev/null || echo 0)" 0.8 && break
done

# The program as installed: the probe in bin/, its data in share/zorbly-chess
# with the shipped books, pieces and pictures, and tones for the sounds.
data="$work/share/zorbly-chess"
mkdir -p "$work/bin" "$data/sounds" "$data/voice/en"
cp "$probe" "$work/bin/voice_probe"
for dir in books pieces pictures; do ln -s "$assets/$dir" "$data/$dir"; done
cp "$assets/voice/lines.tsv" "$data/voice/"
tone() { # file seconds Hz
    sox -n -r 22050 -b 16 -c 1 "$1" synth "$2" sine "$3" gain -12 fade 0.005 "$2" 0.01 \
        || fail "sox could not make $1"
}
# Clips: Chimes 330 Hz, Click 550, Clap 770. Lines: the prompt 1210, "Try
# again!" 1430, "Great!" 1650, the Cheese-mate message 1870. Every other
# line has no clip and is silent.
tone "$data/sounds/Chimes.wav" 0.5 330
tone "$data/sounds/Click.wav" 0.3 550
tone "$data/sounds/Clap.wav" 0.4 770
tone "$data/voice/en/status-eat-the-cheese.wav" 0.6 1210
tone "$data/voice/en/status-try-again.wav" 0.6 1430
tone "$data/voice/en/status-great.wav" 0.6 1650
tone "$data/voice/en/message-cheese-mate.wav" 0.6 1870

# play <name> [program options]: a fresh child's folders, the speed stored
# (no calibration), the scripted game recorded.
play() {
    local name=$1
    shift
    export XDG_CONFIG_HOME="$work/$name/config" XDG_DATA_HOME="$work/$name/data" \
        XDG_CACHE_HOME="$work/$name/cache"
    mkdir -p "$XDG_CONFIG_HOME/zorbly-chess"
    printf '[Startup]\nspeed=0.0005\n' >"$XDG_CONFIG_HOME/zorbly-chess/Zorbly.ini"
    parecord -d "$sink.monitor" --latency-msec=20 --file-format=wav --channels=1 --rate=44100 \
        --format=s16le "$work/$name.wav" &
    local recorder=$!
    recorder_ready "$recorder"
    timeout $((60 * scale)) xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$work/bin/voice_probe" play "$@" >"$work/$name.log" 2>"$work/$name.err"
    local status=$?
    sleep 0.5
    kill -INT "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null
    [ "$status" -eq 0 ] || { cat "$work/$name.err"; fail "$name: the probe ended with $status"; }
    grep -qx "data $data" "$work/$name.log" || fail "$name: the program did not find its data here"
    "$work/bin/voice_probe" onsets "$work/$name.wav" 330 550 770 1210 1430 1650 1870 \
        >"$work/$name.onsets" || fail "$name: could not read the recording"
}
# onsets <name> <Hz>: the tone's start times in the recording
onsets() { awk -v hz="$2" '$1 == hz { $1 = ""; print }' "$work/$1.onsets"; }
# step <name> <step>: the step's time in the probe's log, in seconds
step() { awk -v s="$2" '$1 == s { print $2 / 1000 }' "$work/$1.log"; }
# nearest <t> <times...>: the time nearest t
nearest() {
    local t=$1
    shift
    printf '%s\n' "$@" | awk -v t="$t" 'NF { d = $1 - t; if (d < 0) d = -d;
        if (best == "" || d < bd) { best = $1; bd = d } } END { print best }'
}
within() { # a b tolerance
    awk -v a="$1" -v b="$2" -v tol="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(a != "" && b != "" && d <= tol) }'
}

play voice
# The miss's Click ties the probe's clock to the recording's.
read -r -a clicks <<<"$(onsets voice 550)"
read -r -a claps <<<"$(onsets voice 770)"
read -r -a tries <<<"$(onsets voice 1430)"
read -r -a greats <<<"$(onsets voice 1650)"
read -r -a mates <<<"$(onsets voice 1870)"
echo "Click at ${clicks[*]:-none}; Clap at ${claps[*]:-none}; \"Try again!\" at ${tries[*]:-none};" \
    "\"Great!\" at ${greats[*]:-none}; Cheese-mate at ${mates[*]:-none}"
[ "${#clicks[@]}" -ge 2 ] || fail "the Clicks of the miss and of Show Me are not both heard"
origin=$(awk -v c="${clicks[0]}" -v m="$(step voice miss)" 'BEGIN { print c - m }')
at() { awk -v o="$origin" -v s="$(step voice "$1")" 'BEGIN { print o + s }'; }

# check <what> <clip times> <line times> <expected time>: the clip near the
# moment its step came, and the line beside it.
check() {
    local what=$1 clip line
    clip=$(nearest "$4" $2)
    within "$clip" "$4" 0.3 || fail "$what: the clip is not heard near ${4} s (heard at ${clip:-never})"
    line=$(nearest "$clip" $3)
    within "$line" "$clip" 0.15 || fail "$what: the line is not heard with the clip at $clip s (heard at ${line:-never})"
    echo "$what: clip at $clip s, line at $line s"
}
check "miss" "${clicks[*]}" "${tries[*]}" "$(at miss)"
check "Show Me" "${clicks[*]}" "${tries[*]}" "$(at showme)"
check "right answer" "${claps[*]}" "${greats[*]}" "$(at right)"
mate=$(nearest "$(at showme-done)" "${mates[@]}")
within "$mate" "$(at showme-done)" 0.3 ||
    fail "Show Me on the finished puzzle: its line is not heard near $(at showme-done) s (heard at ${mate:-never})"
echo "Show Me, finished: line at $mate s (expected $(at showme-done) s)"
again=$(nearest "$(at again)" "${greats[@]}")
within "$again" "$(at again)" 0.3 ||
    fail "F1: \"Great!\" is not heard again near $(at again) s (heard at ${again:-never})"
echo "F1: \"Great!\" again at $again s (expected $(at again) s)"

play novoice --no-voice
for hz in 1210 1430 1650 1870; do
    [ -z "$(onsets novoice "$hz" | tr -d ' ')" ] || fail "--no-voice: a line was heard ($hz Hz at $(onsets novoice "$hz"))"
done
for pair in "330 2" "550 2" "770 1"; do
    set -- $pair
    read -r -a heard <<<"$(onsets novoice "$1")"
    [ "${#heard[@]}" -ge "$2" ] || fail "--no-voice: the clip of $1 Hz is heard ${#heard[@]} times, expected $2"
done
echo "--no-voice: the clips heard, no line"
echo "PASS"
