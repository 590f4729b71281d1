#include "platform/image/TiffMessages.h"

#include "format/DebugLog.h"

#include <tiffio.h>

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Not linked: the short runs of the command line that read no TIFF do not load it.
constexpr const char* kLibraries[] = {"libtiff.so.6", "libtiff.so.5"};

void toDebugLog(const char* module, const char* format, va_list args) {
    char message[512];
    std::vsnprintf(message, sizeof message, format, args);
    qCDebug(lumivantDebug, "libtiff----:%s: %s", module ? module : "", message);
}

} // namespace

namespace TiffMessages {

void quiet() {
    static const bool done = [] {
        for (const char* name : kLibraries) {
            // Stays loaded: its handlers are set in it for the rest of the run.
            void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (!library)
                continue;
            const auto setWarning = reinterpret_cast<decltype(&::TIFFSetWarningHandler)>(
                dlsym(library, "TIFFSetWarningHandler"));
            const auto setError = reinterpret_cast<decltype(&::TIFFSetErrorHandler)>(
                dlsym(library, "TIFFSetErrorHandler"));
            if (setWarning)
                setWarning(toDebugLog);
            if (setError)
                setError(toDebugLog);
            return true;
        }
        return false;
    }();
    (void)done;
}

} // namespace TiffMessages
