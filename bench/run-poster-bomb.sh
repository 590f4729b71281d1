#!/usr/bin/env bash
# A 1.5 MB movie whose one frame is a 16000 x 16000 16-bit PNG (zeros compress 1000:1):
# the poster frame with the decoding cap (maxDecodePixels, 100 MP by default) against the same
# run with the cap raised above the frame, i.e. the decode the cap prevents.
# Usage: bench/run-poster-bomb.sh [build-dir] (default build). Prints wall time and peak RSS.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
lumivant="$build/bin/lumivant"
[ -x "$lumivant" ] || { echo "no lumivant binary; build first (cmake --build <dir> --target lumivant)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$work/frame.png" <<'PY'
import struct, sys, zlib
w = h = 16000
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
z = zlib.compressobj(9)
row = bytes(1 + w * 6)  # filter byte, then 16-bit RGB
idat = b''.join(z.compress(row) for _ in range(h)) + z.flush()
with open(sys.argv[1], 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 16, 2, 0, 0, 0))
            + chunk(b'IDAT', idat) + chunk(b'IEND', b''))
PY
# Stream copy: the container records 16000 x 16000 without decoding the frame.
ffmpeg -v error -y -nostdin -i "$work/frame.png" -c:v copy "$work/bomb.mov"
mkdir -p "$work/uncapped/Lumivant"
printf '[General]\nmaxDecodePixels=1000000000000\n' >"$work/uncapped/Lumivant/Lumivant.ini"

measure() { # label, config home
    local out
    # The capped run exits 1 (no poster frame); /usr/bin/time's line is the last on stderr.
    out=$(XDG_CONFIG_HOME="$2" /usr/bin/time -f '%e %M' "$lumivant" --thumbnail --force 200 \
        "$work/bomb.mov" "$work/out.png" 2>&1 >/dev/null | tail -1) || true
    printf '%-22s %6s s  %8s KB peak RSS\n' "$1" ${out}
}
echo "movie: $(stat -c %s "$work/bomb.mov") bytes, one 16000 x 16000 frame"
measure "capped (default)" "$work/capped"
measure "cap above the frame" "$work/uncapped"
