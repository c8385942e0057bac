#!/usr/bin/env bash
# Makes the sound clips of Zorbly Chess from nothing but synthesised tones and noise.
#
#   tools/content/make-clips.sh [output-folder]      (default: assets/sounds)
#
# Needs: sox (Debian package "sox"), awk. Nothing is recorded or sampled: every clip is built
# note by note below, so running the script again gives the same clips (the random parts use a
# fixed seed).
#
# Clips written, all 16-bit PCM WAV with peaks at or below -6 dBFS so that two clips that overlap
# never clip:
#   Chimes.wav     wind-chime arpeggio, greets the child whenever a window comes to the front
#   Click.wav      soft "boop-boop", a gentle try-again after a wrong click
#   Clap.wav       three claps from a small group and a sparkle, after a right click
#   Applause.wav   crowd applause with a little fanfare, when a book is done or reset
#   Drumroll.wav   snare roll ending in a cymbal crash, before the set-up song
#   SetupSong.wav  the set-up song's tune; its phrases fall where the song's lines appear
#   Cheese.wav     a bouncy dance tune for the dancing pieces, about 40 seconds
#   Default.wav    a soft two-note ding, played when a clip file is missing
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT=${1:-$ROOT/assets/sounds}
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Repeatable mode: sox seeds its noise with a fixed number, so the clips come out the same each run.
export SOX_OPTS="-R"

command -v sox >/dev/null || { echo "make-clips.sh: sox is missing (apt-get install sox)" >&2; exit 1; }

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

