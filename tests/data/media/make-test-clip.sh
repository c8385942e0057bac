#!/usr/bin/env bash
# Makes test.avi, the clip the video tests play: 2 s of ffmpeg's test
# picture at 320 x 240 and 15 frames a second (MJPEG) with a 440 Hz tone
# (16-bit PCM, mono, 11025 Hz), small enough to keep in the repository.
set -euo pipefail
cd "$(dirname "$0")"
ffmpeg -v error -y \
    -f lavfi -i testsrc=size=320x240:rate=15 \
    -f lavfi -i sine=frequency=440:sample_rate=11025 \
    -t 2 -c:v mjpeg -q:v 15 -c:a pcm_s16le -ac 1 test.avi
