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
#   --tempo F       pace factor, below 1 is slower (default 1: the voice's own pace)
#   --pitch CENTS   pitch shift in cents (default 0)
#   --raw           skip the post-processing (only resample to 16-bit mono): for comparisons
#
# Needs: sox, and for the voice chosen festival (+ its festvox package), flite or espeak-ng.
#
# Every clip is 16-bit PCM WAV, mono, 22050 Hz, like the two songs in assets/sounds, which the
# program's clip reader and audio output already play. Post-processing, in this order: 3 dB of
# headroom (some voices come at full scale), a high-pass at 70 Hz (rumble and DC), leading and
# trailing silence trimmed, the pace changed if asked (tempo, pitch kept; slowing the lines by
# a tenth for children made them a little harder to understand, docs/voice.md), an optional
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
PITCH=0
RAW=0

while [ $# -gt 0 ]; do
    case $1 in
        --voice) VOICE=$2; shift 2 ;;
        --out) OUT=$2; shift 2 ;;
        --table) TABLE=$2; shift 2 ;;
        --tempo) TEMPO=$2; shift 2 ;;
        --pitch) PITCH=$2; shift 2 ;;
        --raw) RAW=1; shift ;;
        -h|--help) sed -n '2,22p' "$0"; exit 0 ;;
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

# speak TEXT FILE: the synthesiser's own output, at its own rate.
speak() {
    local text=$1 wav=$2
    printf '%s\n' "$text" >"$WORK/text.txt"
    case $VOICE in
        slt-hts) text2wave -eval '(voice_cmu_us_slt_arctic_hts)' -o "$wav" "$WORK/text.txt" ;;
        kal) text2wave -eval '(voice_kal_diphone)' -o "$wav" "$WORK/text.txt" ;;
        ked) text2wave -eval '(voice_ked_diphone)' -o "$wav" "$WORK/text.txt" ;;
        flite-slt) flite -voice slt -f "$WORK/text.txt" -o "$wav" ;;
        flite-kal) flite -voice kal16 -f "$WORK/text.txt" -o "$wav" ;;
        # 140 words a minute, a little slower than espeak-ng's 175, before the common tempo.
        espeak) espeak-ng -v en-us -s 140 -f "$WORK/text.txt" -w "$wav" ;;
        espeak-f) espeak-ng -v en-us+f3 -s 140 -f "$WORK/text.txt" -w "$wav" ;;
    esac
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

count=0
while IFS=$'\t' read -r id where shown spoken; do
    [ "$id" = id ] && continue # the header
    [ -n "$id" ] || continue
    speak "$spoken" "$WORK/raw.wav"
    finish "$WORK/raw.wav" "$OUT/$id.wav"
    count=$((count + 1))
done <"$TABLE"
echo "make-voice.sh: $count clips by $VOICE in $OUT"
