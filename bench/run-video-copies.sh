#!/usr/bin/env bash
# Copies without metadata of movies and sound files, checked with the peer tools: for every
# movie and audio file of the shared corpus and the samples, and for movies made here whose
# pictures carry metadata of their own (motion-JPEG frames with EXIF, H.264 and HEVC user data,
# a DV recording date) or whose codec tags matter (ProRes apcn, HEVC hvc1 and hev1), it runs
# `--strip` and tells whether the copy was written or refused (and why), whether it plays
# (ffmpeg decodes every stream without an error), whether each stream kept its codec tag
# (QuickTime-family sources) and whether a planted text or a DV date is still in it.
# Usage: bench/run-video-copies.sh [lumivant-app binary...]   (default build/bin/lumivant-app;
# give two to compare an older build with a newer one)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
corpus="$root/../shared/corpus"
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$root/build/bin/lumivant-app")
for tool in ffmpeg ffprobe exiftool python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"
made="$work/made"
mkdir -p "$made"

# ---- Movies made here -------------------------------------------------------------------------
ff() { ffmpeg -v error -nostdin -y "$@"; }
(
    cd "$made"
    ff -f lavfi -i testsrc2=size=160x120:rate=5 -t 1 -q:v 3 frame%02d.jpg
    exiftool -q -overwrite_original -Make=LumiCam -Model="LumiCam X" -SerialNumber=LC-FRAME-0042 \
        -GPSLatitude=48.8584 -GPSLatitudeRef=N -GPSLongitude=2.2945 -GPSLongitudeRef=E \
        "-UserComment=OWNER=Ann Walker" frame*.jpg
    ff -framerate 5 -i frame%02d.jpg -c copy mjpeg-exif.avi
    ff -framerate 5 -i frame%02d.jpg -c copy mjpeg-exif.mov
    ff -framerate 5 -i frame%02d.jpg -c copy -bsf:v mjpegadump -tag:v mjpa mjpeg-a-exif.mov
    src=testsrc2=size=320x240:rate=25
    ff -f lavfi -i $src -f lavfi -i sine -t 2 -c:v libx264 -preset ultrafast -c:a aac \
        -bsf:v "h264_metadata=sei_user_data=086f3693-b7b3-4f2c-9653-21492feee5b8+OWNER=Ann Walker" \
        h264-userdata.mp4
    ff -i h264-userdata.mp4 -c copy h264-userdata.ts
    ff -f lavfi -i $src -t 2 -pix_fmt yuv420p10le -c:v libx265 -tag:v hvc1 -x265-params \
        "log-level=error:hdr10=1:master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,1):max-cll=1000,400" \
        hevc-hvc1-hdr.mp4
    ff -f lavfi -i $src -t 2 -c:v libx265 -x265-params log-level=error hevc-hev1.mp4
    ff -f lavfi -i $src -f lavfi -i sine -t 2 -c:v prores_ks -profile:v 2 -c:a pcm_s16le prores-apcn.mov
    ff -f lavfi -i $src -f lavfi -i sine -t 2 -c:v prores_ks -profile:v 0 -c:a pcm_s16le prores-apco.mov
    ff -f lavfi -i testsrc2=size=720x576:rate=25 -f lavfi -i sine=sample_rate=48000 -t 1 \
        -pix_fmt yuv420p -c:v dvvideo -ac 2 -metadata creation_time=2019-05-01T10:11:12Z recording.dv
    ff -i recording.dv -c copy recording-dv.avi
    ff -f lavfi -i $src -f lavfi -i sine -t 1 -c:v libx264 -preset ultrafast -c:a aac \
        -movflags +faststart described.mp4
    python3 - <<'PY'
import random
d = open('described.mp4', 'rb').read()
open('no-samples.mp4', 'wb').write(d[:d.find(b'mdat') + 4])
# AMR-NB in samples of ten frames, as phones write 3GP.
random.seed(1)
amr = b'#!AMR\n' + b''.join(bytes([7 << 3 | 4]) + bytes(random.getrandbits(8) for _ in range(31))
                            for _ in range(100))
open('sound.amr', 'wb').write(amr)
PY
    ff -i sound.amr -c copy amr.3gp
    python3 - <<'PY'
d = bytearray(open('amr.3gp', 'rb').read())
def set32(box, offset, value):
    i = d.find(box)
    d[i + offset:i + offset + 4] = value.to_bytes(4, 'big')
set32(b'stts', 12, 10); set32(b'stts', 16, 1600); set32(b'stsc', 16, 10)
set32(b'stsz', 8, 320); set32(b'stsz', 12, 10)
open('amr-grouped.3gp', 'wb').write(d)
PY
    rm -f frame*.jpg described.mp4 sound.amr amr.3gp
)

