#!/usr/bin/env bash
# Small crafted files that cost a reader far more than their size: a progressive JPEG that
# claims 46000 x 46000 (grey) or 30000 x 30000 (colour), a JPEG with 2,000 empty scans,
# 80,000 IPTC keywords in a TIFF, an XMP packet with 100,000 properties, a 5 GB sparse JPEG
# without an end marker, a TIFF whose eight previews are one tiny JPEG claiming 100 megapixels,
# and a large PNG that shrinks while it is read; sparse files (JPEG,
# TIFF, CR3, HEIC) and fields that claim what a file does not hold (a thumbnail, a RAF's JPEG,
# overlapping values, a PNG text chunk, a movie's metadata boxes); and a hostile map tile and
# geocoding server on 127.0.0.1 (see the end).
# Usage: bench/run-hostile.sh [lumivant binary] [sparse] (default build/bin/lumivant; lumivant-app
# is taken from the same folder; "sparse" runs only the sparse files and claims).
# Prints wall time and peak RSS of --json, --thumbnail and --privacy for each file, how many of the
# shrinking runs ended by a signal, and for each hostile server --map's time and peak RSS and
# the window's peak RSS with when it gave up on the geocoder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lumivant="${1:-$root/build/bin/lumivant}"
only="${2:-}"
[ -x "$lumivant" ] || { echo "no lumivant binary; build first (cmake --build build --target lumivant)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen
convert -size 8x8 xc:gray50 -colorspace Gray -interlace Plane "$work/grey8.jpg"
convert -size 8x8 plasma: -interlace Plane "$work/colour8.jpg"
convert -size 16x16 xc:white "$work/iptc.tif"
convert -size 16x16 xc:white "$work/xmp.png"
python3 - "$work" <<'PY'
import os, struct, sys, zlib
work = sys.argv[1]
def read(name):
    with open(os.path.join(work, name), 'rb') as f:
        return bytearray(f.read())
def write(name, data):
    with open(os.path.join(work, name), 'wb') as f:
        f.write(data)
def segments(jpeg):  # (marker, offset of marker, segment end) up to the first scan
    pos = 2
    while pos + 4 <= len(jpeg):
        marker = jpeg[pos + 1]
        end = pos + 2 + ((jpeg[pos + 2] << 8) | jpeg[pos + 3])
        yield marker, pos, end
        if marker == 0xDA:
            return
        pos = end
def resized(jpeg, width, height):
    for marker, pos, _ in segments(jpeg):
        if marker in (0xC0, 0xC1, 0xC2):
            jpeg[pos + 5:pos + 9] = struct.pack('>HH', height, width)
    return jpeg
write('bomb-grey.jpg', resized(read('grey8.jpg'), 46000, 46000))
write('bomb-colour.jpg', resized(read('colour8.jpg'), 30000, 30000))
# The last scan header repeated 2,000 times with no data, before the end marker.
grey = read('grey8.jpg')
last = grey.rfind(b'\xff\xda')
header = grey[last:last + 2 + ((grey[last + 2] << 8) | grey[last + 3])]
write('scans.jpg', resized(grey[:-2] + header * 2000 + b'\xff\xd9', 10000, 10000))
# Sparse: a JPEG header and a little scan data, then nothing up to 5 GB.
with open(os.path.join(work, 'sparse.jpg'), 'wb') as f:
    f.write(read('grey8.jpg')[:-2])
    f.truncate(5 * 1024 ** 3)
# An XMP packet of 100,000 properties in a PNG's iTXt chunk.
props = ''.join('<t:p%d>%d</t:p%d>' % (i, i, i) for i in range(100000))
packet = ('<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?><x:xmpmeta xmlns:x="adobe:ns:meta/">'
          '<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description '
          'rdf:about="" xmlns:t="http://example.org/t/">' + props +
          '</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end="w"?>').encode()
png = read('xmp.png')
body = b'XML:com.adobe.xmp\0\0\0\0\0' + packet
chunk = struct.pack('>I', len(body)) + b'iTXt' + body + struct.pack('>I', zlib.crc32(b'iTXt' + body))
write('xmp.png', png[:33] + chunk + png[33:])
# A TIFF whose eight preview directories (sub-images) all point at one 619-byte progressive
# JPEG that claims 10000 x 9990 pixels.
def ifd(entries, next_offset):
    out = struct.pack('<H', len(entries))
    for entry in sorted(entries):
        out += struct.pack('<HHII', *entry)
    return out + struct.pack('<I', next_offset)
bomb = resized(read('colour8.jpg'), 10000, 9990)
ifd0_at, previews = 8 + 256, 8
first = ifd0_at + 2 + 12 * 10 + 4
offsets_at = first + previews * (2 + 12 * 4 + 4)
jpeg_at = offsets_at + 4 * previews
tiff = b'II*\x00' + struct.pack('<I', ifd0_at) + b'\xff' * 256
tiff += ifd([(256, 3, 1, 16), (257, 3, 1, 16), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
             (273, 4, 1, 8), (277, 3, 1, 1), (278, 3, 1, 16), (279, 4, 1, 256),
             (330, 4, previews, offsets_at)], 0)
for i in range(previews):
    tiff += ifd([(254, 4, 1, 1), (259, 3, 1, 6), (513, 4, 1, jpeg_at), (514, 4, 1, len(bomb))], 0)
tiff += b''.join(struct.pack('<I', first + i * (2 + 12 * 4 + 4)) for i in range(previews))
write('previews.tif', tiff + bomb)
# 80,000 IPTC keywords, written by exiftool from an argument file.
with open(os.path.join(work, 'keywords.args'), 'w') as f:
    f.writelines('-IPTC:Keywords=keyword%05d\n' % i for i in range(80000))
# A large PNG (uncompressed rows) for the shrinking runs.
w, h = 5000, 5000
z = zlib.compressobj(0)
idat = b''.join(z.compress(bytes(1 + w)) for _ in range(h)) + z.flush()
def pngchunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
write('big.png', b'\x89PNG\r\n\x1a\n' + pngchunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 0, 0, 0, 0))
      + pngchunk(b'IDAT', idat) + pngchunk(b'IEND', b''))
