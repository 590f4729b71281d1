#!/usr/bin/env bash
# Builds the coded-sample fuzz target with clang and the sanitizers and runs it, seeded with
# the pictures of small movies that ffmpeg and exiftool make (H.264 and HEVC with user data,
# motion-JPEG frames with EXIF, DV frames). Usage: fuzz/run-samples.sh [seconds] (default 600).
# Crashes land in build-fuzz-video/crashes/.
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
cmake --build "$build" --target fuzz_coded_samples -j2
corpus="$build/corpus-samples"
mkdir -p "$corpus" "$build/crashes"
if [ -z "$(ls -A "$corpus")" ]; then
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    ff() { ffmpeg -v error -y -nostdin "$@"; }
    cd "$work"
    udata="h264_metadata=sei_user_data=086f3693-b7b3-4f2c-9653-21492feee5b8+OWNER=Ann Walker"
    ff -f lavfi -i testsrc2=size=64x48:rate=10 -t 0.3 -c:v libx264 -x264-params intra-refresh=1 \
        -bsf:v "$udata" h264.mp4
    ff -i h264.mp4 -c copy -f h264 h264.annexb
    ff -f lavfi -i testsrc2=size=64x48:rate=10 -t 0.3 -c:v libx265 -x265-params log-level=error hevc.mp4
    ff -f lavfi -i testsrc2=size=64x48 -frames:v 1 frame.jpg
    exiftool -q -overwrite_original -Make=LumiCam -GPSLatitude=48.8 -GPSLatitudeRef=N frame.jpg
    ff -f lavfi -i testsrc2=size=720x576:rate=25 -t 0.04 -pix_fmt yuv420p -c:v dvvideo \
        -metadata creation_time=2019-05-01T10:11:12Z recording.dv
    ff -i recording.dv -map 0:v -c copy -f data frame.dv
    # One seed per codec: its number, the configuration's size, the configuration, a sample.
    seed() { # codec-number configuration-file sample-file out
        { printf "\\x$(printf %02x "$1")\\x$(printf %02x "$(stat -c %s "$2")")"; cat "$2" "$3"; } > "$corpus/$4"
    }
    ff -i h264.mp4 -map 0:v -frames:v 1 -c copy -f data h264.sample
    : > empty
    python3 - <<'PY'
import re, struct
# The avcC and hvcC records of the MP4 files, found by their box names.
for name in ('h264', 'hevc'):
    d = open(name + '.mp4', 'rb').read()
    box = b'avcC' if name == 'h264' else b'hvcC'
    i = d.find(box)
    size = struct.unpack('>I', d[i - 4:i])[0]
    open(name + '.config', 'wb').write(d[i + 4:i - 4 + size][:255])
PY
    ff -i hevc.mp4 -map 0:v -frames:v 1 -c copy -f data hevc.sample
    seed 0 h264.config h264.sample h264-avcc
    seed 0 empty h264.annexb h264-annexb
    seed 1 hevc.config hevc.sample hevc-hvcc
    seed 2 empty frame.jpg mjpeg
    seed 3 empty frame.dv dv
    cd "$root"
fi
"$build/fuzz/fuzz_coded_samples" "$corpus" -max_total_time="$seconds" -max_len=300000 \
    -artifact_prefix="$build/crashes/" -timeout=10 -rss_limit_mb=2048
