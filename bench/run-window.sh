#!/usr/bin/env bash
# Window benchmarks, offscreen, all measured in this run on this machine:
#   1. time from process start to the first page fully shown for a 12-megapixel JPEG
#      (in process), with an empty library and with 100,000 library files to index, and the whole `lumivant --screenshot` run (start to PNG written and exit);
#   2. the page's own work for that file (property reading + header thumbnail) against the
#      command line's --json + --thumbnail work for the same file, both in one process;
#   3. paging through 300 mixed photos (12 MP JPEGs, HEIC photos from the shared corpus and a
#      12 MP camera RAW stand-in) and back, twice: peak and resident memory after each pass,
#      page objects alive, and the longest blocked event-loop pass (goal: 8 ms at most);
#   4. the GUI thread's longest pass when the share sheet opens on a 4032 x 3024 HEIC photo,
#      when play is pressed on a 100 MB movie (as written and as a fragmented MP4), and when a
#      folder of 20,000 files that is open already is opened again (goal: 16 ms at most).
# Usage: bench/run-window.sh [build dir] [earlier window_bench]
#   WINDOW_BENCH_SIZE=1920x1080 measures the wide layout (picture pane beside the metadata);
#   the default is the one-column window of 420 x 900.
#   (default: build; an earlier window_bench, when given, pages through the same files too, so
#   that the figures before and after a change come from one run)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
lumivant="$build/bin/lumivant"
bench="$build/bench/window_bench"
earlier="${2:-}"
corpus="$root/../shared/corpus"
runs="${RUNS:-5}"
for tool in ffmpeg exiftool hyperfine; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 2; }
done
[ -x "$lumivant" ] && [ -x "$bench" ] || { echo "build lumivant and window_bench first" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for i in 1 2 3 4; do
    ffmpeg -v error -f lavfi -i "testsrc2=size=4000x3000,noise=alls=12:allf=t,hue=H=$i" \
        -frames:v 1 -q:v 3 "$work/photo$i.jpg"
    exiftool -q -overwrite_original -Make=LumiCam -Model="LumiCam X$i" -ExposureTime=1/250 \
        -FNumber=1.8 -ISO=$((100 * i)) -FocalLength=4.25 -FocalLengthIn35mmFormat=26 \
        -DateTimeOriginal="2024:05:0$i 10:11:12" -GPSLatitude=48.8584 -GPSLatitudeRef=N \
        -GPSLongitude=2.2945 -GPSLongitudeRef=E "$work/photo$i.jpg"
done
photo="$work/photo1.jpg"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
mean_ms() { # hyperfine's mean of a command, in ms
    hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/h.json" "$1" >/dev/null 2>&1
    python3 -c "import json;print('%.1f'%(json.load(open('$work/h.json'))['results'][0]['mean']*1000))"
}

echo "== 1. first page of a 12 MP JPEG (4000 x 3000)"
first=$(for _ in $(seq "$runs"); do "$bench" first-page "$photo" | awk '/first_page_ms/{print $2}'; done | median)
echo "start to first page shown (in process, median of $runs): $first ms"
mkdir -p "$work/library"
(cd "$work/library" && seq -w 1 100000 | sed 's/^/IMG_/; s/$/.JPG/' | xargs touch)
withlib=$(for _ in $(seq "$runs"); do "$bench" first-page "$photo" "$work/library" | awk '/first_page_ms/{print $2}'; done | median)
echo "the same with a library of 100,000 files being indexed: $withlib ms"
shot=$(mean_ms "$lumivant --screenshot $work/shot.png --force $photo")
echo "lumivant --screenshot, start to PNG written and exit (mean): $shot ms"

echo "== 2. the page's own work against the command line"
"$bench" page-work "$photo" 15 > "$work/work.txt"
page=$(awk '/page_work_median_ms/{print $2}' "$work/work.txt")
cli=$(awk '/cli_work_median_ms/{print $2}' "$work/work.txt")
side=$(awk '/picture_side/{print $2}' "$work/work.txt")
echo "page work (read, model, rows, the page's $side px picture; median): $page ms"
echo "the command line's --json + --thumbnail $side work for the same file (same process): $cli ms"
python3 -c "print('ratio page / command line: %.2f (goal <= 1.2)' % ($page / $cli))"
json=$(mean_ms "$lumivant --json $photo")
thumb=$(mean_ms "$lumivant --thumbnail --force 420 $photo $work/t.png")
echo "for reference, whole processes: --json $json ms, --thumbnail 420 $thumb ms"

echo "== 3. paging through 300 mixed photos and back, twice"
# The RAW stand-in: a TIFF whose first image is marked reduced-resolution, so that it is read
# as a camera file is, through its 12 MP preview.
convert "$work/photo1.jpg" -compress none "$work/raw.tif"
exiftool -q -overwrite_original "-IFD0:SubfileType#=1" -Make=LumiCam -Model="LumiCam R" \
    -ExposureTime=1/250 -FNumber=2.8 -ISO=400 "$work/raw.tif"
kinds=("$work"/photo1.jpg "$work"/photo2.jpg "$work"/photo3.jpg "$work"/photo4.jpg
       "$corpus/ianare_exif-samples/heic/mobile/iphone_13_pro_max.HEIC"
       "$corpus/ianare_exif-samples/heic/IMG_5195.HEIC" "$work/raw.tif")
mkdir "$work/pages"
for i in $(seq -w 1 300); do
    source="${kinds[$(( 10#$i % ${#kinds[@]} ))]}"
    cp --reflink=auto "$source" "$work/pages/p$i.${source##*.}" 2>/dev/null ||
        ln -s "$source" "$work/pages/p$i.${source##*.}"
done
pages=("$work"/pages/*)
"$bench" paging "${pages[@]}" | tee "$work/paging.txt"
longest=$(awk '/longest_frame_ms/{print $2}' "$work/paging.txt")
longestCpu=$(awk '/longest_frame_cpu_ms/{print $2}' "$work/paging.txt")
echo "longest blocked event-loop pass: $longest ms wall, $longestCpu ms of GUI-thread CPU (goal <= 8 ms;"
echo "  on a busy machine the wall figure includes waiting for a core, the CPU figure does not)"
if [ -n "$earlier" ]; then
    echo "-- the same pages with the earlier window_bench ($earlier)"
    "$earlier" paging "${pages[@]}" | tee "$work/paging-earlier.txt"
    before=$(awk '/longest_frame_ms/{print $2}' "$work/paging-earlier.txt")
    echo "longest blocked pass (wall), earlier / now: $before ms / $longest ms"
fi

echo "== 4. GUI-thread passes of single actions (goal: none over 16 ms of the GUI thread's CPU)"
# Each figure is the median of $runs runs of the action's longest pass.
action() { # mode file name: prints the median longest pass, CPU and wall
    local cpu wall
    for _ in $(seq "$runs"); do "$bench" "$1" "$2"; done > "$work/action.txt" 2>/dev/null
    cpu=$(awk "/${3}_longest_pass_cpu_ms/{print \$2}" "$work/action.txt" | median)
    wall=$(awk "/${3}_longest_pass_ms/{print \$2}" "$work/action.txt" | median)
    echo "$4: longest pass $cpu ms of CPU ($wall ms wall)"
}
heic="$corpus/ianare_exif-samples/heic/mobile/iphone_13_pro_max.HEIC"
action share-sheet "$heic" share_sheet "open the share sheet on a 4032 x 3024 HEIC photo"
# 100 MB of 1080p movie with sound, and the same as a fragmented MP4 (a box per 0.1 s).
ffmpeg -v error -f lavfi -i "testsrc2=size=1920x1080:rate=30,noise=alls=20:allf=t" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000" -t 40 -c:v libx264 -preset ultrafast \
    -b:v 20M -maxrate 20M -bufsize 40M -c:a aac -shortest "$work/movie.mov"
ffmpeg -v error -i "$work/movie.mov" -c copy -movflags frag_keyframe+empty_moov \
    -frag_duration 100000 "$work/fragmented.mp4"
echo "movie: $(du -m "$work/movie.mov" | cut -f1) MB"
action play "$work/movie.mov" play "press play on the movie"
action play "$work/fragmented.mp4" play "press play on the fragmented movie"
mkdir "$work/folder"
(cd "$work/folder" && seq -w 1 20000 | sed 's/^/IMG_/; s/$/.jpg/' | xargs touch)
runs=1 action reopen-folder "$work/folder" reopen_folder "open a folder of 20,000 files again"
