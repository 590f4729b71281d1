#!/usr/bin/env bash
# Runs the command line under valgrind over every sample file and tests/data: the metadata of
# all of them in one process (--json), then each picture's thumbnail. Uninitialised bytes
# that reach a library (Little CMS, the decoders) and invalid reads show here even where the
# sanitizers of the fuzz build do not look (the system libraries are not instrumented).
# Usage: fuzz/run-valgrind.sh [build-dir] (default build). Exits non-zero on the first error.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target lumivant -j2
lumivant="$build/bin/lumivant"
export QT_QPA_PLATFORM=offscreen
# libjpeg-turbo's SIMD code works on whole vectors past a row's last pixel, which valgrind
# reports as uninitialised pixels; the plain C code decodes the same pictures.
export JSIMD_FORCENONE=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
mapfile -t files < <(find "$root/../shared/corpus" "$root/tests/data" -type f -size -16M \
    \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.png' -o -iname '*.gif' -o -iname '*.tif' \
       -o -iname '*.tiff' -o -iname '*.webp' -o -iname '*.heic' -o -iname '*.heif' -o -iname '*.avif' \
       -o -iname '*.dng' -o -iname '*.cr2' -o -iname '*.cr3' -o -iname '*.crw' -o -iname '*.nef' \
       -o -iname '*.raf' -o -iname '*.rw2' -o -iname '*.orf' -o -iname '*.arw' -o -iname '*.mpo' \
       -o -iname '*.psd' -o -iname '*.bmp' -o -iname '*.xmp' \) | sort)
check=(valgrind -q --error-exitcode=99 --track-origins=yes)
echo "valgrind: metadata of ${#files[@]} files"
status=0
"${check[@]}" "$lumivant" --json "${files[@]}" >/dev/null 2>"$work/log" || status=$?
if [ "$status" -eq 99 ]; then cat "$work/log" >&2; exit 1; fi
echo "valgrind: thumbnails"
for file in "${files[@]}"; do
    status=0
    "${check[@]}" "$lumivant" --thumbnail --force 96 "$file" "$work/out.png" >/dev/null 2>"$work/log" || status=$?
    if [ "$status" -eq 99 ]; then echo "$file" >&2; cat "$work/log" >&2; exit 1; fi
done
echo "valgrind: no errors"
