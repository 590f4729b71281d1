#pragma once

// The few places where Exiv2 0.27 (Debian 12) and 0.28 differ for what we use: the image
// pointer, the error code of an unknown format, integer reading and data buffers.
#include <exiv2/exiv2.hpp>

#include <QByteArray>

#include <cstdint>
#include <type_traits>

namespace ExivCompat {

#if EXIV2_TEST_VERSION(0, 28, 0)
using ImagePtr = Exiv2::Image::UniquePtr;
using Error = Exiv2::Error;
inline constexpr auto kUnknownImageType = Exiv2::ErrorCode::kerMemoryContainsUnknownImageType;

inline int64_t toInteger(const Exiv2::Value& value, size_t index) {
    return value.toInt64(index);
}
inline QByteArray bytes(const Exiv2::DataBuf& buffer) {
    return QByteArray(reinterpret_cast<const char*>(buffer.c_data()), qsizetype(buffer.size()));
}
#else
using ImagePtr = Exiv2::Image::AutoPtr;
using Error = Exiv2::AnyError;
inline constexpr auto kUnknownImageType = Exiv2::kerMemoryContainsUnknownImageType;

inline int64_t toInteger(const Exiv2::Value& value, size_t index) {
    return value.toLong(long(index));
}
inline QByteArray bytes(const Exiv2::DataBuf& buffer) {
    return QByteArray(reinterpret_cast<const char*>(buffer.pData_), qsizetype(buffer.size_));
}
#endif

// The image's ICC profile: a pointer to the buffer in older releases, a reference in newer.
template <typename Image> QByteArray iccProfile(Image& image) {
    const auto& profile = image.iccProfile();
    if constexpr (std::is_pointer_v<std::decay_t<decltype(profile)>>)
        return profile ? bytes(*profile) : QByteArray();
    else
        return bytes(profile);
}

// ISO media files (HEIF, AVIF, CR3): switched on at run time before 0.28, always on since.
inline void enableBmff() {
#if !EXIV2_TEST_VERSION(0, 28, 0)
    Exiv2::enableBMFF(true);
#endif
}

// The element count of a value (a long in 0.27, a size_t in 0.28).
inline size_t count(const Exiv2::Value& value) {
    const auto n = value.count();
    return n > 0 ? size_t(n) : 0;
}

} // namespace ExivCompat