PY
exiftool -q -overwrite_original -@ "$work/keywords.args" "$work/iptc.tif"

measure() { # label, arguments...
    local label="$1" out
    shift
    out=$(/usr/bin/time -f '%e %M' timeout 120 "$lumivant" "$@" 2>&1 >/dev/null | tail -1) || true
    printf '%-34s %8s s  %9s KB peak RSS\n' "$label" ${out}
}
[ "$only" = sparse ] ||
for file in bomb-grey.jpg bomb-colour.jpg scans.jpg sparse.jpg iptc.tif xmp.png previews.tif; do
    echo "$file: $(du -k --apparent-size "$work/$file" | cut -f1) KB"
    measure "  --json" --json "$work/$file"
    measure "  --thumbnail 200" --thumbnail --force 200 "$work/$file" "$work/out.png"
    measure "  --privacy" --privacy "$work/$file"
done

# Sparse files (a real header, then a hole: gigabytes long, kilobytes on disk) and fields that
# claim far more than a file holds. Every run is held to 16 GB of address space (the four TIFF
# windows of the --jobs run reserve 12 GB, which costs no memory), so that a reader that
# believes the claims fails before it takes the machine. The camera files come
# from the shared sample set (LUMIVANT_SHARED_CORPUS, default ../shared/corpus).
corpus="${LUMIVANT_SHARED_CORPUS:-$root/../shared/corpus}"
sparse_run() { # label, program, arguments...
    local label="$1" program="$2" out
    shift 2
    out=$( (ulimit -v 16777216; /usr/bin/time -f '%e %M %x' timeout 120 "$program" "$@") 2>&1 \
        >/dev/null | tail -1) || true
    printf '%-44s %8s s  %9s KB peak RSS  exit %s\n' "$label" ${out}
}
convert -size 64x48 gradient: "$work/small.tif"
convert -size 8x8 xc:red "$work/plain.png"
exiftool -q -overwrite_original -Make=Lumen "$work/small.tif"
python3 - "$work" "$corpus" <<'PY'
import os, shutil, struct, sys
work, corpus = sys.argv[1], sys.argv[2]
GB, MB = 1024 ** 3, 1024 ** 2
def read(path):
    with open(path, 'rb') as f:
        return bytearray(f.read())
