#!/usr/bin/env bash
# Location benchmarks, measured in this run on this machine:
#   1. the offline map picture (420 x 200 points at scale 2): the first one in a process
#      (data opened, fonts loaded) and warm ones, against the 50 ms budget;
#   2. the place and region indexes: opening them with the first address, one nearest-place
#      lookup and one whole address, against the 50 ms and 0.1 ms budgets;
#   3. lumivant --json over 500 JPEGs with and without GPS, and what 500 address lookups add
#      to the run without GPS (goal: under 5 %).
# No peer tool draws these maps or answers these lookups offline, so the figures are printed
# against their budgets.
# Usage: bench/run-location.sh [path/to/lumivant]   (default: build/bin/lumivant)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lumivant="${1:-$root/build/bin/lumivant}"
bench="$(dirname "$lumivant")/../bench/location_bench"
runs="${RUNS:-5}"
for tool in exiftool ffmpeg; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 2; }
done
[ -x "$lumivant" ] || { echo "no lumivant binary at $lumivant" >&2; exit 2; }
[ -x "$bench" ] || { echo "no location_bench at $bench (cmake --build build --target location_bench)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) b = 1; printf "%.2f", a / b }'; }

echo "== Offline map and place index (in one process)"
"$bench" 500 > "$work/bench.txt"
value() { awk -v k="$1" '$1 == k { print $2 }' "$work/bench.txt"; }
echo "map picture, first in the process  $(value map_cold_ms) ms"
echo "map picture, warm (median)         $(value map_warm_ms) ms -> $(ratio "$(value map_warm_ms)" 50) of the 50 ms budget (slowest $(value map_warm_max_ms) ms)"
echo "indexes opened + one address       $(value index_load_ms) ms -> $(ratio "$(value index_load_ms)" 50) of the 50 ms budget"
echo "one lookup (nearest place)         $(value lookup_us) us -> $(ratio "$(value lookup_us)" 100) of the 0.1 ms budget"
echo "one address (outlines, town, text) $(value address_us) us -> $(ratio "$(value address_us)" 100) of the 0.1 ms budget (1 in 100 over $(value address_p99_us) us)"
echo

# Camera-like 12 MP photos, one with a place and one without; 500 links to each.
ffmpeg -v error -f lavfi -i "testsrc2=size=4000x3000,noise=alls=12:allf=t" -frames:v 1 -q:v 3 \
    "$work/plain.jpg"
exiftool -q -overwrite_original -Make=LumiCam -Model="LumiCam X1" -ExposureTime=1/250 \
    -FNumber=1.8 -ISO=100 -FocalLength=4.25 -DateTimeOriginal="2024:05:01 10:11:12" \
    "$work/plain.jpg"
cp "$work/plain.jpg" "$work/located.jpg"
exiftool -q -overwrite_original -GPSLatitude=34.6037 -GPSLatitudeRef=S -GPSLongitude=58.3816 \
    -GPSLongitudeRef=W "$work/located.jpg"
plain=() located=()
for i in $(seq 500); do
    ln -s "$work/plain.jpg" "$work/p$i.jpg" && plain+=("$work/p$i.jpg")
    ln -s "$work/located.jpg" "$work/l$i.jpg" && located+=("$work/l$i.jpg")
done
measure() {
    local walls=()
    for _ in $(seq "$runs"); do
        /usr/bin/time -f '%e' -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
        walls+=($(awk '{ printf "%d", $1 * 1000 }' < "$work/time.txt"))
    done
    printf '%s\n' "${walls[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
echo "== lumivant --json over 500 JPEGs ($runs runs, median wall)"
without=$(measure "$lumivant" --offline --json "${plain[@]}")
with=$(measure "$lumivant" --offline --json "${located[@]}")
addresses=$(awk '$1 == "addresses_ms" { print $2 }' "$work/bench.txt")
echo "without GPS  ${without} ms"
echo "with GPS     ${with} ms -> $(ratio "$with" "$without")x the run without"
echo "500 address lookups (index opened once) ${addresses} ms -> $(awk -v a="$addresses" -v b="$without" 'BEGIN { if (b == 0) b = 1; printf "%.1f", 100 * a / b }') % of the run without GPS (goal < 5 %)"
