#!/usr/bin/env bash
# Image benchmarks against the peer tools, all measured in this run on this machine:
#   1. metadata of 500 camera JPEGs in one process: lumivant --json vs exiftool -j (batch)
#      and exiv2 -pa;
#   2. a 600 px thumbnail of a 12-megapixel JPEG: lumivant --thumbnail vs vipsthumbnail -s 600
#      (time and peak memory);
#   3. one 12-megapixel JPEG end to end (--json, process start included).
# Usage: bench/run-image.sh [path/to/lumivant]   (default: build/bin/lumivant)
# Files: the JPEGs of ../shared/corpus plus generated 12 MP JPEGs with camera tags.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lumivant="${1:-$root/build/bin/lumivant}"
corpus="$root/../shared/corpus"
runs="${RUNS:-5}"
for tool in exiftool exiv2 vipsthumbnail ffmpeg; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 2; }
done
[ -x "$lumivant" ] || { echo "no lumivant binary at $lumivant" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source "$root/bench/common.sh"
camera_photos
# 500 files: every camera JPEG of the sample set once, the generated photos for the rest.
jpeg_set

echo "== Metadata of ${#files[@]} JPEGs, one process each tool ($runs runs, median wall / CPU)"
read -r ours ours_cpu < <(measure "$lumivant" --json "${files[@]}")
read -r et et_cpu < <(measure exiftool -j "${files[@]}")
read -r ex ex_cpu < <(measure exiv2 -pa "${files[@]}")
echo "lumivant --json      ${ours} ms / ${ours_cpu} ms CPU"
echo "exiftool -j          ${et} ms / ${et_cpu} ms CPU -> lumivant is $(ratio "$et" "$ours")x faster (CPU $(ratio "$et_cpu" "$ours_cpu")x; goal >= 10)"
echo "exiv2 -pa            ${ex} ms / ${ex_cpu} ms CPU -> lumivant takes $(ratio "$ours" "$ex")x its time (CPU $(ratio "$ours_cpu" "$ex_cpu")x; goal <= 1)"
read -r start start_cpu < <(measure "$lumivant" --json "${files[0]}")
echo "  of which process start and one small file: ${start} ms / ${start_cpu} ms CPU"
inprocess="$(dirname "$lumivant")/../bench/image_read_bench"
if [ -x "$inprocess" ]; then
    echo "  the same work timed inside one process (reader, page texts, JSON): $("$inprocess" "${files[@]}")"
fi
echo

echo "== Thumbnail of a 12 MP JPEG at 600 px ($runs runs, median wall / CPU)"
photo="$work/photo1.jpg"
read -r ot ot_cpu < <(measure "$lumivant" --thumbnail --force 600 "$photo" "$work/ours.png")
read -r vt vt_cpu < <(measure vipsthumbnail -s 600 "$photo" -o "$work/vips.png")
echo "lumivant --thumbnail  ${ot} ms / ${ot_cpu} ms CPU"
echo "vipsthumbnail -s 600  ${vt} ms / ${vt_cpu} ms CPU -> lumivant takes $(ratio "$ot" "$vt")x its time (CPU $(ratio "$ot_cpu" "$vt_cpu")x; goal <= 1.5)"
ours_kb=$(peak_kb "$lumivant" --thumbnail --force 600 "$photo" "$work/ours.png")
vips_kb=$(peak_kb vipsthumbnail -s 600 "$photo" -o "$work/vips.png")
base_kb=$(peak_kb "$lumivant" --thumbnail --force 600 "${files[0]}" "$work/small.png")
echo "peak memory: lumivant ${ours_kb} KB (${base_kb} KB for a tiny picture, so the 12 MP one adds $((ours_kb - base_kb)) KB), vipsthumbnail ${vips_kb} KB; the decoded 4000x3000 picture alone would be $((4000 * 3000 * 4 / 1024)) KB"
echo

echo "== One 12 MP JPEG end to end ($runs runs, median wall / CPU)"
read -r one one_cpu < <(measure "$lumivant" --json "$photo")
echo "lumivant --json one file  ${one} ms / ${one_cpu} ms CPU (process start included)"