def sparse(name, head, length):
    with open(os.path.join(work, name), 'wb') as f:
        f.write(head)
        f.truncate(length)
grey = read(os.path.join(work, 'grey8.jpg'))
sparse('sparse-ended.jpg', grey, 5 * GB)
tiff = read(os.path.join(work, 'small.tif'))
for i in range(1, 5):
    sparse('sparse%d.tif' % i, tiff, 3 * GB)
def with_entries(tiff, extra, next_ifd=0):  # the first IFD, with `extra`, written anew at the end
    first = struct.unpack('<I', tiff[4:8])[0]
    count = struct.unpack('<H', tiff[first:first + 2])[0]
    entries = [struct.unpack('<HHII', tiff[first + 2 + 12 * i:first + 14 + 12 * i])
               for i in range(count)] + extra
    out = tiff + (b'\0' if len(tiff) % 2 else b'')
    out[4:8] = struct.pack('<I', len(out))
    return out + ifd(entries, next_ifd)
def ifd(entries, next_ifd=0):
    entries = sorted(entries)
    return (struct.pack('<H', len(entries)) + b''.join(struct.pack('<HHII', *e) for e in entries)
            + struct.pack('<I', next_ifd))
# A thumbnail (second IFD) claiming 1.5 GB of the hole.
second = len(with_entries(tiff, []))
sparse('thumb-claim.tif', with_entries(tiff, [], second)
       + ifd([(0x103, 3, 1, 6), (0x201, 4, 1, MB), (0x202, 4, 1, 1500 * MB)]), 3 * GB)
# 40 values of 60 MB over the same bytes of a 63 MB file.
sparse('overlap.tif', with_entries(tiff, [(0xA100 + i, 7, 60 * MB, MB) for i in range(40)]),
       63 * MB)
# A PNG text chunk claiming 2 GB after the pixels.
png = read(os.path.join(work, 'plain.png'))
png_head = png[:png.rfind(b'IEND') - 4]
sparse('text-claim.png', png_head + struct.pack('>I', 0x7FF00000) + b'tEXtComment\0', 2 * GB)
def corpus_file(relative):
    path = os.path.join(corpus, relative)
    return read(path) if os.path.exists(path) else None
cr3 = corpus_file('exiftool_exiftool/t/images/CanonRaw.cr3')
heic = corpus_file('ianare_exif-samples/heic/IMG_5195.HEIC')
raf = corpus_file('exiftool_exiftool/t/images/FujiFilm.raf')
mov = corpus_file('exiftool_exiftool/t/images/QuickTime.mov')
if cr3: sparse('sparse.cr3', cr3, 3200 * MB)
if heic: sparse('sparse.heic', heic, 900 * MB)
if raf:  # its JPEG claims 2.6 GB
    raf[88:92] = struct.pack('>I', 2600 * MB)
    sparse('jpeg-claim.raf', raf, 3 * GB)
if mov:  # eight metadata boxes of 60 MB after the movie's own, in its movie box
    moov_size = struct.unpack('>I', mov[0:4])[0]
    boxes = 8
    with open(os.path.join(work, 'boxes.mov'), 'wb') as f:
        f.write(struct.pack('>I', moov_size + boxes * 60 * MB) + mov[4:moov_size])
        for _ in range(boxes):
            f.write(struct.pack('>I', 60 * MB) + b'udta')
            f.seek(60 * MB - 8, 1)
        f.write(mov[moov_size:])
PY
app_beside="$(dirname "$lumivant")/lumivant-app"
echo "sparse files and claims (apparent size, on disk):"
for file in sparse-ended.jpg sparse.jpg sparse1.tif sparse.cr3 sparse.heic thumb-claim.tif \
    overlap.tif jpeg-claim.raf text-claim.png boxes.mov; do
    [ -f "$work/$file" ] && printf '  %-18s %12s bytes %6s KB\n' "$file" \
        "$(stat -c %s "$work/$file")" "$(du -k "$work/$file" | cut -f1)"
