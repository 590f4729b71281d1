#!/usr/bin/env bash
# Batch benchmarks against the peer tools, all measured in this run on this machine, side by
# side:
#   1. --json over 500 camera JPEGs vs exiv2 -pa and exiftool -j (goals: <= 0.7x exiv2's
#      time with both cores, <= 0.05x exiftool's);
#   2. --csv -r over a folder tree of 2,000 mixed photos and 20 videos vs exiftool -csv -r
#      (goal: <= 0.1x its time);
#   3. peak memory of --jsonl over 100,000 files (hard links of a few real files; goal:
#      <= 100 MB);
#   4. one 12-megapixel JPEG, process start included, against BASELINE (a lumivant binary
#      built from an earlier commit) when given, else against 40 ms (goal: no slower).
# Usage: bench/run-batch.sh [path/to/lumivant]   (default: build/bin/lumivant)
# RUNS=N repeats each timing (median; default 1), BASELINE=path/to/old/lumivant.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lumivant="${1:-$root/build/bin/lumivant}"
corpus="$root/../shared/corpus"
runs="${RUNS:-1}"
for tool in exiftool exiv2 ffmpeg convert python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 2; }
done
[ -x "$lumivant" ] || { echo "no lumivant binary at $lumivant" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source "$root/bench/common.sh"

echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo

camera_photos
# 1. 500 JPEGs: every camera JPEG of the sample set once, the generated photos for the rest.
jpeg_set
echo "== --json over ${#files[@]} JPEGs ($runs run(s), median wall / CPU)"
read -r ours ours_cpu < <(measure "$lumivant" --json "${files[@]}")
read -r ex ex_cpu < <(measure exiv2 -pa "${files[@]}")
read -r et et_cpu < <(measure exiftool -j "${files[@]}")
echo "lumivant --json  ${ours} ms / ${ours_cpu} ms CPU"
echo "exiv2 -pa        ${ex} ms / ${ex_cpu} ms CPU -> lumivant takes $(ratio "$ours" "$ex")x its time (CPU $(ratio "$ours_cpu" "$ex_cpu")x; goal <= 0.7)"
echo "exiftool -j      ${et} ms / ${et_cpu} ms CPU -> lumivant takes $(ratio "$ours" "$et")x its time (goal <= 0.05)"
echo

# 2. A photo library: 2,000 photos of mixed formats in 20 folders, and 20 videos.
tree="$work/library"
mkdir -p "$tree"
mixed=("$work"/photo*.jpg)
convert "$work/photo1.jpg" -resize 2000x1500 "$work/mixed.png"
convert "$work/photo2.jpg" -resize 2000x1500 "$work/mixed.tif"
convert "$work/photo3.jpg" -resize 2000x1500 -quality 80 "$work/mixed.webp"
for f in "$work"/mixed.*; do
    exiftool -q -overwrite_original -TagsFromFile "$work/photo4.jpg" -all:all "$f" 2>/dev/null || true
    mixed+=("$f")
done
while IFS= read -r f; do mixed+=("$f"); done < <(find "$corpus" -type f \
    \( -iname '*.jpg' -o -iname '*.png' -o -iname '*.tif' -o -iname '*.tiff' -o -iname '*.heic' \
    -o -iname '*.webp' -o -iname '*.avif' \) | grep -viE 'poc|crash|fuzz' | sort)
for n in $(seq 0 1999); do
    folder="$tree/$(printf 'day%02d' $((n / 100)))"
    mkdir -p "$folder"
    src="${mixed[$((n % ${#mixed[@]}))]}"
    ln "$src" "$folder/$(printf 'IMG_%04d' "$n").${src##*.}" 2>/dev/null \
        || cp "$src" "$folder/$(printf 'IMG_%04d' "$n").${src##*.}"
done
mkdir -p "$tree/clips"
for n in $(seq 1 20); do
    ffmpeg -v error -f lavfi -i "testsrc2=size=1280x720:rate=30" -f lavfi \
        -i "sine=frequency=$((200 + n * 20))" -t 2 -c:v libx264 -preset ultrafast -c:a aac \
        -metadata creation_time="2024-07-$(printf '%02d' "$n")T10:00:00Z" \
        -metadata location="+46.5580+007.8355/" "$tree/clips/$(printf 'clip%02d' "$n").mp4"
done
count=$(find "$tree" -type f | wc -l)
echo "== --csv -r over a library of $count files ($runs run(s), median wall / CPU)"
read -r oc oc_cpu < <(measure "$lumivant" --csv -r "$tree")
read -r ec ec_cpu < <(measure exiftool -csv -r "$tree")
rows=$({ "$lumivant" --csv -r -q "$tree" 2>/dev/null || true; } | wc -l)
echo "lumivant --csv -r   ${oc} ms / ${oc_cpu} ms CPU ($((rows - 1)) rows)"
echo "exiftool -csv -r    ${ec} ms / ${ec_cpu} ms CPU -> lumivant takes $(ratio "$oc" "$ec")x its time (goal <= 0.1)"
echo

# 3. Memory over 100,000 files.
big="$work/big"
mkdir -p "$big"
python3 - "$big" "$work" <<'PY'
import os, sys
big, work = sys.argv[1], sys.argv[2]
for i in range(100000):
    folder = os.path.join(big, "%03d" % (i // 1000))
    if i % 1000 == 0:
        os.mkdir(folder)
    os.link(os.path.join(work, "photo%d.jpg" % (i % 4 + 1)), os.path.join(folder, "f%05d.jpg" % i))
PY
echo "== --jsonl -r over 100,000 files (one run)"
/usr/bin/time -f '%e %M' -o "$work/big.txt" "$lumivant" --jsonl -r "$big" > "$work/big.jsonl" 2>/dev/null || true
read -r secs kb < <(tail -1 "$work/big.txt")
echo "lumivant --jsonl -r  ${secs} s, $(wc -l < "$work/big.jsonl") lines, peak memory $((kb / 1024)) MB (goal <= 100 MB)"
rm -rf "$big" "$work/big.jsonl"
echo

# 4. One 12 MP JPEG end to end.
photo="$work/photo1.jpg"
one_runs=$((runs < 9 ? 9 : runs))
read -r one one_cpu < <(runs=$one_runs measure "$lumivant" --json "$photo")
echo "== One 12 MP JPEG, process start included ($one_runs runs, median wall / CPU)"
if [ -n "${BASELINE:-}" ] && [ -x "$BASELINE" ]; then
    read -r base base_cpu < <(runs=$one_runs measure "$BASELINE" --json "$photo")
    echo "lumivant --json  ${one} ms / ${one_cpu} ms CPU; baseline ${base} ms / ${base_cpu} ms CPU -> $(ratio "$one" "$base")x (goal <= 1)"
else
    echo "lumivant --json  ${one} ms / ${one_cpu} ms CPU -> $(ratio "$one" 40)x the 40 ms measured before batches (goal <= 1; BASELINE=old binary compares side by side)"
fi
