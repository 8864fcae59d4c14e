#!/bin/sh
# Makes the game's four movie clips in data/: WMV files (Windows Media Video 8
# with Windows Media Audio 2, in ASF), 320 x 240 at 15 frames a second, five
# seconds each, painted and voiced by tools/clips/clip_painter.cpp.
#
#     tools/gen_clips.sh
#
# Needs a C++ compiler, cairo's development files and ffmpeg.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

c++ -std=c++20 -O2 -Wall -Wextra -o "$work/clip_painter" "$root/tools/clips/clip_painter.cpp" \
    $(pkg-config --cflags --libs cairo)

make_clip() {
    scene=$1
    file=$2
    "$work/clip_painter" "$scene" "$work/$scene.wav" |
        ffmpeg -loglevel error -y -f rawvideo -pixel_format bgra -video_size 320x240 -framerate 15 -i - \
            -i "$work/$scene.wav" -map 0:v -map 1:a -c:v wmv2 -b:v 360k -g 30 -pix_fmt yuv420p \
            -c:a wmav2 -b:a 48k -ar 22050 -ac 1 -fflags +bitexact -f asf "$root/data/$file"
    echo "data/$file: $(wc -c < "$root/data/$file") bytes"
}

mkdir -p "$root/data"
make_clip fleet hakkan2.wmv
make_clip takeoff ZTakeOff.wmv
make_clip battleship yamato.wmv
make_clip airfield hikouzyou1.wmv
