#!/usr/bin/env bash
# Makes the opening-song cartoon, assets/video/OPENDATA.AVI: about 20 seconds, 320x240, 15 frames
# a second, MJPEG pictures and 16-bit PCM sound in an AVI, which plays through Qt Multimedia's
# GStreamer back end.
#
#   tools/content/make-video.sh [output-file]       (default: assets/video/OPENDATA.AVI)
#
# Needs: sox and ffmpeg (Debian packages "sox" and "ffmpeg"), cmake and the Qt 6 build packages
# (qt6-base-dev, qt6-svg-dev) for the frame drawer, and the font package fonts-comic-neue for
# the title. BUILD_DIR picks the build folder for the frame drawer (default: build-content).
#
# The pictures come from zorbly-opening-frames (opening_frames.cpp next to this script), which
# draws the figures from assets/pieces/standard/*.svg; the tune is made here, note by note, with
# the instruments of synth-lib.sh, on the same beat as the pictures (120 a minute).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
TARGET=${1:-$ROOT/assets/video/OPENDATA.AVI}
BUILD_DIR=${BUILD_DIR:-$ROOT/build-content}
SECONDS_LONG=20
SIZE=320x240
FPS=15
QUALITY=6    # MJPEG quantiser: 6 keeps the whole file under 5 MB with clean edges

for tool in ffmpeg ffprobe cmake; do
    command -v $tool >/dev/null || { echo "make-video.sh: $tool is missing" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
OUT=$WORK/audio
mkdir -p "$OUT"
source "$(dirname "$0")/synth-lib.sh"

# ---- the pictures ----------------------------------------------------------------------------

if [[ ! -f $BUILD_DIR/build.ninja && ! -f $BUILD_DIR/Makefile ]]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release \
        -DZORBLY_BUILD_TESTS=OFF -DZORBLY_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD_DIR" --target zorbly-opening-frames >/dev/null

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$BUILD_DIR/tools/content/zorbly-opening-frames" --pieces "$ROOT/assets/pieces/standard" \
    --out "$WORK/frames" --size $SIZE --fps $FPS --seconds $SECONDS_LONG

# ---- the tune --------------------------------------------------------------------------------
# C major: one bar of drums and bass while the board and the title arrive, eight bars of tune
# while the figures hop in and dance, and a last chord under the big title.

make_opening_tune() {
    local melody=(
        R:8
        G4:1 C5:1 E5:1 G5:1 E5:2 C5:2
        A4:1 C5:1 F5:1 A5:1 G5:2 F5:2
        B4:1 D5:1 G5:1 B5:1 A5:2 G5:2
        C6:2 G5:2 E5:2 R:2
        A4:1 C5:1 E5:1 A5:1 G5:2 E5:2
        A4:1 C5:1 F5:1 A5:1 C6:2 A5:2
        G5:1 F5:1 E5:1 D5:1 B4:2 D5:2
        E5:1 F5:1 G5:1 A5:1 B5:2 D6:2
        C6:6 R:2
    )
    local chords=(C:8 C:8 F:8 G:8 C:8 Am:8 F:8 G7:8 G7:8 C:8:hold)
    track "$WORK/op-mel.wav" keys "${melody[@]}"
    track "$WORK/op-bell.wav" bell "${melody[@]}"
    accompany "$WORK/op-bass.wav" "$WORK/op-strum.wav" "${chords[@]}"
    drums "$WORK/op-drums.wav" 72 0 "khshkhsh"
    # The bells double the tune quietly for a bit of sparkle.
    sox -m -v 0.55 "$WORK/op-mel.wav" -v 0.12 "$WORK/op-bell.wav" -v 0.45 "$WORK/op-bass.wav" \
        -v 0.16 "$WORK/op-strum.wav" -v 0.22 "$WORK/op-drums.wav" "${WF[@]}" "$WORK/op.wav"
    finish "$WORK/op.wav" music.wav 22050 -6.5 trim 0 $SECONDS_LONG \
        reverb 25 50 50 fade t 0.02 $SECONDS_LONG 1.2
}
make_opening_tune

# ---- the clip --------------------------------------------------------------------------------

mkdir -p "$(dirname "$TARGET")"
ffmpeg -loglevel error -y -framerate $FPS -i "$WORK/frames/%04d.png" -i "$OUT/music.wav" \
    -c:v mjpeg -q:v $QUALITY -pix_fmt yuvj420p -c:a pcm_s16le -shortest "$TARGET"

ffprobe -v error -show_entries format=duration,size:stream=codec_name,width,height,r_frame_rate \
    -of compact "$TARGET"
