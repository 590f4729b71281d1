/*
 * Reads image files and returns their page, raw properties, copied text or thumbnail, with
 * failures reported as error text. Each call turns the path into an absolute file URL and opens
 * its own ImageSource or asks ImageUtil, so nothing is kept between calls.
 */
#include "ImageFiles.h"

#include "DictionaryMerge.h"
#include "ImageReport.h"
#include "ImageSource.h"
#include "ImageUtil.h"

#include <QFileInfo>
#include <QUrl>

namespace {

QUrl urlFor(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

// The last path component of the URL's encoded form: a space shows as %20, as on the page.
QString displayName(const QUrl& url) {
    // For "/tmp/my pic.jpg" the encoded URL ends in "my%20pic.jpg", and that part is returned.
    const QByteArray encoded = url.toEncoded();
    return QString::fromLatin1(encoded.mid(encoded.lastIndexOf('/') + 1));
}

} // namespace

namespace ImageFiles {

FileReport report(const QString& path) {
    const QUrl url = urlFor(path);
    const std::unique_ptr<ImageSource> source = ImageSource::createWithURL(url);
    ImageProperties properties;
    qint64 fileSize = 0;
    QString error;
    if (source) {
        // A source that opens but has no properties is not an error here: the page is built from
        // an empty dictionary and `error` stays empty.
        properties = source->copyPropertiesAtIndex(0).value_or(ImageProperties());
        if (const std::optional<QVariantMap> container = source->copyProperties())
            fileSize = container->value(QStringLiteral("FileSize")).toLongLong();
    } else {
        error = ImageSource::lastError();
    }
    // An unreadable file still gives its (empty) page, with the reason beside it.
    const ImageReport page = ImageReport::build(properties, path, displayName(url), fileSize);
    return {error, page.toText(), page.toJson()};
}

bool properties(const QString& path, ImageProperties* properties, QString* error) {
    const std::unique_ptr<ImageSource> source = ImageSource::createWithURL(urlFor(path));
    const std::optional<ImageProperties> read =
        source ? source->copyPropertiesAtIndex(0) : std::nullopt;
    // Two failures meet here: the file did not open, or it opened but image 0 has no properties.
    // `source` tells them apart.
    if (!read) {
        *error = source ? QStringLiteral("no image properties") : ImageSource::lastError();
        return false;
    }
    *properties = *read;
    return true;
}

QString copyText(const QString& path) {
    ImageProperties read;
    QString error;
    if (!properties(path, &read, &error))
        return {};
    return DictionaryMerge::textWithDictionary(read.map());
}

QImage thumbnail(const QString& path, int maxPixelSize, QString* error) {
    const QImage image = ImageUtil::getThumbnailWithWidth(maxPixelSize, urlFor(path));
    // If reopening succeeds, the file is readable and the decoding must have failed; otherwise the
    // reader's own error is passed on.
    if (image.isNull()) {
        // Ask the reader again only to say why.
        *error = ImageSource::createWithURL(urlFor(path)) ? QStringLiteral("cannot decode image")
                                                          : ImageSource::lastError();
    }
    return image;
}

} // namespace ImageFiles
