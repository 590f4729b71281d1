// Feeds arbitrary bytes to the image reader as a file, then asks for everything a page
// asks for: the properties, the container properties and a small thumbnail.
#include "platform/ImageSource.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdint>
#include <unistd.h>

namespace {

QString scratchPath() {
    static const QString path = [] {
        const QString dir = QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                      : QStringLiteral("/tmp");
        return QStringLiteral("%1/lumivant-fuzz-%2").arg(dir).arg(getpid());
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_image_source";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    QFile file(scratchPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    const std::unique_ptr<ImageSource> source =
        ImageSource::createWithURL(QUrl::fromLocalFile(scratchPath()));
    if (!source)
        return 0;
    const std::optional<ImageProperties> properties = source->copyPropertiesAtIndex(0);
    if (properties)
        (void)properties->toJson(false);
    (void)source->copyProperties();
    ImageSource::ThumbnailOptions options;
    options.thumbnailMaxPixelSize = 64;
    (void)source->createThumbnailAtIndex(0, options);
    // What the privacy check decodes: the main picture through libjpeg straight, and the
    // pictures embedded beside it.
    (void)source->createComparisonPicture(64);
    (void)source->copyEmbedded(64);
    return 0;
}
