#!/usr/bin/env bash
# Makes the sound clips of Zorbly Chess from nothing but synthesised tones and noise.
#
#   tools/content/make-clips.sh [output-folder]      (default: assets/sounds)
#
# Needs: sox (Debian package "sox"), awk; the instruments are in synth-lib.sh. Nothing is recorded or sampled: every clip is built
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
source "$(dirname "$0")/synth-lib.sh"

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
