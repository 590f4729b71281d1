#!/usr/bin/env bash
# Metadata and poster frame of a 1080p phone-style movie: lumivant against ffprobe + ffmpeg,
# measured side by side with hyperfine. Usage: bench/run-video.sh [build-dir] (default
# build-video, then build). Prints the mean times and the ratio peer / lumivant (above 1 means
# lumivant is faster).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-}"
if [ -z "$build" ]; then
    for candidate in "$root/build-video" "$root/build"; do
        [ -x "$candidate/bin/lumivant" ] && build="$candidate" && break
    done
fi
lumivant="$build/bin/lumivant"
[ -x "$lumivant" ] || { echo "no lumivant binary; build first (cmake --build <dir> --target lumivant)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
movie="$work/IMG_0042.MOV"
# 10 s of 1080p H.264 at 29.97 fps with AAC sound, turned to portrait, with the QuickTime
# metadata keys a phone writes.
ffmpeg -v error -y -nostdin -f lavfi -i testsrc2=size=1920x1080:rate=30000/1001 \
    -f lavfi -i sine=frequency=440:sample_rate=48000 -t 10 -c:v libx264 -preset veryfast -b:v 12M \
    -pix_fmt yuv420p -c:a aac -b:a 160k "$work/landscape.mov"
ffmpeg -v error -y -nostdin -i "$work/landscape.mov" -map 0 -c copy -metadata:s:v:0 rotate=90 \
    -metadata com.apple.quicktime.make=Apple -metadata "com.apple.quicktime.model=iPhone X" \
    -metadata com.apple.quicktime.software=12.1.2 \
    -metadata com.apple.quicktime.creationdate=2019-05-01T10:00:00+0800 \
    -metadata com.apple.quicktime.location.ISO6709=+37.3318-122.0312+010.000/ \
    -movflags use_metadata_tags "$movie"

export QT_QPA_PLATFORM=offscreen
ours="$lumivant --json '$movie' >/dev/null && $lumivant --thumbnail --force 600 '$movie' '$work/ours.png'"
peer="ffprobe -v error -show_format -show_streams '$movie' >/dev/null && ffmpeg -v error -y -nostdin -i '$movie' -frames:v 1 '$work/peer.png'"
# The same peer with its frame scaled to our poster size, which spares it the full-size PNG.
peerScaled="ffprobe -v error -show_format -show_streams '$movie' >/dev/null && ffmpeg -v error -y -nostdin -i '$movie' -frames:v 1 -vf scale=200:-2 '$work/peer-small.png'"

hyperfine --warmup 3 --runs "${RUNS:-20}" --export-json "$work/result.json" \
    -n lumivant "$ours" -n "ffprobe + ffmpeg" "$peer" -n "ffprobe + ffmpeg (scaled)" "$peerScaled"

python3 - "$work/result.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
ours = results["lumivant"]["mean"]
print()
print(f"lumivant (metadata + poster):        {ours * 1000:7.1f} ms")
for name in ("ffprobe + ffmpeg", "ffprobe + ffmpeg (scaled)"):
    peer = results[name]["mean"]
    print(f"{name + ':':36s} {peer * 1000:7.1f} ms   ratio peer/lumivant {peer / ours:.2f}")
PY