done
sparse_run "sparse-ended.jpg (5 GB) --strip" "$lumivant" --strip --force "$work/sparse-ended.jpg" "$work/copy.jpg"
sparse_run "sparse.jpg (5 GB, no end) --strip" "$lumivant" --strip --force "$work/sparse.jpg" "$work/copy.jpg"
sparse_run "sparse1.tif (3 GB) --json" "$lumivant" --json "$work/sparse1.tif"
sparse_run "4 x sparse TIFF (3 GB) --json --jobs 4" "$lumivant" --json --jobs 4 \
    "$work/sparse1.tif" "$work/sparse2.tif" "$work/sparse3.tif" "$work/sparse4.tif"
if [ -f "$work/sparse.cr3" ]; then
    sparse_run "sparse.cr3 (3.2 GB) --json" "$lumivant" --json "$work/sparse.cr3"
    sparse_run "sparse.heic (900 MB) --json" "$lumivant" --json "$work/sparse.heic"
    sparse_run "sparse.heic (900 MB) --thumbnail 200" "$lumivant" --thumbnail --force 200 "$work/sparse.heic" "$work/out.png"
    sparse_run "sparse.heic (900 MB) --strip" "$lumivant" --strip --force "$work/sparse.heic" "$work/copy.jpg"
    sparse_run "jpeg-claim.raf (3 GB) --json" "$lumivant" --json "$work/jpeg-claim.raf"
fi
sparse_run "thumb-claim.tif (3 GB) --json" "$lumivant" --json "$work/thumb-claim.tif"
sparse_run "thumb-claim.tif (3 GB) --privacy" "$lumivant" --privacy "$work/thumb-claim.tif"
sparse_run "overlap.tif (63 MB) --json" "$lumivant" --json "$work/overlap.tif"
sparse_run "text-claim.png (2 GB) --json" "$lumivant" --json "$work/text-claim.png"
if [ -f "$work/boxes.mov" ] && [ -x "$app_beside" ]; then
    sparse_run "boxes.mov (480 MB) --json" "$app_beside" --json "$work/boxes.mov"
