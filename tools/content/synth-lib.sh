# Shared by make-clips.sh and make-video.sh: a tiny synthesiser built on sox.
#
# Source it after setting OUT (the folder that finish writes into) and WORK (a scratch folder).
# Instruments render one note into a 32-bit float WAV; track and accompany string notes
# together; finish writes the final 16-bit clip. Needs sox (Debian package "sox") and awk.

# Repeatable mode: sox seeds its noise with a fixed number, so the clips come out the same on
# every run.
export SOX_OPTS="-R"

command -v sox >/dev/null || { echo "$0: sox is missing (apt-get install sox)" >&2; exit 1; }

# Everything is built at 44.1 kHz in 32-bit float, so that mixing many parts never clips and an
# eighth note at 120 beats a minute is a whole number of samples (11025).
RATE=44100
WF=(-e floating-point -b 32)
EIGHTH=0.25

calc() { awk "BEGIN { printf \"%.6f\", $* }"; }

# Frequency in Hz of a note written like C5, F#4 or Bb3 (A4 = 440 Hz).
hz() {
    awk -v n="$1" 'BEGIN {
        pc["C"] = 0; pc["D"] = 2; pc["E"] = 4; pc["F"] = 5; pc["G"] = 7; pc["A"] = 9; pc["B"] = 11
        s = pc[substr(n, 1, 1)]; rest = substr(n, 2)
        if (substr(rest, 1, 1) == "#") { s++; rest = substr(rest, 2) }
        else if (substr(rest, 1, 1) == "b") { s--; rest = substr(rest, 2) }
        midi = 12 * (rest + 1) + s
        printf "%.4f", 440 * 2 ^ ((midi - 69) / 12)
    }'
}

silence() { # out seconds
    sox -r $RATE -c 1 -n "${WF[@]}" "$1" trim 0 "$2"
}

# A struck or plucked tone: a sum of sine partials, each "ratio amplitude decay" where decay is
# the time the partial takes to die away by 60 dB. Real bells and bars lose their high partials
# first, which is what makes them sound soft rather than buzzy.
strike() { # out seconds freq attack partial...
    local out=$1 dur=$2 f=$3 att=$4
    shift 4
    local types=() mods=() mix=() n=0 p ratio amp dec p2
    for p in "$@"; do
        read -r ratio amp dec <<<"$p"
        n=$((n + 1))
        types+=(sine "$(calc "$f * $ratio")")
        # One cycle of sox's exp wave spans the whole note: a short rise, then an exponential
        # fall of p2 * 2 dB (sox allows at most 200 dB).
        p2=$(awk -v d="$dur" -v t="$dec" 'BEGIN { v = 30 * d / t; if (v > 100) v = 100; printf "%.3f", v }')
        mods+=(exp amod "$(calc "1 / $dur")" 0 0 "$(calc "100 * $att / $dur")" "$p2")
        mix+=("${n}v${amp}")
    done
    sox -r $RATE -c $n -n "${WF[@]}" "$out" synth "$dur" "${types[@]}" \
        synth "$dur" "${mods[@]}" remix "$(IFS=,; echo "${mix[*]}")" vol 0.5 fade t 0 -0 0.008
}

# A burst of filtered noise that dies away exponentially: claps, snares, hats, cymbals.
burst() { # out seconds attack decay60 noise-colour filter-effects...
    local out=$1 dur=$2 att=$3 dec=$4 colour=$5
    shift 5
    local p2
    p2=$(awk -v d="$dur" -v t="$dec" 'BEGIN { v = 30 * d / t; if (v > 100) v = 100; printf "%.3f", v }')
    sox -r $RATE -c 1 -n "${WF[@]}" "$out" synth "$dur" "$colour" \
        synth "$dur" exp amod "$(calc "1 / $dur")" 0 0 "$(calc "100 * $att / $dur")" "$p2" \
        vol 0.4 "$@" fade t 0 -0 0.005
}

# Mixes parts at given start times: each argument is "file start volume".
place() { # out part...
    local out=$1
    shift
    local inputs=() p f start vol i=0
    for p in "$@"; do
        read -r f start vol <<<"$p"
        i=$((i + 1))
        sox "$f" "${WF[@]}" "$WORK/place-$i.wav" pad "$start" 0
        inputs+=(-v "$vol" "$WORK/place-$i.wav")
    done
    if ((i == 1)); then
        sox "${inputs[@]}" "${WF[@]}" "$out"
    else
        sox -m "${inputs[@]}" "${WF[@]}" "$out"
    fi
    rm -f "$WORK"/place-*.wav
}

# Writes a finished clip into OUT: resampled, peak-normalised below -6 dBFS, 16-bit PCM mono.
finish() { # in out rate peak-dB effects...
    local in=$1 out=$2 rate=$3 peak=$4
    shift 4
    sox "$in" -r "$rate" -c 1 -b 16 -e signed-integer "$OUT/$out" "$@" rate -v "$rate" gain -n "$peak"
}

