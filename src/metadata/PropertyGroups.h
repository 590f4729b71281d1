#pragma once

#include <QLatin1String>

// The keys of the metadata groups in an image's property dictionary. Readers fill them and
// the models read them; one spelling for all.
namespace PropertyGroups {

inline constexpr QLatin1String kExif("{Exif}");
inline constexpr QLatin1String kExifAux("{ExifAux}");
inline constexpr QLatin1String kTiff("{TIFF}");
inline constexpr QLatin1String kGps("{GPS}");
inline constexpr QLatin1String kIptc("{IPTC}");
inline constexpr QLatin1String kJfif("{JFIF}");
inline constexpr QLatin1String kPng("{PNG}");
inline constexpr QLatin1String kGif("{GIF}");
inline constexpr QLatin1String kCiff("{CIFF}");
inline constexpr QLatin1String kDng("{DNG}");
inline constexpr QLatin1String k8bim("{8BIM}");
inline constexpr QLatin1String kMakerCanon("{MakerCanon}");
inline constexpr QLatin1String kMakerNikon("{MakerNikon}");
inline constexpr QLatin1String kMakerApple("{MakerApple}");

} // namespace PropertyGroups
