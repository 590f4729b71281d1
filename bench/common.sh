# Shared by the benchmark scripts: sourced with $work (a scratch folder), $corpus and $runs set.

# Four generated 12 MP photos, $work/photo1.jpg to photo4.jpg: a noisy test pattern (JPEG cost
# depends on detail) with the tags a camera writes.
camera_photos() {
    local i
    for i in 1 2 3 4; do
        ffmpeg -v error -f lavfi -i "testsrc2=size=4000x3000,noise=alls=12:allf=t,hue=H=$i" \
            -frames:v 1 -q:v 3 "$work/photo$i.jpg"
        exiftool -q -overwrite_original -Make=LumiCam -Model="LumiCam X$i" -ExposureTime=1/250 \
            -FNumber=1.8 -ISO=$((100 * i)) -FocalLength=4.25 -FocalLengthIn35mmFormat=26 \
            -DateTimeOriginal="2024:05:0$i 10:11:12" -GPSLatitude=48.8584 -GPSLatitudeRef=N \
            -GPSLongitude=2.2945 -GPSLongitudeRef=E -Orientation#=6 -LensModel="Lumi 4.25mm f/1.8" \
            "$work/photo$i.jpg"
    done
}

# The 500-JPEG set in the array `files`: every camera JPEG of the sample set once, links to
# the generated photos for the rest.
jpeg_set() {
    local list="$work/files.txt" i=0
    find "$corpus" -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) | grep -viE 'poc|crash|fuzz' \
        | sort | head -500 > "$list" || true
    while [ "$(wc -l < "$list")" -lt 500 ]; do
        ln -s "$work/photo$((i % 4 + 1)).jpg" "$work/copy$i.jpg"
        echo "$work/copy$i.jpg" >> "$list"
        i=$((i + 1))
    done
    mapfile -t files < "$list"
}

# Median wall time and median CPU time (user + system) in milliseconds of a command over
# $runs runs, output discarded. CPU time is the steadier figure on a busy machine.
measure() {
    local walls=() cpus=() line
    for _ in $(seq "$runs"); do
        /usr/bin/time -f '%e %U %S' -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
        line=$(tail -1 "$work/time.txt")
        walls+=($(awk '{ printf "%d", $1 * 1000 }' <<<"$line"))
        cpus+=($(awk '{ printf "%d", ($2 + $3) * 1000 }' <<<"$line"))
    done
    local mid=$(((runs + 1) / 2))
    echo "$(printf '%s\n' "${walls[@]}" | sort -n | sed -n "${mid}p") $(printf '%s\n' "${cpus[@]}" | sort -n | sed -n "${mid}p")"
}

# Peak memory of a command in KB.
peak_kb() {
    /usr/bin/time -f '%M' -o "$work/peak.txt" "$@" >/dev/null 2>&1 || true
    tail -1 "$work/peak.txt"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) b = 1; printf "%.2f", a / b }'; }

# `make_jpeg_set WORK CORPUS`: the four photos and the 500-JPEG set, its paths listed in
# WORK/files.txt (for scripts that keep their own variables).
make_jpeg_set() {
    local work="$1" corpus="$2"
    camera_photos
    jpeg_set
}