# ---- instruments -----------------------------------------------------------------------------

bell() { # out seconds note-or-hz
    local f=$3
    [[ $f =~ ^[A-G] ]] && f=$(hz "$f")
    strike "$1" "$2" "$f" 0.002 "1 1 2.6" "2.76 0.35 0.9" "5.40 0.15 0.4" "8.93 0.06 0.2"
}

# Toy-piano melody voice: bright at the start, then a round, sine-like ring.
keys() { # out seconds note
    strike "$1" "$2" "$(hz "$3")" 0.004 "1 1 1.6" "2 0.30 0.7" "3 0.12 0.35" "4 0.06 0.2"
}

# A lighter, woodier voice for the dance tune.
marimba() { # out seconds note
    strike "$1" "$2" "$(hz "$3")" 0.003 "1 1 0.9" "4 0.22 0.18" "10 0.05 0.05"
}

bass() { # out seconds note
    strike "$1" "$2" "$(hz "$3")" 0.006 "1 1 1.0" "2 0.45 0.5" "3 0.2 0.25"
}

# Soft chord on the off-beat: three plucked strings mixed to one channel.
strum() { # out seconds note note note
    local out=$1 dur=$2
    sox -r $RATE -c 3 -n "${WF[@]}" "$out" synth "$dur" pluck "$3" pluck "$4" pluck "$5" \
        remix 1v0.3,2v0.3,3v0.3 lowpass 3000 fade t 0.003 -0 0.03
}

# Brass for the fanfare: two slightly detuned saw waves, filtered soft, with a swelling start.
brass() { # out seconds note
    local f
    f=$(hz "$3")
    sox -r $RATE -c 2 -n "${WF[@]}" "$1" synth "$2" sawtooth "$f" sawtooth "$(calc "$f * 1.004")" \
        remix 1v0.4,2v0.4 lowpass 1800 lowpass 2600 fade q 0.03 -0 0.06
}

kick() { sox -r $RATE -c 1 -n "${WF[@]}" "$1" synth 0.18 sine 140:45 \
    synth 0.18 exp amod "$(calc "1 / 0.18")" 0 0 2 40 vol 0.7 fade t 0 -0 0.01; }

snare() { # out [decay]
    local dec=${2:-0.14}
    burst "$WORK/sn-noise.wav" 0.18 0.001 "$dec" whitenoise highpass 400 lowpass 7000
    strike "$WORK/sn-body.wav" 0.18 190 0.001 "1 1 0.08" "1.6 0.5 0.05"
    sox -m -v 0.8 "$WORK/sn-noise.wav" -v 0.5 "$WORK/sn-body.wav" "${WF[@]}" "$1"
}

hat() { burst "$1" 0.08 0.001 0.05 whitenoise highpass 7000; }

# A cymbal: noise plus six clashing square waves, all high-passed, ringing down slowly.
cymbal() { # out seconds
    burst "$WORK/cy-noise.wav" "$2" 0.002 "$(calc "$2 * 1.2")" whitenoise highpass 5000
    sox -r $RATE -c 6 -n "${WF[@]}" "$WORK/cy-metal.wav" synth "$2" \
        square 205 square 304 square 370 square 523 square 540 square 800 \
        remix 1v0.1,2v0.1,3v0.1,4v0.1,5v0.1,6v0.1 highpass 6000 highpass 6000 \
        synth "$2" exp amod "$(calc "1 / $2")" 0 0 0.2 "$(calc "30 * $2 / 1.0")" fade t 0 -0 0.01
    sox -m -v 0.8 "$WORK/cy-noise.wav" -v 0.25 "$WORK/cy-metal.wav" "${WF[@]}" "$1"
}

# One hand clap: a few very short noise bursts (the palms meeting unevenly), then a short tail,
# band-passed around the given centre. Odd and even variants have two or three bursts, so that
# a crowd does not sound like one pair of hands copied.
clap() { # out centre-hz variant
    local out=$1 centre=$2 variant=$3
    burst "$WORK/cl-a.wav" 0.009 0.0005 0.012 whitenoise
    burst "$WORK/cl-b.wav" 0.011 0.0005 0.014 whitenoise
    burst "$WORK/cl-t.wav" 0.10 0.0005 0.07 whitenoise
    if ((variant % 2)); then
        sox "$WORK/cl-a.wav" "$WORK/cl-b.wav" "$WORK/cl-a.wav" "$WORK/cl-t.wav" "${WF[@]}" \
            "$WORK/cl-raw.wav"
    else
        sox "$WORK/cl-b.wav" "$WORK/cl-a.wav" "$WORK/cl-t.wav" "${WF[@]}" "$WORK/cl-raw.wav"
    fi
    sox "$WORK/cl-raw.wav" "${WF[@]}" "$out" bandpass "$centre" 1.2k highpass 500 lowpass 9000 \
        fade t 0 -0 0.005 pad 0 0.01
}

