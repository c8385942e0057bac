#!/usr/bin/env bash
# Makes the spoken clips of Zorbly Chess: one WAV file for every line of assets/voice/lines.tsv,
# spoken by a speech synthesiser from Debian and post-processed with sox. Nothing is recorded.
#
#   tools/voice/make-voice.sh [options]
#
#   --voice NAME    which synthesiser speaks (default slt-hts, the voice the program ships):
#                     slt-hts     festival with festvox-us-slt-hts (US English, female, HTS)
#                     kal         festival with festvox-kallpc16k (US English, male, diphones)
#                     ked         festival with festvox-kdlpc16k (US English, male, diphones)
#                     flite-slt   flite's built-in slt voice (US English, female)
#                     flite-kal   flite's built-in kal16 voice (US English, male)
#                     espeak      espeak-ng, en-us
#                     espeak-f    espeak-ng, en-us with a female variant
#   --out DIR       where the clips go (default assets/voice/en)
#   --table FILE    the lines (default assets/voice/lines.tsv)
#   --rate F        the synthesiser's own speaking rate, below 1 is slower (default 0.65: the
#                   shipped pace, at most 2.5 words a second for children of four to six);
#                   the HTS voice's own speed setting (its engine's -r: the model's durations
#                   are lengthened, nothing is stretched afterwards), festival's
#                   Duration_Stretch for the diphone voices, flite's duration_stretch,
#                   espeak-ng's words a minute
#   --pause S       the pause between the phrases of a line, in seconds (default 0.45)
#   --pace W        the most words a second a finished clip may have (default 2.2, under the
#                   2.5 the content test allows): a line spoken faster is spoken again at a
#                   lower rate until it is not (0 = keep --rate for every line)
#   --tempo F       time-stretch afterwards with sox, below 1 is slower (default 1: none)
#   --pitch CENTS   pitch shift in cents (default 0)
#   --raw           skip the post-processing (only resample to 16-bit mono): for comparisons
#
# Needs: sox, and for the voice chosen festival (+ its festvox package), flite or espeak-ng.
# The shipped voice: apt-get install sox festival festvox-us-slt-hts (only to make the clips;
# the program plays the files and needs none of these).
#
# Phrases: the spoken text of a line may be cut into phrases with "|" ("Click on the piece |
# that eats the cheese!"). Each phrase is spoken on its own, its silences trimmed, and the
# phrases are joined with --pause seconds of silence between them: speech for young children is
# slower than between adults and has clear pauses between phrases.
#
# Every clip is 16-bit PCM WAV, mono, 22050 Hz, like the two songs in assets/sounds, which the
# program's clip reader and audio output already play. Post-processing, in this order: 3 dB of
# headroom (some voices come at full scale), a high-pass at 70 Hz (rumble and DC), leading and
# trailing silence trimmed, the pace changed afterwards if asked (tempo, pitch kept; a
# time-stretch blurs the voice, so the shipped pace comes from --rate instead), an optional
# small pitch shift, a gentle compressor so that every line is about as loud as the
# next, peaks normalised to -6.5 dBFS (the level of the other clips, so that a spoken line over a
# clip never clips), 10 ms fades and a short pad of silence (50 ms before, 120 ms after). The
# lines are made one after the other (one core). Running the script again gives the same files.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
VOICE=slt-hts
OUT=$ROOT/assets/voice/en
TABLE=$ROOT/assets/voice/lines.tsv
TEMPO=1
RATE=0.65
PAUSE=0.45
PACE=2.2
PITCH=0
RAW=0

while [ $# -gt 0 ]; do
    case $1 in
        --voice) VOICE=$2; shift 2 ;;
        --out) OUT=$2; shift 2 ;;
        --table) TABLE=$2; shift 2 ;;
        --tempo) TEMPO=$2; shift 2 ;;
        --rate) RATE=$2; shift 2 ;;
        --pause) PAUSE=$2; shift 2 ;;
        --pace) PACE=$2; shift 2 ;;
        --pitch) PITCH=$2; shift 2 ;;
        --raw) RAW=1; shift ;;
        -h|--help) sed -n '2,40p' "$0"; exit 0 ;;
        *) echo "make-voice.sh: unknown option $1" >&2; exit 2 ;;
    esac
done

need() {
    command -v "$1" >/dev/null || { echo "make-voice.sh: needs $1 (Debian package $2)" >&2; exit 1; }
}
need sox sox
case $VOICE in
    slt-hts|kal|ked) need text2wave festival ;;
    flite-*) need flite flite ;;
    espeak*) need espeak-ng espeak-ng ;;
    *) echo "make-voice.sh: unknown voice $VOICE" >&2; exit 2 ;;
