#!/usr/bin/env bash
# How many rows of the shared corpus's camera files (those that name a make) show an encoded
# value with nothing beside it that says what it means: a bare code of an enumerated field, an
# APEX number, version digits, a block of bytes shown as bytes, a maker-note code or a value in
# the maker's units. A row counts when its value is still numbers (or a byte dump) and it has
# no "readable" text; a value in words ("Center-weighted average"), with its unit ("0 ev") or
# a block by its size ("582 bytes") reads well as it is.
# Usage: bench/count-encoded-rows.sh [path/to/lumivant]   (default: build/bin/lumivant)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lumivant="${1:-$root/build/bin/lumivant}"
corpus="$root/../shared/corpus"
command -v python3 >/dev/null || { echo "missing python3" >&2; exit 2; }
[ -x "$lumivant" ] || { echo "no lumivant binary at $lumivant" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen LUMIVANT_LANG=en

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$lumivant" --json -r -q "$corpus" > "$work/corpus.json" 2>/dev/null || true
python3 - "$work/corpus.json" <<'PY'
import json, re, sys
from collections import Counter

ENCODED = {
    "Common": "HasAlpha IsFloat IsIndexed Orientation",
    "{Exif}": "ColorSpace ComponentsConfiguration CompositeImage Contrast CustomRendered "
              "ExposureMode ExposureProgram FileSource Flash FocalPlaneResolutionUnit "
              "GainControl LightSource MeteringMode Saturation SceneCaptureType SceneType "
              "SensingMethod SensitivityType Sharpness SubjectDistanceRange WhiteBalance "
              "ApertureValue MaxApertureValue ShutterSpeedValue BrightnessValue "
              "ExposureBiasValue FlashCompensation ExifVersion FlashPixVersion "
              "MakerNote CFAPattern OECF DeviceSettingDescription SpatialFrequencyResponse "
              "FocusMode ImageStabilization LensID LensInfo LensSpecification",
    "{TIFF}": "Compression Orientation PhotometricInterpretation PlanarConfiguration "
              "ResolutionUnit YCbCrPositioning",
    "{GPS}": "GPSVersion AltitudeRef Differential MeasureMode Status SpeedRef "
             "ImgDirectionRef DestBearingRef TrackRef DestDistanceRef",
    "{JFIF}": "JFIFVersion DensityUnit IsProgressive",
    "{PNG}": "InterlaceType sRGBIntent",
    "{IPTC}": "Urgency ImageOrientation ObjectCycle",
    "{MakerCanon}": "CameraTemperatur ContinuousDrive FlashExposureComp FocusDistanceLower "
                    "FocusDistanceUpper MaxAperture MinAperture UniqueModelID WhiteBalanceIndex",
    "{MakerNikon}": "ColorMode FlashExposureComp ImageAdjustment ISOSetting LensAdapter "
                    "LensInfo LensType Quality ShootingMode WhiteBalanceMode",
    "{CIFF}": "ContinuousDrive FocusMode MeteringMode ShootingMode SelfTimingTime "
              "FlashExposureComp MeasuredEV",
}
ENCODED = {section: set(keys.split()) for section, keys in ENCODED.items()}
NUMBERS = re.compile(r"^[-+]?[\d.]+(e[-+]?\d+)?(, [-+]?[\d.]+(e[-+]?\d+)?)*$")
BYTES = re.compile(r"^(<[0-9a-f]*>|\{length = \d+, bytes = .*\})$")

records = json.load(open(sys.argv[1]))
cameras = [r for r in records
           if any(row["key"] == "Make" for s in r.get("sections", []) for row in s["rows"])]
encoded, shown = Counter(), 0
for record in cameras:
    for section in record.get("sections", []):
        keys = ENCODED.get(section["title"], ())
        for row in section["rows"]:
            shown += 1
            if row["key"] not in keys or row.get("readable"):
                continue
            if NUMBERS.match(row["value"]) or BYTES.match(row["value"]):
                encoded[(section["title"], row["key"])] += 1
print(f"camera files: {len(cameras)}, rows shown: {shown}")
print(f"rows with an encoded value and no readable form: {sum(encoded.values())}")
for (section, key), n in encoded.most_common():
    print(f"  {n:4d}  {section} {key}")
PY