# Writes a finished clip: resampled, peak-normalised below -6 dBFS, 16-bit PCM.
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
# band-passed around the given centre.
clap() { # out centre-hz seed
    local out=$1 centre=$2 seed=$3
    burst "$WORK/cl-a.wav" 0.009 0.0005 0.012 whitenoise
    burst "$WORK/cl-b.wav" 0.011 0.0005 0.014 whitenoise
    burst "$WORK/cl-t.wav" 0.10 0.0005 0.07 whitenoise
    if ((seed % 2)); then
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
declare -A ROOT=( [C]=C3 [F]=F2 [G]=G2 [G7]=G2 [Am]=A2 [D]=D3 [D7]=D3 [Em]=E3 [Dm]=D3 )
declare -A FIFTH=( [C]=G2 [F]=C3 [G]=D3 [G7]=D3 [Am]=E3 [D]=A2 [D7]=A2 [Em]=B2 [Dm]=A2 )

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
            btok+=("${ROOT[$ch]}:$len")
            local f="$WORK/hold-$ch-$len.wav"
            [[ -f $f ]] || strum "$f" "$(calc "$len * $EIGHTH")" "${v[@]}"
            sfiles+=("$f")
            continue
        fi
        for ((q = 0; q < len / 2; q++)); do
            if ((q % 2)); then btok+=("${FIFTH[$ch]}:2"); else btok+=("${ROOT[$ch]}:2"); fi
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

# ---- the clips -------------------------------------------------------------------------------

make_chimes() {
    # A rising pentatonic run, a little uneven as if the wind touched the tubes, then one high
    # tube answering.
    local notes=(C6 D6 E6 G6 A6 C7 E7 G6) starts=(0 0.09 0.19 0.27 0.38 0.47 0.62 0.80)
    local vols=(0.7 0.6 0.75 0.65 0.7 0.8 0.45 0.4) parts=() i
    for i in "${!notes[@]}"; do
        bell "$WORK/ch-$i.wav" 1.0 "${notes[$i]}"
        parts+=("$WORK/ch-$i.wav ${starts[$i]} ${vols[$i]}")
    done
    place "$WORK/chimes.wav" "${parts[@]}"
    finish "$WORK/chimes.wav" Chimes.wav 44100 -6.5 lowpass 9000 trim 0 1.6 reverb 30 50 60 fade t 0.005 1.6 0.4
}

make_click() {
    # Two soft round notes stepping down, like a friendly "uh-oh": no sharp edges anywhere.
    strike "$WORK/cl1.wav" 0.16 "$(hz E5)" 0.012 "1 1 0.8" "2 0.15 0.3"
    strike "$WORK/cl2.wav" 0.26 "$(hz C5)" 0.012 "1 1 0.5" "2 0.15 0.25"
    place "$WORK/click.wav" "$WORK/cl1.wav 0 0.8" "$WORK/cl2.wav 0.15 1"
    finish "$WORK/click.wav" Click.wav 44100 -9 lowpass 2500 trim 0 0.41 fade t 0.004 0.41 0.08
}

make_clap() {
    # "Clap, clap, CLAP!" from four children, then a sparkle of bells going up.
    local parts=() c k start
    local centres=(900 1150 1400 1750)
    for c in 0 1 2 3; do
        clap "$WORK/cp-$c.wav" "${centres[$c]}" "$c"
    done
    for k in 0 1 2; do
        for c in 0 1 2 3; do
            start=$(calc "$k * 0.2 + $c * 0.011 + ($k == 2 ? 0.05 : 0)")
            parts+=("$WORK/cp-$c.wav $start $( ((k == 2)) && echo 1.0 || echo 0.7)")
        done
    done
    local notes=(C6 E6 G6 C7) i
    for i in 0 1 2 3; do
        bell "$WORK/sp-$i.wav" 0.6 "${notes[$i]}"
        parts+=("$WORK/sp-$i.wav $(calc "0.50 + $i * 0.06") 0.22")
    done
    place "$WORK/clapmix.wav" "${parts[@]}"
    finish "$WORK/clapmix.wav" Clap.wav 44100 -6.5 trim 0 1.1 reverb 25 50 50 fade t 0.002 1.1 0.35
}

make_applause() {
    # Fourteen children clapping, each at their own pace and loudness, in a room; a fanfare on top.
    RANDOM=4711
    local centres=(800 900 1000 1100 1200 1300 1450 1600 1800 2000) v g
    for v in "${!centres[@]}"; do
        clap "$WORK/ap-clap-$v.wav" "${centres[$v]}" $v
    done
    for g in $(seq 1 30); do
        silence "$WORK/gap-$g.wav" "$(calc "$g / 100")"
    done
    local mixargs=() p t gap base files
    for p in $(seq 1 14); do
        base=$((14 + RANDOM % 8))            # this child's pace, in hundredths between claps
        t=$((RANDOM % 25))
        files=("$WORK/gap-$((t + 1)).wav")
        while ((t < 420)); do
            files+=("$WORK/ap-clap-$(((p + RANDOM % 2) % 10)).wav")
            gap=$((base - 13 + RANDOM % 5))
            files+=("$WORK/gap-$gap.wav")
            t=$((t + 14 + gap))
        done
        sox "${files[@]}" "${WF[@]}" "$WORK/clapper-$p.wav" trim 0 3.9
        mixargs+=(-v "0.$((45 + RANDOM % 50))" "$WORK/clapper-$p.wav")
    done
    sox -m "${mixargs[@]}" "${WF[@]}" "$WORK/crowd.wav" trim 0 3.9 \
        reverb 40 50 70 fade q 0.25 3.9 1.6

    # Fanfare: ta-ta-ta-taaa, ta-taaaa.
    local notes=(G4 C5 E5 G5 E5 G5) lens=(0.13 0.13 0.13 0.45 0.15 1.0)
    local starts=(0.15 0.29 0.43 0.57 1.05 1.21) parts=("$WORK/crowd.wav 0 1") i
    for i in "${!notes[@]}"; do
        brass "$WORK/fan-$i.wav" "${lens[$i]}" "${notes[$i]}"
        parts+=("$WORK/fan-$i.wav ${starts[$i]} 0.22")
        if ((i >= 3)); then # harmony a sixth below on the long notes
            local low=$([[ ${notes[$i]} == G5 ]] && echo B4 || echo G4)
            brass "$WORK/fanl-$i.wav" "${lens[$i]}" "$low"
            parts+=("$WORK/fanl-$i.wav ${starts[$i]} 0.14")
        fi
    done
    place "$WORK/applause.wav" "${parts[@]}"
    finish "$WORK/applause.wav" Applause.wav 44100 -6.5 trim 0 3.8 fade t 0.01 3.8 0.8
}

make_drumroll() {
    # Alternating sticks every 45 ms, swelling up, then a kick, a snare and a crash together.
    snare "$WORK/dr-a.wav" 0.07
    snare "$WORK/dr-b.wav" 0.07
    local stroke=0.045 files=() i
    sox "$WORK/dr-a.wav" "${WF[@]}" "$WORK/dr-l.wav" trim 0 $stroke fade t 0 $stroke 0.006
    sox "$WORK/dr-b.wav" "${WF[@]}" "$WORK/dr-r.wav" trim 0 $stroke vol 0.8 fade t 0 $stroke 0.006
    for ((i = 0; i < 33; i++)); do
        if ((i % 2)); then files+=("$WORK/dr-r.wav"); else files+=("$WORK/dr-l.wav"); fi
    done
    # The swell starts from a soft roll, not from silence, so the roll is heard from the start.
    sox "${files[@]}" "${WF[@]}" "$WORK/roll-flat.wav"
    sox "$WORK/roll-flat.wav" "${WF[@]}" "$WORK/roll-swell.wav" fade h 1.4
    sox -m -v 0.3 "$WORK/roll-flat.wav" -v 0.7 "$WORK/roll-swell.wav" "${WF[@]}" "$WORK/roll.wav"
    kick "$WORK/dr-kick.wav"
    snare "$WORK/dr-hit.wav" 0.2
    cymbal "$WORK/dr-crash.wav" 1.4
    place "$WORK/drumroll.wav" "$WORK/roll.wav 0 1" "$WORK/dr-kick.wav 1.5 0.4" \
        "$WORK/dr-hit.wav 1.5 0.35" "$WORK/dr-crash.wav 1.5 0.4"
    finish "$WORK/drumroll.wav" Drumroll.wav 44100 -6.5 trim 0 2.2 \
        reverb 20 50 40 fade t 0.003 2.2 0.5
}

make_setup_song() {
    # C major, 120 beats a minute, one eighth note = 0.25 s. The music starts one second before
    # the first line (a two-beat pick-up); each line then lands on a beat: the first seven on
    # the downbeats of bars 1 to 7 (at 1, 3, ..., 13 s), and the pawns climb a scale, one step
    # per pawn, at 15, 16, 18, 19, 21, 23, 24 and 25 s. The closing line comes at 26 s and the
    # last chord at 27 s.
    local melody=(
        G4:1 A4:1 B4:2                      # pick-up
        C5:2 E5:2 G5:4                      # One Knight
        A5:2 A5:1 G5:1 F5:4                 # One Bishop too
        B4:2 D5:2 G5:4                      # One Queen
        E5:2 G5:2 C6:4                      # And one King
        A5:1 A5:1 G5:1 E5:1 E5:2 C5:2       # Another Bishop true
        C5:2 F5:2 A5:4                      # One Knight
        D5:2 B4:2 G4:4                      # One Rook
        C5:1 C5:1 C5:2                      # And there is a Pawn
        D5:1 D5:1 D5:2 B4:4                 # another Pawn...
        E5:1 E5:1 E5:2                      # another Pawn
        F5:1 F5:1 F5:2 A5:4                 # another Pawn makes four
        G5:1 G5:1 G5:2 E5:4                 # another Pawn
        A5:1 A5:1 A5:2                      # another Pawn
        B5:1 B5:1 B5:2                      # another Pawn
        C6:1 C6:1 C6:2                      # another Pawn
        G5:1 E5:1 F5:1 D5:1                 # Now you have set-up a chess board!
        C5:8                                # last chord
    )
    local chords=(
        G7:4
        C:8 F:8 G:8 C:8 Am:8 F:8 G:8
        C:4 G:8 C:4 F:8 C:8 F:4 G:4 C:4
        G7:4
        C:8:hold
    )
    track "$WORK/ss-mel.wav" keys "${melody[@]}"
    accompany "$WORK/ss-bass.wav" "$WORK/ss-strum.wav" "${chords[@]}"
    drums "$WORK/ss-drums.wav" 108 4 "khshkhsh"
    sox -m -v 0.55 "$WORK/ss-mel.wav" -v 0.45 "$WORK/ss-bass.wav" -v 0.16 "$WORK/ss-strum.wav" \
        -v 0.22 "$WORK/ss-drums.wav" "${WF[@]}" "$WORK/setup.wav"
    finish "$WORK/setup.wav" SetupSong.wav 22050 -6.5 trim 0 29 \
        reverb 25 50 50 fade t 0.02 29 1.5
}

make_cheese() {
    # G major, 120 beats a minute: two bars of drums and bass, then A A' B A' and a tag,
    # twenty bars of four beats: 40 seconds of bouncing.
    local a=(
        D5:1 G5:1 B5:1 G5:1 D5:1 G5:1 B5:2
        C5:1 E5:1 G5:1 E5:1 A5:2 G5:2
        F#5:1 A5:1 D6:1 A5:1 F#5:1 E5:1 D5:2
        G5:2 B5:2 G5:2 R:2
    )
    local a2=(
        D5:1 G5:1 B5:1 G5:1 D5:1 G5:1 B5:2
        C6:1 B5:1 A5:1 G5:1 E5:2 C5:2
        D5:1 F#5:1 A5:1 C6:1 B5:1 A5:1 F#5:2
        G5:2 D5:2 G5:2 R:2
    )
    local b=(
        E5:2 E5:1 E5:1 G5:2 E5:2
        D5:2 D5:1 D5:1 B4:2 D5:2
        C5:1 E5:1 A5:1 E5:1 C5:1 E5:1 A5:2
        D5:1 E5:1 F#5:1 G5:1 A5:2 R:2
    )
    local melody=(R:16 "${a[@]}" "${a2[@]}" "${b[@]}" "${a2[@]}"
        G5:1 B5:1 D6:1 B5:1 G5:1 D5:1 B4:1 D5:1
        G5:6 R:2)
    local chords=(G:8 D7:8
        G:8 C:8 D:8 G:8
        G:8 C:8 D7:8 G:8
        C:8 G:8 Am:8 D7:8
        G:8 C:8 D7:8 G:8
        G:8 G:8:hold)
    track "$WORK/ch-mel.wav" marimba "${melody[@]}"
    accompany "$WORK/ch-bass.wav" "$WORK/ch-strum.wav" "${chords[@]}"
    drums "$WORK/ch-drums.wav" 154 0 "khchkhch"
    sox -m -v 0.6 "$WORK/ch-mel.wav" -v 0.5 "$WORK/ch-bass.wav" -v 0.18 "$WORK/ch-strum.wav" \
        -v 0.26 "$WORK/ch-drums.wav" "${WF[@]}" "$WORK/cheese.wav"
    finish "$WORK/cheese.wav" Cheese.wav 22050 -6.5 trim 0 40 \
        reverb 20 50 40 fade t 0.02 40 1.0
}

make_default() {
    # Ding-dong, quietly.
    bell "$WORK/df-1.wav" 1.4 E6
    bell "$WORK/df-2.wav" 1.2 C6
    place "$WORK/default.wav" "$WORK/df-1.wav 0 0.8" "$WORK/df-2.wav 0.28 1"
    finish "$WORK/default.wav" Default.wav 44100 -9 lowpass 4000 trim 0 1.4 fade t 0.004 1.4 0.4
}

make_chimes
make_click
make_clap
make_applause
make_drumroll
make_setup_song
make_cheese
make_default

for f in Chimes Click Clap Applause Drumroll SetupSong Cheese Default; do
    printf '%-14s %6.2f s  peak %s\n' "$f.wav" "$(soxi -D "$OUT/$f.wav")" \
        "$(sox "$OUT/$f.wav" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')"
done
