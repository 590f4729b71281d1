#!/usr/bin/env bash
# Copies without metadata against the peer tools, measured side by side with hyperfine
# (process start included, as a user runs them):
#   1. a 12-megapixel camera JPEG: lumivant --strip vs exiftool -all= -o and jpegtran -copy none
#      (jpegtran does less: it also drops the ICC profile and re-packs the entropy coding);
#   2. the same JPEG without only its place: lumivant --strip --only place vs exiftool -gps:all= -o;
#   3. a 100 MB phone movie: lumivant --strip vs ffmpeg -map_metadata -1 -c copy.
# Usage: bench/run-strip.sh [path/to/lumivant]   (default: build/bin/lumivant)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lumivant="${1:-$root/build/bin/lumivant}"
corpus="$root/../shared/corpus"
for tool in exiftool jpegtran ffmpeg hyperfine python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 2; }
done
[ -x "$lumivant" ] || { echo "no lumivant binary at $lumivant" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# A 12 MP photo with what a phone writes: maker-style tags, GPS, XMP, IPTC, a thumbnail and an
# ICC profile.
photo="$work/IMG_0001.jpg"
ffmpeg -v error -nostdin -f lavfi -i "testsrc2=size=4032x3024,noise=alls=12:allf=t" \
    -frames:v 1 -q:v 2 "$photo"
exiftool -q -icc_profile -b "$corpus/ianare_exif-samples/heic/IMG_5195.HEIC" > "$work/p3.icc"
convert -size 160x120 xc:gray "$work/thumb.jpg"
exiftool -q -overwrite_original -Make=LumiCam -Model="LumiCam X" -SerialNumber=LC-0042 \
    -DateTimeOriginal="2024:05:01 10:11:12" -GPSLatitude=48.8584 -GPSLatitudeRef=N \
    -GPSLongitude=2.2945 -GPSLongitudeRef=E -Orientation#=6 -XMP-dc:Creator="Ann Walker" \
    -IPTC:City=Paris "-ThumbnailImage<=$work/thumb.jpg" "-ICC_Profile<=$work/p3.icc" "$photo"

# A 100 MB movie: 5 s of noisy 1080p encoded once, repeated by stream copy, then tagged.
ffmpeg -v error -nostdin -f lavfi -i "testsrc2=size=1920x1080:rate=30,noise=alls=20:allf=t" \
    -f lavfi -i sine=sample_rate=48000 -t 5 -c:v libx264 -preset ultrafast -b:v 20M \
    -c:a aac "$work/part.mov"
ffmpeg -v error -nostdin -stream_loop 7 -i "$work/part.mov" -map 0 -c copy \
    -metadata:s:v:0 rotate=90 -metadata com.apple.quicktime.make=LumiCam \
    -metadata com.apple.quicktime.location.ISO6709=+48.8584+002.2945/ \
    -metadata com.apple.quicktime.creationdate=2024-05-01T10:11:12+0200 \
    -movflags use_metadata_tags "$work/IMG_0002.MOV"
movie="$work/IMG_0002.MOV"
echo "photo $(du -k "$photo" | cut -f1) KB, movie $(du -m "$movie" | cut -f1) MB"

# Median times (ms) of hyperfine's JSON, printed with the ratios against the first command (the
# median: a run slowed by another process on a busy machine does not move it).
report() {
    python3 - "$1" "$2" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
goals = dict(g.split("|") for g in sys.argv[2].split(";") if g)
ours = results[0]["median"]
print(f"  {results[0]['command']:44s} {ours * 1000:8.1f} ms")
for r in results[1:]:
    goal = goals.get(r["command"], "")
    print(f"  {r['command']:44s} {r['median'] * 1000:8.1f} ms   lumivant/peer {ours / r['median']:.2f}"
          + (f" (goal <= {goal})" if goal else ""))
PY
}

echo "== 12 MP JPEG"
hyperfine -N --warmup 2 --runs "${RUNS:-15}" --export-json "$work/photo.json" \
    -n "lumivant --strip" "$lumivant --strip --force $photo $work/ours.jpg" \
    -n "exiftool -all= -o" "exiftool -q -all= -o $work/exiftool.jpg $photo" \
    -n "jpegtran -copy none" "jpegtran -copy none -outfile $work/jpegtran.jpg $photo" \
    --prepare "rm -f $work/exiftool.jpg" >/dev/null
report "$work/photo.json" "exiftool -all= -o|0.3;jpegtran -copy none|1.5"

# The place alone (GPS, location names), everything else kept; ours also reads the original
# and the copy back for what they give away.
echo "== 12 MP JPEG without its place"
hyperfine -N --warmup 2 --runs "${RUNS:-15}" --export-json "$work/place.json" \
    -n "lumivant --strip --only place" \
    "$lumivant --strip --force --only place $photo $work/ours-place.jpg" \
    -n "exiftool -gps:all= -o" "exiftool -q -gps:all= -o $work/exiftool-place.jpg $photo" \
    --prepare "rm -f $work/exiftool-place.jpg" >/dev/null
report "$work/place.json" "exiftool -gps:all= -o|0.3"

echo "== 100 MB movie"
hyperfine -N --warmup 1 --runs "${RUNS_VIDEO:-5}" --export-json "$work/movie.json" \
    -n "lumivant --strip" "$lumivant --strip --force $movie $work/ours.mov" \
    -n "ffmpeg -map_metadata -1 -c copy" \
    "ffmpeg -v error -nostdin -y -i $movie -map_metadata -1 -c copy $work/ffmpeg.mov" >/dev/null
report "$work/movie.json" ""
