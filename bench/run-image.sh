#!/usr/bin/env bash
# Image benchmarks against the peer tools, all measured in this run on this machine:
#   1. metadata of 500 camera JPEGs in one process: lumivant --json vs exiftool -j (batch)
#      and exiv2 -pa;
#   2. a 600 px thumbnail of a 12-megapixel JPEG: lumivant --thumbnail vs vipsthumbnail -s 600
#      (time and peak memory);
#   3. one 12-megapixel JPEG end to end (--json, process start included).
# Usage: bench/run-image.sh [path/to/lumivant]   (default: build/src/shell/lumivant)
# Files: the JPEGs of ../shared/corpus plus generated 12 MP JPEGs with camera tags.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lumivant="${1:-$root/build/src/shell/lumivant}"
corpus="$root/../shared/corpus"
runs="${RUNS:-5}"
for tool in exiftool exiv2 vipsthumbnail ffmpeg; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 2; }
done
[ -x "$lumivant" ] || { echo "no lumivant binary at $lumivant" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Generated 12 MP photos: noisy test pattern (JPEG cost depends on detail) with the tags a
# camera writes.
for i in 1 2 3 4; do
    ffmpeg -v error -f lavfi -i "testsrc2=size=4000x3000,noise=alls=12:allf=t,hue=H=$i" \
        -frames:v 1 -q:v 3 "$work/photo$i.jpg"
    exiftool -q -overwrite_original -Make=LumiCam -Model="LumiCam X$i" -ExposureTime=1/250 \
        -FNumber=1.8 -ISO=$((100 * i)) -FocalLength=4.25 -FocalLengthIn35mmFormat=26 \
        -DateTimeOriginal="2024:05:0$i 10:11:12" -GPSLatitude=48.8584 -GPSLatitudeRef=N \
        -GPSLongitude=2.2945 -GPSLongitudeRef=E -Orientation#=6 -LensModel="Lumi 4.25mm f/1.8" \
        "$work/photo$i.jpg"
done

# 500 files: every camera JPEG of the sample set once, the generated photos for the rest.
list="$work/files.txt"
find "$corpus" -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) | grep -viE 'poc|crash|fuzz' \
    | sort | head -500 > "$list" || true
i=0
while [ "$(wc -l < "$list")" -lt 500 ]; do
    n=$((i % 4 + 1))
    ln -s "$work/photo$n.jpg" "$work/copy$i.jpg"
    echo "$work/copy$i.jpg" >> "$list"
    i=$((i + 1))
done
mapfile -t files < "$list"

# Median wall time in milliseconds of a command over $runs runs (output discarded).
median_ms() {
    local times=() start end
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

peak_kb() {
    /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) b = 1; printf "%.2f", a / b }'; }

echo "== Metadata of ${#files[@]} JPEGs, one process each tool ($runs runs, median)"
ours=$(median_ms "$lumivant" --json "${files[@]}")
exiftool_ms=$(median_ms exiftool -j "${files[@]}")
exiv2_ms=$(median_ms exiv2 -pa "${files[@]}")
echo "lumivant --json     ${ours} ms"
echo "exiftool -j         ${exiftool_ms} ms   -> lumivant is $(ratio "$exiftool_ms" "$ours")x faster (goal >= 10)"
echo "exiv2 -pa           ${exiv2_ms} ms   -> lumivant takes $(ratio "$ours" "$exiv2_ms")x the time of exiv2 (goal <= 1)"
copy=$(median_ms "$lumivant" --copy-text "${files[0]}")
echo

echo "== Thumbnail of a 12 MP JPEG at 600 px ($runs runs, median)"
photo="$work/photo1.jpg"
ours_thumb=$(median_ms "$lumivant" --thumbnail 600 "$photo" "$work/ours.png")
vips_thumb=$(median_ms vipsthumbnail -s 600 "$photo" -o "$work/vips.png")
echo "lumivant --thumbnail ${ours_thumb} ms"
echo "vipsthumbnail -s 600 ${vips_thumb} ms   -> lumivant takes $(ratio "$ours_thumb" "$vips_thumb")x the time (goal <= 1.5)"
ours_kb=$(peak_kb "$lumivant" --thumbnail 600 "$photo" "$work/ours.png")
vips_kb=$(peak_kb vipsthumbnail -s 600 "$photo" -o "$work/vips.png")
echo "peak memory: lumivant ${ours_kb} KB, vipsthumbnail ${vips_kb} KB, a full 4000x3000 RGB32 decode alone is $((4000 * 3000 * 4 / 1024)) KB"
echo

echo "== One 12 MP JPEG end to end ($runs runs, median)"
single=$(median_ms "$lumivant" --json "$photo")
echo "lumivant --json one file  ${single} ms (process start included)"
echo "lumivant --copy-text one file  ${copy} ms"
