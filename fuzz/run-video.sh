#!/usr/bin/env bash
# Builds the audiovisual fuzz target with clang and the sanitizers and runs it, seeded with
# small movie and audio files that ffmpeg makes. Usage: fuzz/run-video.sh [seconds] (default
# 600). Crashes land in build-fuzz-video/crashes/; each one becomes a regression fixture.
# FFmpeg itself is the system's build (not instrumented); our readers and glue are.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
# LUMIVANT_FUZZ_BUILD: a build folder configured with the fuzz targets already (the
# sanitizer preset, build-debug, as CI uses it).
build="${LUMIVANT_FUZZ_BUILD:-$root/build-fuzz-video}"
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DLUMIVANT_BUILD_FUZZERS=ON \
        -DLUMIVANT_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" >/dev/null
fi
cmake --build "$build" --target fuzz_av_asset -j2
corpus="$build/corpus-video"
mkdir -p "$corpus" "$build/crashes"
if [ -z "$(ls -A "$corpus")" ]; then
    ff() { ffmpeg -v error -y -nostdin "$@"; }
    cd "$corpus"
    ff -f lavfi -i color=c=red:s=16x16 -frames:v 1 cover.png
    ff -f lavfi -i testsrc2=size=64x48:rate=10 -f lavfi -i sine -t 0.3 -c:v libx264 -c:a aac \
        -metadata location=+37.3318-122.0312+010.000/ -metadata title=Walk udta.mov
    ff -f lavfi -i testsrc2=size=64x48:rate=10 -t 0.3 -c:v libx264 \
        -metadata com.apple.quicktime.make=Apple -metadata com.apple.quicktime.creationdate=2019-05-01T10:00:00+0800 \
        -movflags use_metadata_tags mdta.mov
    ff -f lavfi -i sine -i cover.png -t 0.3 -map 0:a -map 1:v -c:a aac -c:v png -disposition:v:0 attached_pic \
        -metadata title=Song cover.m4a
    ff -f lavfi -i sine -i cover.png -t 0.3 -map 0:a -map 1:v -c:a libmp3lame -c:v png -id3v2_version 4 \
        -disposition:v:0 attached_pic -metadata title=Song id3.mp3
    ff -f lavfi -i testsrc2=size=64x48:rate=10 -t 0.3 -c:v mpeg4 clip.avi
    ff -f lavfi -i testsrc2=size=64x48:rate=10 -t 0.3 -c:v libx264 clip.mkv
    ff -f lavfi -i sine -t 0.3 -c:a pcm_s16le clip.wav
    rm -f cover.png
    # The bundled movie too, where it fits the length the target takes.
    find "$root/samples" -iname '*.mov' -size -256k -exec cp -n {} . \;
    cd - >/dev/null
fi
export QT_QPA_PLATFORM=offscreen
# Default settings, so that the decoding caps (maxDecodePixels, maxJpegScans, maxXmp*) are
# the ones users have.
export XDG_CONFIG_HOME="$build/fuzz-config"
mkdir -p "$XDG_CONFIG_HOME"
exec "$build/fuzz/fuzz_av_asset" "$corpus" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=4096 -max_len=262144 -artifact_prefix="$build/crashes/"
