#!/usr/bin/env bash
# Copies without metadata of pictures, checked with the peer tools: every picture of the shared
# corpus is stripped with `--strip --output-dir`, and each copy is compared with its original by
# ImageMagick (identify, convert), libvips (JPEG XL) and ExifTool:
#   - upright: the copy looks as the page shows the original (its EXIF orientation, else its XMP
#     orientation; a HEIF picture with a rotation property is turned by that alone), judged by
#     comparing the copy in its 8 orientations with the upright original at 32 x 32;
#   - full size: the copy has the main picture's size (a TIFF's first full-resolution page, a
#     RAW file's sensor size within 3 %), not a thumbnail's or a preview's;
#   - same pixels: a copy in its original's format decodes to identical pixels (every frame);
#   - refusals, counted by their message.
# Usage: bench/run-picture-copies.sh [lumivant binary...]   (default build/bin/lumivant; give
# two to compare an older build with a newer one). The pictures are those the last binary
# reads as pictures (LUMIVANT_SHARED_CORPUS, default ../shared/corpus, read in place).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
corpus="${LUMIVANT_SHARED_CORPUS:-$root/../shared/corpus}"
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$root/build/bin/lumivant")
for tool in exiftool identify convert vips python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 2; }
done
for bin in "${binaries[@]}"; do
    [ -x "$bin" ] || { echo "no lumivant binary at $bin" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# One thread per tool: OpenMP's waiting threads cost more than they give on small pictures.
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" MAGICK_THREAD_LIMIT=1

# The pictures: what the newest binary reads as one (movies and sound are run-video-copies.sh's).
# (Its exit status is 1: some files of the corpus cannot be read.)
"${binaries[-1]}" --jsonl -r --all --quiet "$corpus" > "$work/read.jsonl" 2>/dev/null || true
python3 -c '
import json, sys
for line in sys.stdin:
    entry = json.loads(line)
    if entry.get("kind") != "video":
        print(entry["file"])' < "$work/read.jsonl" > "$work/pictures"

# What the originals say about themselves, read once.
tr '\n' '\0' < "$work/pictures" | xargs -0 exiftool -q -q -j -n -G1 -a -EXIF:Orientation \
    -XMP:Orientation -QuickTime:Rotation -Composite:ImageSize -File:FileType > "$work/originals.json" \
    || true

for bin in "${binaries[@]}"; do
    echo "== $bin"
    out="$work/out"
    rm -rf "$out" && mkdir -p "$out"
    : > "$work/runs"
    n=0
    while IFS= read -r file; do
        # A folder each: the corpus holds many pictures of the same name.
        n=$((n + 1))
        mkdir "$out/$n"
        copy=$("$bin" --strip --output-dir "$out/$n" "$file" 2>"$work/err") || copy=
        # Libraries may warn on stderr before the message: the message is the last line.
        message=$(grep -a 'cannot strip' "$work/err" | tail -1) || message=$(tail -1 "$work/err")
        printf '%s\t%s\t%s\n' "$file" "$copy" "$message" >> "$work/runs"
    done < "$work/pictures"
    python3 - "$work" <<'PY'
import collections, json, os, subprocess, sys

work = sys.argv[1]
RAW = {'dng', 'cr2', 'cr3', 'crw', 'nef', 'nrw', 'raf', 'rw2', 'orf', 'arw', 'srw', 'pef', 'iiq',
       'x3f', 'mrw', 'raw', '3fr', 'erf', 'kdc', 'dcr', 'mef', 'mos', 'rwl', 'srf', 'sr2'}
HEIF = {'heic', 'heif', 'avif', 'hif'}
# ImageMagick operations that turn stored pixels upright for each EXIF orientation.
UPRIGHT = {1: [], 2: ['-flop'], 3: ['-rotate', '180'], 4: ['-flip'], 5: ['-transpose'],
           6: ['-rotate', '90'], 7: ['-transverse'], 8: ['-rotate', '270']}
SIDE = 32

meta = {}
try:
    for entry in json.load(open(os.path.join(work, 'originals.json'))):
        meta[entry['SourceFile']] = entry
except (ValueError, OSError):
    pass

def run(args):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return result.stdout if result.returncode == 0 else None

def frames(path, signature=False):  # [(format, width, height, subfile type, signature)]
    # Without the pixel signature the pictures are only looked at, not decoded.
    ping = [] if signature else ['-ping']
    last = '%#' if signature else '-'
    text = run(['identify', '-quiet', *ping, '-format', '%m %w %h %[tiff:subfiletype] ' + last + '\n',
                path])
    if text is None:
        text = run(['identify', '-quiet', *ping, '-format', '%m %w %h - ' + last + '\n', path])
    rows = []
    for line in (text or b'').decode(errors='replace').splitlines():
        parts = line.split()
        if len(parts) == 5:
            rows.append((parts[0], int(parts[1]), int(parts[2]), parts[3], parts[4]))
        elif len(parts) == 4:
            rows.append((parts[0], int(parts[1]), int(parts[2]), '', parts[3]))
    return rows

def grey(source, operations=()):  # SIDE x SIDE grey bytes of a picture, or None
    # JPEGs are decoded at a reduced scale: 32 x 32 is all that is compared.
    return run(['convert', '-quiet', '-define', 'jpeg:size=256x256', source, *operations, '-auto-level', '-colorspace', 'Gray',
                '-resize', '%dx%d!' % (SIDE, SIDE), '-depth', '8', 'gray:-'])

def turned(pixels, orientation):  # the pixels of a SIDE x SIDE square shown with `orientation`
    rows = [pixels[i * SIDE:(i + 1) * SIDE] for i in range(SIDE)]
    flop = lambda r: [row[::-1] for row in r]
    flip = lambda r: r[::-1]
    transpose = lambda r: [bytes(row[i] for row in r) for i in range(SIDE)]
    steps = {1: lambda r: r, 2: flop, 3: lambda r: flip(flop(r)), 4: flip, 5: transpose,
             6: lambda r: flop(transpose(r)), 7: lambda r: flip(flop(transpose(r))),
             8: lambda r: flip(transpose(r))}
    return b''.join(steps[orientation](rows))

def distance(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)

def orientation_of(path, suffix):
    entry = meta.get(path, {})
    if suffix in HEIF and 'QuickTime:Rotation' in entry:
        return 1  # the decoder applied the HEIF transforms, which alone count
    for key in ('IFD0:Orientation', 'XMP-tiff:Orientation'):
        value = entry.get(key)
        if isinstance(value, int) and 1 <= value <= 8:
            return value
    return 1

def reference(path, suffix):
    """(upright width, height, decodable picture path, operations) of the main picture."""
    entry = meta.get(path, {})
    orientation = orientation_of(path, suffix)
    size = str(entry.get('Composite:ImageSize', '')).split()
    width, height = (int(size[0]), int(size[1])) if len(size) == 2 else (0, 0)
    picture, operations = path + '[0]', UPRIGHT[orientation]
    if suffix in RAW:
        # The largest embedded picture stands in for the pixels; the size is the sensor's.
        best = None
        for tag in ('JpgFromRaw', 'PreviewImage', 'OtherImage', 'ThumbnailImage'):
            data = run(['exiftool', '-b', '-' + tag, path])
            if data and (best is None or len(data) > len(best)):
                best = data
        picture = None
        if best:
            picture = os.path.join(work, 'preview.jpg')
            open(picture, 'wb').write(best)
    elif suffix == 'jxl':
        picture = os.path.join(work, 'jxl.png')
        if run(['vips', 'copy', path, picture]) is None:
            picture = None
    else:
        pages = frames(path)
        full = [p for p in pages if p[3] != 'REDUCEDIMAGE'] or pages
        if full:
            largest = max(full, key=lambda p: p[1] * p[2])
            index = pages.index(largest)
            width, height = largest[1], largest[2]
            picture = '%s[%d]' % (path, index)
    if orientation >= 5:
        width, height = height, width
    return width, height, picture, operations

def same_size(a, b, raw):
    if raw:
        return all(abs(x - y) <= 0.03 * y for x, y in zip(a, b))
    return a == b

runs = [line.rstrip('\n').split('\t')
        for line in open(os.path.join(work, 'runs'), encoding='utf-8', errors='replace')]
# A copy that kept its orientation tag (a lossless copy) is shown turned by it, as any viewer does.
copies = [copy for _, copy, _ in runs if copy and os.path.isfile(copy)]
if copies:
    listed = subprocess.run(['exiftool', '-q', '-q', '-j', '-n', '-G1', '-a', '-EXIF:Orientation',
                             '-XMP:Orientation', '-@', '-'], input='\n'.join(copies).encode(),
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    try:
        for entry in json.loads(listed or b'[]'):
            meta[entry['SourceFile']] = entry
    except ValueError:
        pass

counts = collections.Counter()
refusals = collections.Counter()
lines = []
for path, copy, message in runs:
    prefix = 'cannot strip %s: ' % path
    message = message.split(prefix, 1)[1] if prefix in message else message
    name = os.path.basename(path)
    suffix = name.rsplit('.', 1)[-1].lower() if '.' in name else ''
    counts['pictures'] += 1
    if not copy or not os.path.isfile(copy):
        counts['refused'] += 1
        refusals[message or '(no message)'] += 1
        lines.append('  %-34s refused: %s' % (name[:34], message or '(no message)'))
        continue
    counts['written'] += 1
    copied = frames(copy)
    if not copied:
        counts['undecodable'] += 1
        lines.append('  %-34s written, but the copy does not decode' % name[:34])
        continue
    copy_suffix = copy.rsplit('.', 1)[-1].lower()
    shown = orientation_of(copy, copy_suffix)
    cw, ch = copied[0][1], copied[0][2]
    if shown >= 5:
        cw, ch = ch, cw
    width, height, picture, operations = reference(path, suffix)
    full = width > 0 and same_size((cw, ch), (width, height), suffix in RAW)
    counts['full size'] += full
    # Upright: the aspect agrees and no other orientation of the copy is nearer the original.
    upright = None
    original = grey(picture, operations) if picture else None
    mine = grey(copy + '[0]', UPRIGHT[shown])
    if original and mine and len(original) == len(mine) == SIDE * SIDE:
        scores = {o: distance(turned(mine, o), original) for o in UPRIGHT}
        best = min(scores.values())
        upright = scores[1] <= best + 0.5
        if width and height and (cw > ch) != (width > height) and cw != ch and width != height:
            upright = False
    if upright is None and width and height and cw != ch and width != height:
        upright = (cw > ch) == (width > height)  # no pixels to compare: the aspect alone
    counts['upright'] += upright is True
    counts['orientation unknown'] += upright is None
    same_format = None
    originals = frames(path) if suffix not in RAW and suffix != 'jxl' else []
    if originals and originals[0][0] == copied[0][0]:
        same_format = ([f[4] for f in frames(path, True)] ==
                       [f[4] for f in frames(copy, True)])
        counts['same format'] += 1
        counts['identical pixels'] += same_format
    lines.append('  %-34s %-5s %5dx%-5d of %5dx%-5d %s%s%s' % (
        name[:34], copied[0][0], cw, ch, width, height,
        'full size' if full else 'NOT FULL SIZE',
        {True: ', upright', False: ', NOT UPRIGHT', None: ', orientation not checked'}[upright],
        {True: ', same pixels', False: ', PIXELS DIFFER', None: ''}[same_format]))
print('\n'.join(lines))
c = counts
print('  %d pictures: %d copies written, %d refused' % (c['pictures'], c['written'], c['refused']))
print('  copies upright: %d of %d (%d not checkable: no decodable original, a square picture)'
      % (c['upright'], c['written'], c['orientation unknown']))
print('  copies at the main picture\'s full size: %d of %d' % (c['full size'], c['written']))
print('  same-format copies with identical pixels: %d of %d' % (c['identical pixels'],
                                                              c['same format']))
if c['undecodable']:
    print('  copies that do not decode: %d' % c['undecodable'])
print('  refusals:')
for message, count in refusals.most_common():
    print('    %3d  %s' % (count, message))
PY
done
