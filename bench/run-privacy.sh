#!/usr/bin/env bash
# The privacy summary (lumivant --privacy):
#   1. its cost on the 500-JPEG set of bench/run-image.sh against lumivant --json, one process
#      each (process start included), and the same work timed inside one process;
#   2. how many files of the shared corpus give away a place, a serial number, a person or a
#      hidden picture (of the files the readers read).
# Usage: bench/run-privacy.sh [path/to/lumivant]   (default: build/bin/lumivant)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lumivant="${1:-$root/build/bin/lumivant}"
corpus="$root/../shared/corpus"
runs="${RUNS:-5}"
for tool in exiftool ffmpeg python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 2; }
done
[ -x "$lumivant" ] || { echo "no lumivant binary at $lumivant" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen LUMIVANT_LANG=en

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
. "$root/bench/common.sh"
make_jpeg_set "$work" "$corpus"
mapfile -t files < "$work/files.txt"

echo "== What ${#files[@]} JPEGs give away, one process each ($runs runs, median wall / CPU)"
read -r plain plain_cpu < <(measure "$lumivant" --json "${files[@]}")
read -r privacy privacy_cpu < <(measure "$lumivant" --privacy --json "${files[@]}")
echo "lumivant --json            ${plain} ms / ${plain_cpu} ms CPU"
echo "lumivant --privacy --json  ${privacy} ms / ${privacy_cpu} ms CPU -> $(ratio "$privacy_cpu" "$plain_cpu")x the CPU of --json (goal <= 2)"
inprocess="$(dirname "$lumivant")/../bench/privacy_bench"
if [ -x "$inprocess" ]; then
    echo "  the same work timed inside one process:"
    RUNS="$runs" "$inprocess" "${files[@]}" 2>/dev/null | sed 's/^/    /'
fi
echo

echo "== The shared corpus"
find "$corpus" -type f ! -name '*.md' ! -name '*.txt' | sort > "$work/corpus.txt"
xargs -d '\n' "$lumivant" --privacy --json < "$work/corpus.txt" > "$work/corpus.json" 2>/dev/null || true
python3 - "$work/corpus.json" <<'PY'
import json, sys
read = [f for f in json.load(open(sys.argv[1])) if "error" not in f]
def count(test):
    return sum(1 for f in read if any(test(x) for x in f["findings"]))
print(f"{len(read)} files read; they give away:")
for label, test in [("a place", lambda x: x["category"] == "place"),
                    ("a serial number", lambda x: x["id"].endswith("SerialNumber")),
                    ("a person", lambda x: x["category"] == "person"),
                    ("a hidden picture", lambda x: x["category"] == "hiddenPicture")]:
    print(f"  {label:18s} {count(test)}")
print(f"  {'any of these three':18s} {sum(1 for f in read if f['identifies'])}  (exit status 3)")
print(f"  {'nothing':18s} {sum(1 for f in read if not f['findings'])}")
PY