fi
rm -f "$work/copy.jpg" "$work"/sparse*.* "$work"/*-claim.* "$work/overlap.tif" "$work/boxes.mov"
[ "$only" = sparse ] && exit 0

# A file cut down while it is read: a sync client rewriting it, a camera import.
crashes=0
runs=9
for i in $(seq "$runs"); do
    cp "$work/big.png" "$work/shrink.png"
    "$lumivant" --thumbnail --force 200 "$work/shrink.png" "$work/out.png" >/dev/null 2>&1 &
    pid=$!
    sleep "0.0$i"
    truncate -s 4096 "$work/shrink.png"
    status=0
    wait "$pid" || status=$?
    [ "$status" -gt 128 ] && crashes=$((crashes + 1))
done
echo "big.png ($(du -k "$work/big.png" | cut -f1) KB) cut to 4 KB while read: $crashes of $runs runs killed by a signal"

convert -size 64x48 xc:gray "$work/paris.jpg"
exiftool -q -overwrite_original -GPSLatitude=48.8584 -GPSLatitudeRef=N -GPSLongitude=2.2945 \
    -GPSLongitudeRef=E "$work/paris.jpg"
# Hostile folders and names: a fan of folder links (each level two links to the next: 2^20
# paths to one photo) and a link to /proc under -r; a CSV cell and a comment that a
# spreadsheet or a UTF-8 reader would take wrongly; a link planted where a picture is written,
# and `lumivant *` in a folder holding a file named --screenshot.
echo "hostile folders and names"
mkdir -p "$work/fan/l0"
convert -size 8x8 xc:gray "$work/fan/l0/p.jpg"
for level in $(seq 1 20); do
    mkdir -p "$work/fan/l$level"
    cp "$work/fan/l0/p.jpg" "$work/fan/l$level/"
    ln -s "../l$level" "$work/fan/l$((level - 1))/a"
    ln -s "../l$level" "$work/fan/l$((level - 1))/b"
done
walk() { # label, folder: records, time and peak RSS of -r over it, at most 60 s
    local records elapsed rss
    records=$(/usr/bin/time -o "$work/walk.time" -f '%e %M' timeout 60 "$lumivant" --csv \
        --fields file -q -r "$2" 2>/dev/null | tail -n +2 | wc -l) || true
    read -r elapsed rss < <(tail -1 "$work/walk.time")
    printf '  -r over %s: %s records in %s s, %s KB peak RSS\n' "$1" "$records" "$elapsed" "$rss"
}
walk "a 20-level link fan (21 photos)" "$work/fan/l0"
mkdir "$work/system" && ln -s /proc "$work/system/proc" && ln -s /sys "$work/system/sys"
walk "links to /proc and /sys" "$work/system"
cp "$work/fan/l0/p.jpg" "$work/=HYPERLINK(1).jpg"
printf '  CSV cell of a file named =HYPERLINK(1).jpg: %s\n' \
    "$(cd "$work" && "$lumivant" --csv --fields file "=HYPERLINK(1).jpg" | tail -1)"
printf 'a\xed\xa0\x80z' > "$work/half.txt"
cp "$root/samples/city-dusk.jpg" "$work/half.jpg"
exiftool -q -overwrite_original '-UserComment<='"$work/half.txt" "$work/half.jpg"
printf '  --properties of a comment with half a surrogate pair: %s\n' \
    "$("$lumivant" --properties "$work/half.jpg" 2>&1 | grep -o 'a[^"]*z' | head -1)"
planted() { # mode words with OUT where the link is planted
    echo "the user's own file" > "$work/victim.txt"
    rm -f "$work/out.png" && ln -s "$work/victim.txt" "$work/out.png"
    timeout 120 "$lumivant" "$@" >/dev/null 2>&1 || true
    grep -q "the user's own file" "$work/victim.txt" && echo kept || echo overwritten
}
printf '  a link planted at OUT: --thumbnail %s, --map %s, --screenshot %s (the file it names)\n' \
    "$(planted --thumbnail 64 "$work/paris.jpg" "$work/out.png")" \
    "$(planted --offline --map "$work/out.png" "$work/paris.jpg")" \
    "$(planted --screenshot "$work/out.png" "$work/paris.jpg")"
mkdir "$work/star" && cp "$work/paris.jpg" "$work/star/a.jpg"
echo "the user's own file" > "$work/star/notes.txt"
touch -- "$work/star/--screenshot" && ln -s notes.txt "$work/star/-link"
(cd "$work/star" && export LC_ALL=C && timeout 120 "$lumivant" * >/dev/null 2>&1) || true
printf '  lumivant * beside files named --screenshot and -link: notes.txt %s\n' \
    "$(grep -q "the user's own file" "$work/star/notes.txt" && echo kept || echo overwritten)"
out=$(/usr/bin/time -f '%e %M' timeout 200 "$lumivant" --offline --map "$work/big-map.png" \
    "$work/paris.jpg" --size 8192x8192 --scale 4 2>&1 >/dev/null | tail -1) || true
printf '  --map --size 8192x8192 --scale 4: %s s, %s KB peak RSS\n' ${out}

# A tile and geocoding server on 127.0.0.1 that answers without end (no length; a length the
# chunks overrule; a 10 GB length), a byte every 5 s, or a redirect to another server (a second
# port). It stops a body at 512 MB to spare the machine and keeps the connection open after,
# and logs when each client gave up. --map fetches tiles from it; the window (offscreen, 40 s)
# asks it for the address of a located photo.
app="$(dirname "$lumivant")/lumivant-app"
if [ ! -x "$app" ]; then
    echo "no lumivant-app beside $lumivant: hostile servers skipped" >&2
    exit 0
fi
cat > "$work/hostile.py" <<'PY'
import http.server, socket, socketserver, sys, threading, time
log_path = sys.argv[1]
LIMIT = 512 * 1024 ** 2
def log(line):
    with open(log_path, 'a') as f:
        f.write(line + '\n')
def closed(connection):
    try:
        return connection.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT) == b''
    except BlockingIOError:
        return False
    except OSError:
        return True
class Quiet(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    def log_message(self, *args):
        pass
class Hostile(Quiet):
    def do_GET(self):
        mode = self.path.split('/')[1]
        if mode == 'away':
            log('redirect sent')
            self.send_response(302)
            self.send_header('Location', 'http://127.0.0.1:%d%s' % (away.server_address[1], self.path))
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        self.send_response(200)
        self.send_header('Content-Type', 'application/octet-stream')
        if mode == 'chunked-lie':
            self.send_header('Content-Length', '1000')
            self.send_header('Transfer-Encoding', 'chunked')
        elif mode == 'huge-length':
            self.send_header('Content-Length', str(10 * 1024 ** 3))
        elif mode == 'trickle':
            self.send_header('Content-Length', '100000')
        else:
            self.send_header('Connection', 'close')
        self.end_headers()
        piece = b'x' if mode == 'trickle' else b'x' * 65536
        if mode == 'chunked-lie':
            piece = b'%x\r\n' % len(piece) + piece + b'\r\n'
        start, sent, next_write = time.monotonic(), 0, 0
        try:
            while not closed(self.connection):
                if sent < LIMIT and time.monotonic() >= next_write:
                    self.wfile.write(piece)
                    self.wfile.flush()
                    sent += len(piece)
                    next_write = time.monotonic() + 5 if mode == 'trickle' else 0
                else:
                    time.sleep(0.1)
        except (BrokenPipeError, ConnectionResetError):
            pass
        log('%s ended after %.1f s, %d MB sent' % (mode, time.monotonic() - start, sent >> 20))
class Away(Quiet):
    def do_GET(self):
        log('redirect followed to the other server')
        self.send_response(404)
        self.send_header('Content-Length', '0')
        self.end_headers()
class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    def handle_error(self, request, client_address):
        pass  # a client that hangs up is what this server is for
away = Server(('127.0.0.1', 0), Away)
hostile = Server(('127.0.0.1', 0), Hostile)
threading.Thread(target=away.serve_forever, daemon=True).start()
print(hostile.server_address[1], flush=True)
hostile.serve_forever()
PY
: > "$work/hostile.log"
coproc HOSTILE { exec python3 "$work/hostile.py" "$work/hostile.log"; }
read -r port <&"${HOSTILE[0]}"
trap 'kill "$HOSTILE_PID" 2>/dev/null; rm -rf "$work"' EXIT
served() { # what the server saw since the last case, on one line
    sleep 1
    sort "$work/hostile.log" | uniq -c | sed 's/^ *1 //; s/^ *\([0-9]*\) /\1 x /' | paste -sd ';'
    : > "$work/hostile.log"
}
settings() { # key=value... into a fresh config and cache
    rm -rf "$work/config" "$work/cache"
    mkdir -p "$work/config/Lumivant"
    { echo '[General]'; printf '%s\n' "$@"; } > "$work/config/Lumivant/Lumivant.ini"
}
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
echo "hostile servers (elapsed, peak RSS; what the server saw)"
for mode in endless chunked-lie huge-length trickle away; do
    settings mapTiles=online "standardTiles=http://127.0.0.1:$port/$mode/{z}/{x}/{y}.png"
    out=$(/usr/bin/time -f '%e %M' timeout 200 "$app" --map --force "$work/map.png" "$work/paris.jpg" \
        2>&1 >/dev/null | tail -1) || true
    printf '  --map, tiles %-12s %8s s %9s KB peak RSS   server: %s\n' "$mode" ${out} "$(served)"
done
for mode in endless chunked-lie huge-length trickle away; do
    settings "geocoderUrl=http://127.0.0.1:$port/$mode/reverse"
    out=$(/usr/bin/time -f '%e %M' timeout 40 "$app" --new-window "$work/paris.jpg" \
        2>&1 >/dev/null | tail -1) || true
    printf '  window 40 s, geocoder %-12s %9s KB peak RSS   server: %s\n' "$mode" "${out#* }" \
        "$(served)"
done