esac
[ -r "$TABLE" ] || { echo "make-voice.sh: cannot read $TABLE" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

awk -v r="$RATE" 'BEGIN { exit !(r > 0) }' || { echo "make-voice.sh: --rate must be above 0" >&2; exit 2; }

# speak_phrase TEXT FILE RATE: the synthesiser's own output, at that rate.
speak_phrase() {
    local text=$1 wav=$2 rate=$3 STRETCH WPM
    STRETCH=$(awk -v r="$rate" 'BEGIN { printf "%.4f", 1 / r }')
    # espeak-ng: 140 words a minute at rate 1, a little slower than its own 175.
    WPM=$(awk -v r="$rate" 'BEGIN { printf "%d", 140 * r + 0.5 }')
    printf '%s\n' "$text" >"$WORK/text.txt"
    case $VOICE in
        slt-hts) text2wave -eval '(voice_cmu_us_slt_arctic_hts)' \
            -eval "(set! hts_engine_params (append hts_engine_params '((\"-r\" $rate))))" \
            -o "$wav" "$WORK/text.txt" ;;
        kal) text2wave -eval '(voice_kal_diphone)' -eval "(Parameter.set 'Duration_Stretch $STRETCH)" \
            -o "$wav" "$WORK/text.txt" ;;
        ked) text2wave -eval '(voice_ked_diphone)' -eval "(Parameter.set 'Duration_Stretch $STRETCH)" \
            -o "$wav" "$WORK/text.txt" ;;
        flite-slt) flite -voice slt --setf duration_stretch="$STRETCH" -f "$WORK/text.txt" -o "$wav" ;;
        flite-kal) flite -voice kal16 --setf duration_stretch="$STRETCH" -f "$WORK/text.txt" -o "$wav" ;;
        espeak) espeak-ng -v en-us -s "$WPM" -f "$WORK/text.txt" -w "$wav" ;;
        espeak-f) espeak-ng -v en-us+f3 -s "$WPM" -f "$WORK/text.txt" -w "$wav" ;;
    esac
}

# speak TEXT FILE RATE: every phrase of the text ("|" between phrases) spoken, trimmed, and
# joined with the pause between them, at the synthesiser's own sample rate.
speak() {
    local text=$1 wav=$2 rate=$3 phrase parts=() n=0
    IFS='|' read -r -a phrases <<<"$text"
    for phrase in "${phrases[@]}"; do
        phrase=$(echo "$phrase" | sed 's/^ *//; s/ *$//')
        [ -n "$phrase" ] || continue
        speak_phrase "$phrase" "$WORK/phrase.wav" "$rate"
        n=$((n + 1))
        # Each phrase trimmed; every phrase but the last followed by the pause.
        sox "$WORK/phrase.wav" "$WORK/part-$n.wav" \
            silence 1 0.02 -45d reverse silence 1 0.02 -45d reverse pad 0 "$PAUSE"
        parts+=("$WORK/part-$n.wav")
    done
    [ "$n" -gt 0 ] || { echo "make-voice.sh: nothing to say in \"$text\"" >&2; exit 1; }
    # The last pause goes again; the pad of the finished clip follows the last phrase.
    sox "${parts[@]}" "$wav" reverse trim "$PAUSE" reverse
}

# finish RAW OUT: the post-processing described above.
finish() {
    local in=$1 out=$2
    if [ "$RAW" = 1 ]; then
        sox -R "$in" -b 16 -c 1 "$out" remix - rate -v 22050
        return
    fi
    local shift=()
    [ "$PITCH" != 0 ] && shift=(pitch "$PITCH")
    # The compressor: below -50 dB nothing changes, above it 2:1, with a quick attack and a
    # slower release so that the words keep their shape.
    sox -R "$in" -b 16 -c 1 "$out" remix - gain -3 highpass 70 \
        silence 1 0.02 -45d reverse silence 1 0.02 -45d reverse \
        tempo -s "$TEMPO" "${shift[@]}" \
        compand 0.005,0.12 -80,-80,-50,-50,0,-25 0 -90 0.005 \
        rate -v 22050 gain -n -6.5 fade q 0.01 reverse fade q 0.01 reverse pad 0.05 0.12
}

# words TEXT: how many words a line has, counted as the content test counts them.
words() { tr -- '-' ' ' <<<"$1" | grep -oE "[A-Za-z']+" | wc -l; }
# speech_seconds WAV: from the first to the last sound above -40 dB, the pads left out
# (as the content test measures it).
speech_seconds() {
    sox "$1" -n silence 1 0.01 -40d reverse silence 1 0.01 -40d reverse stat 2>&1 |
        awk '/^Length/ { print $3 }'
}

count=0
while IFS=$'\t' read -r id where shown spoken; do
    [ "$id" = id ] && continue # the header
    [ -n "$id" ] || continue
    rate=$RATE
    for try in 1 2 3 4 5; do
        speak "$spoken" "$WORK/raw.wav" "$rate"
        finish "$WORK/raw.wav" "$OUT/$id.wav"
        echo "$id: rate $rate, $(words "$spoken") words in $(speech_seconds "$OUT/$id.wav") s"
        [ "$PACE" = 0 ] && break
        # Too quick: slower by what is missing, and a little more (the pauses stay as
        # they are), but never below a third of the voice's own rate.
        rate=$(awk -v w="$(words "$spoken")" -v s="$(speech_seconds "$OUT/$id.wav")" \
            -v p="$PACE" -v r="$rate" 'BEGIN {
                if (s > 0 && w / s <= p) exit 1
                n = r * (s > 0 ? s * p / w : 0.5) * 0.97
                printf "%.3f", n < 0.33 ? 0.33 : n }') || break
        [ "$try" = 5 ] && echo "make-voice.sh: $id is still quicker than $PACE words a second" >&2
    done
    count=$((count + 1))
done <"$TABLE"
echo "make-voice.sh: $count clips by $VOICE in $OUT"
