#include "share/ImageStripper.h"

#include "platform/ImageSource.h"
#include "share/OutputFile.h"
#include "share/private/ImageReencoder.h"
#include "share/private/JpegStripper.h"
#include "share/private/PngStripper.h"
#include "share/private/WebpStripper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace ImageStripper {

namespace {

std::optional<Method> losslessMethod(const QByteArray& head) {
    if (head.startsWith("\xFF\xD8\xFF"))
        return Method::LosslessJpeg;
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return Method::LosslessPng;
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return Method::LosslessWebp;
    return std::nullopt;
}

} // namespace

std::optional<StrippedImage> strip(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    // The reader decides whether this is an image at all, and how it is turned.
    ReadError reason = ReadError::None;
    const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path), &reason);
    if (!source) {
        *error = ReadErrors::text(reason);
        return std::nullopt;
    }
    const auto method = losslessMethod(file.peek(16));
    if (!method) {
        auto encoded = ImageReencoder::reencode(*source, path, error);
        if (!encoded)
            return std::nullopt;
        return StrippedImage{std::move(encoded->bytes), Method::Reencoded, encoded->suffix};
    }
    const auto properties = source->copyPropertiesAtIndex(0);
    const int orientation =
        properties ? properties->map().value(QStringLiteral("Orientation")).toInt() : 1;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    std::optional<QByteArray> stripped;
    QString suffix;
    switch (*method) {
    case Method::LosslessJpeg:
        stripped = JpegStripper::strip(bytes, orientation, error);
        suffix = QStringLiteral("jpg");
        break;
    case Method::LosslessPng:
        stripped = PngStripper::strip(bytes, orientation, error);
        suffix = QStringLiteral("png");
        break;
    case Method::LosslessWebp:
        stripped = WebpStripper::strip(bytes, orientation, error);
        suffix = QStringLiteral("webp");
        break;
    case Method::Reencoded:
        break;
    }
    if (!stripped)
        return std::nullopt;
    return StrippedImage{std::move(*stripped), *method, suffix};
}

QString outputFileName(const QString& sourceFileName, const StrippedImage& image) {
    if (image.method != Method::Reencoded)
        return sourceFileName;
    const QFileInfo info(sourceFileName);
    const QString suffix = info.suffix().toLower();
    const bool fits = suffix == image.suffix ||
                      (image.suffix == QLatin1String("jpg") && suffix == QLatin1String("jpeg"));
    if (fits)
        return sourceFileName;
    const QString base = info.completeBaseName();
    return (base.isEmpty() ? sourceFileName : base) + QLatin1Char('.') + image.suffix;
}

bool stripFile(const QString& source, const QString& target, bool replace, QString* error) {
    if (!OutputFile::checkTarget(source, target, replace, error))
        return false;
    const auto image = strip(source, error);
    return image && OutputFile::write(image->bytes, target, replace, error);
}

bool stripIntoFolder(const QString& source, const QString& folder, bool replace, QString* written,
                     QString* error) {
    const auto image = strip(source, error);
    if (!image)
        return false;
    const QString target =
        QDir(folder).filePath(outputFileName(QFileInfo(source).fileName(), *image));
    if (!OutputFile::checkTarget(source, target, replace, error) ||
        !OutputFile::write(image->bytes, target, replace, error))
        return false;
    *written = target;
    return true;
}

} // namespace ImageStripper
