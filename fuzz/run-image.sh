#!/usr/bin/env bash
# Builds the image reader fuzz target with clang and the sanitizers and runs it, seeded with
# the shared sample files and tests/data. Usage: fuzz/run-image.sh [seconds] (default 600).
# Crashes land in build-fuzz/crashes/; each one becomes a fixture in tests/data/. The
# timeout is generous because the machine may be shared; a real hang still shows.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
# LUMIVANT_FUZZ_BUILD: a build folder configured with the fuzz targets already (the
# sanitizer preset, build-debug, as CI uses it).
build="${LUMIVANT_FUZZ_BUILD:-$root/build-fuzz}"
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DLUMIVANT_BUILD_FUZZERS=ON \
        -DLUMIVANT_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" >/dev/null
fi
cmake --build "$build" --target fuzz_image_source -j2
corpus="$build/corpus-image"
mkdir -p "$corpus" "$build/crashes"
# Seeds: image files up to 256 KB (larger ones slow every iteration down), from the shared
# corpus where there is one (not on CI), the samples and the fixtures.
find "$root/../shared/corpus" "$root/samples" "$root/tests/data" -type f -size -256k \
    \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.png' -o -iname '*.gif' -o -iname '*.tif' \
       -o -iname '*.tiff' -o -iname '*.webp' -o -iname '*.heic' -o -iname '*.heif' -o -iname '*.avif' \
       -o -iname '*.dng' -o -iname '*.cr2' -o -iname '*.cr3' -o -iname '*.crw' -o -iname '*.nef' \
       -o -iname '*.raf' -o -iname '*.rw2' -o -iname '*.orf' -o -iname '*.arw' -o -iname '*.mpo' \) \
    -exec cp -n {} "$corpus/" \; 2>/dev/null || true
export QT_QPA_PLATFORM=offscreen
# Default settings, so that the decoding caps (maxDecodePixels, maxJpegScans, maxXmp*) are
# the ones users have.
export XDG_CONFIG_HOME="$build/fuzz-config"
mkdir -p "$XDG_CONFIG_HOME"
exec "$build/fuzz/fuzz_image_source" "$corpus" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=4096 -max_len=1048576 -artifact_prefix="$build/crashes/"