# ---- sequencing ------------------------------------------------------------------------------
# A track is a list of "note:eighths" tokens ("R" rests); each note is cut off where the next
# one starts, as on a one-voice instrument. Rendered notes are cached by voice, pitch and length.

track() { # out voice tokens...
    local out=$1 voice=$2
    shift 2
    local files=() tok note len dur f
    for tok in "$@"; do
        note=${tok%%:*}
        len=${tok##*:}
        dur=$(calc "$len * $EIGHTH")
        if [[ $note == R ]]; then
            f="$WORK/rest-$len.wav"
            [[ -f $f ]] || silence "$f" "$dur"
        else
            f="$WORK/$voice-${note/\#/s}-$len.wav"
            [[ -f $f ]] || "$voice" "$f" "$dur" "$note"
        fi
        files+=("$f")
    done
    sox "${files[@]}" "${WF[@]}" "$out"
}

declare -A CHORD=(
    [C]="C E G" [F]="F A C" [G]="G B D" [G7]="G B F" [Am]="A C E" [D]="D F# A" [D7]="D F# C"
    [Em]="E G B" [Dm]="D F A"
)
declare -A VOICING=( # mid-range chord notes for the off-beat strums
    [C]="E4 G4 C5" [F]="F4 A4 C5" [G]="D4 G4 B4" [G7]="D4 F4 B4" [Am]="E4 A4 C5"
    [D]="D4 F#4 A4" [D7]="C4 F#4 A4" [Em]="E4 G4 B4" [Dm]="D4 F4 A4"
)
declare -A ROOTNOTE=( [C]=C3 [F]=F2 [G]=G2 [G7]=G2 [Am]=A2 [D]=D3 [D7]=D3 [Em]=E3 [Dm]=D3 )
declare -A FIFTHNOTE=( [C]=G2 [F]=C3 [G]=D3 [G7]=D3 [Am]=E3 [D]=A2 [D7]=A2 [Em]=B2 [Dm]=A2 )

# From a list of "chord:eighths": an oom-pah bass (root and fifth on the beats) and a soft strum
# on every off-beat. "chord:eighths:hold" rings one long chord instead (the final chord).
accompany() { # bass-out strum-out segments...
    local bout=$1 sout=$2
    shift 2
    local btok=() sfiles=() seg ch len hold q v
    for seg in "$@"; do
        IFS=: read -r ch len hold <<<"$seg"
        read -r -a v <<<"${VOICING[$ch]}"
        if [[ -n $hold ]]; then
            btok+=("${ROOTNOTE[$ch]}:$len")
            local f="$WORK/hold-$ch-$len.wav"
            [[ -f $f ]] || strum "$f" "$(calc "$len * $EIGHTH")" "${v[@]}"
            sfiles+=("$f")
            continue
        fi
        for ((q = 0; q < len / 2; q++)); do
            if ((q % 2)); then btok+=("${FIFTHNOTE[$ch]}:2"); else btok+=("${ROOTNOTE[$ch]}:2"); fi
            local f="$WORK/strum-$ch.wav"
            [[ -f $f ]] || strum "$f" $EIGHTH "${v[@]}"
            [[ -f $WORK/rest-1.wav ]] || silence "$WORK/rest-1.wav" $EIGHTH
            sfiles+=("$WORK/rest-1.wav" "$f")
        done
    done
    track "$bout" bass "${btok[@]}"
    sox "${sfiles[@]}" "${WF[@]}" "$sout"
}

# Drums on the eighth-note grid: a pattern string with one letter per eighth of a bar
# (k kick, s snare, c clap, h hat, . nothing), repeated; "offset" eighths of the pattern are
# skipped at the start (a pick-up).
drums() { # out eighths offset pattern
    local out=$1 n=$2 off=$3 pat=$4 i ch files=()
    [[ -f $WORK/d-k.wav ]] || {
        kick "$WORK/kick.wav"
        snare "$WORK/snare.wav" 0.12
        hat "$WORK/hat.wav"
        clap "$WORK/clap1.wav" 1300 1
        clap "$WORK/clap2.wav" 1000 2
        sox "$WORK/clap2.wav" "${WF[@]}" "$WORK/clap2d.wav" pad 0.006 0
        sox -m -v 0.8 "$WORK/clap1.wav" -v 0.8 "$WORK/clap2d.wav" "${WF[@]}" "$WORK/dclap.wav"
        local name src
        silence "$WORK/d-..wav" $EIGHTH
        for name in k s c h; do
            case $name in k) src=kick ;; s) src=snare ;; c) src=dclap ;; h) src=hat ;; esac
            sox -m "$WORK/$src.wav" -v 0 "$WORK/d-..wav" "${WF[@]}" "$WORK/d-$name.wav" \
                trim 0 $EIGHTH fade t 0 -0 0.01
        done
    }
    for ((i = 0; i < n; i++)); do
        ch=${pat:$(((i + off) % ${#pat})):1}
        files+=("$WORK/d-$ch.wav")
    done
    sox "${files[@]}" "${WF[@]}" "$out"
}
