# Helpers of the image benchmarks (sourced by run-image.sh and run-privacy.sh).

# The 500-JPEG set: every camera JPEG of the sample corpus once, and generated 12 MP photos with the tags a
# camera writes (GPS included) for the rest. `make_jpeg_set WORK CORPUS` writes the photos to
# WORK and the list of the 500 paths to WORK/files.txt.
make_jpeg_set() {
    local work="$1" corpus="$2" i n
    # Noisy test pattern: JPEG cost depends on detail.
    for i in 1 2 3 4; do
        ffmpeg -v error -f lavfi -i "testsrc2=size=4000x3000,noise=alls=12:allf=t,hue=H=$i" \
            -frames:v 1 -q:v 3 "$work/photo$i.jpg"
        exiftool -q -overwrite_original -Make=LumiCam -Model="LumiCam X$i" -ExposureTime=1/250 \
            -FNumber=1.8 -ISO=$((100 * i)) -FocalLength=4.25 -FocalLengthIn35mmFormat=26 \
            -DateTimeOriginal="2024:05:0$i 10:11:12" -GPSLatitude=48.8584 -GPSLatitudeRef=N \
            -GPSLongitude=2.2945 -GPSLongitudeRef=E -Orientation#=6 -LensModel="Lumi 4.25mm f/1.8" \
            "$work/photo$i.jpg"
    done
    local list="$work/files.txt"
    find "$corpus" -type f \( -iname '*.jpg' -o -iname '*.jpeg' \) | grep -viE 'poc|crash|fuzz' \
        | sort | head -500 > "$list" || true
    i=0
    while [ "$(wc -l < "$list")" -lt 500 ]; do
        n=$((i % 4 + 1))
        ln -s "$work/photo$n.jpg" "$work/copy$i.jpg"
        echo "$work/copy$i.jpg" >> "$list"
        i=$((i + 1))
    done
}

# Median wall time and median CPU time (user + system) in milliseconds of a command over
# $runs runs (in $work), output discarded. CPU time is the steadier figure on a busy machine.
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

# a / b with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) b = 1; printf "%.2f", a / b }'; }
