/*
 * Gets an ICC profile's English description through Little CMS, empty when the profile cannot be
 * opened.
 */
#include "platform/image/IccProfile.h"

#include <lcms2.h>

#include <mutex>

QString IccProfile::name(const QByteArray& profile) {
    // A 128-byte header and a 4-byte tag count come before all else.
    if (profile.size() < 132)
        return {};
    static std::once_flag quiet;
    // The handler is global to the library, so it is set once across threads.
    std::call_once(quiet, [] { cmsSetLogErrorHandler(nullptr); });
    cmsHPROFILE handle =
        cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    if (!handle)
        return {};
    QString text;
    // Without a buffer this returns the size in bytes, terminator included: 20 bytes are 5
    // characters where wchar_t takes 4.
    const cmsUInt32Number length =
        cmsGetProfileInfo(handle, cmsInfoDescription, "en", "US", nullptr, 0);
    if (length > sizeof(wchar_t) && length < 64 * 1024) {
        std::wstring buffer(length / sizeof(wchar_t), L'\0');
        cmsGetProfileInfo(handle, cmsInfoDescription, "en", "US", buffer.data(), length);
        text = QString::fromWCharArray(buffer.c_str()).trimmed();
    }
    cmsCloseProfile(handle);
    return text;
}