# ---- The files ---------------------------------------------------------------------------------
mapfile -t files < <(
    { find "$corpus" "$root/samples" -type f 2>/dev/null | grep -iE \
        '\.(mov|mp4|m4v|m4a|3gp|3g2|avi|mts|m2ts|ts|dv|mkv|webm|mp3|wav|aif|aiff|ogg|opus|flac|wmv|wtv|flv|mxf|ra|rm|mpg)$' \
        | grep -viE 'poc|crash|fuzz' | sort
      find "$made" -type f | sort; } )

planted='OWNER=Ann Walker|LC-FRAME-0042|x264 - core|x265 \(build'

# One line per file: outcome; written copies: plays, tags, leaks.
check() {
    local bin="$1" file="$2" out="$3" err rc
    err=$("$bin" --strip --force "$file" "$out" 2>&1 >/dev/null) && rc=0 || rc=$?
    if [ "$rc" -ne 0 ] || [ ! -f "$out" ]; then
        printf 'refused\t%s\n' "${err#*: cannot strip *: }"
        return
    fi
    local streams plays tags leak=no
    streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 "$out" 2>/dev/null \
        | grep -cE 'video|audio' || true)
    if [ "$streams" -gt 0 ] && ffmpeg -v error -nostdin -i "$out" -f null - >"$work/decode.txt" 2>&1 \
        && [ ! -s "$work/decode.txt" ]; then plays=yes; else plays=no; fi
    tags=n/a
    case "${file,,}" in
    *.mov | *.mp4 | *.m4a | *.m4v | *.3gp | *.3g2)
        local before after
        before=$(ffprobe -v error -show_entries stream=codec_type,codec_tag_string:stream_disposition=attached_pic \
            -of csv=p=0 "$file" 2>/dev/null | awk -F, '($1=="video"||$1=="audio") && $3!=1 {print $2}' | tr '\n' ' ')
        after=$(ffprobe -v error -show_entries stream=codec_tag_string -of csv=p=0 "$out" 2>/dev/null | tr '\n' ' ')
        [ "$before" = "$after" ] && tags=kept || tags="changed ($before-> $after)"
        ;;
    esac
    if LC_ALL=C grep -qaE "$planted" "$out"; then leak=yes; fi
    # (No `| grep -q` here: with pipefail, the writer's SIGPIPE would count as a failure.)
    if [[ $(ffprobe -v error -show_entries stream=codec_name -of csv=p=0 "$out") == *dvvideo* ]]; then
        ffmpeg -v error -nostdin -y -i "$out" -map 0:v -c copy -f data "$work/frames.dv"
        [ -n "$(exiftool -s3 -DateTimeOriginal "$work/frames.dv")" ] && leak=yes
    fi
    printf 'written\tplays=%s streams=%s tags=%s leak=%s size=%s\n' "$plays" "$streams" "$tags" "$leak" \
        "$(stat -c %s "$out")"
}

for bin in "${binaries[@]}"; do
    echo "== $bin"
    written=0 refused=0 plays=0 kept=0 qt=0 leaks=0 empty=0
    for file in "${files[@]}"; do
        line=$(check "$bin" "$file" "$work/copy.mov")
        rm -f "$work/copy.mov"
        printf '  %-28s %s\n' "$(basename "$file")" "$line"
        case "$line" in
        refused*) refused=$((refused + 1)) ;;
        written*)
            written=$((written + 1))
            [[ $line == *plays=yes* ]] && plays=$((plays + 1))
            [[ $line == *streams=0* ]] && empty=$((empty + 1))
            [[ $line == *tags=kept* ]] && kept=$((kept + 1))
            [[ $line == *tags=n/a* ]] || qt=$((qt + 1))
            [[ $line == *leak=yes* ]] && leaks=$((leaks + 1))
            ;;
        esac
    done
    echo "  ${#files[@]} files: $written copies written ($plays play, $empty without any stream," \
        "$leaks still carrying a planted text or DV date), $refused refused;" \
        "codec tags kept in $kept of $qt QuickTime-family copies"
done
