#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Copies of image files without metadata: JPEG, PNG and WebP losslessly (their metadata
// segments taken out, the picture data copied byte for byte), every other format the image
// reader decodes as its upright picture written anew (ImageReencoder). A turned JPEG, PNG or
// WebP keeps only its orientation, so it is shown as before.
//
// The original is only read. Pure functions of the files; callable from any thread.
namespace ImageStripper {

enum class Method { LosslessJpeg, LosslessPng, LosslessWebp, Reencoded };

struct StrippedImage {
    QByteArray bytes;
    Method method = Method::Reencoded;
    QString suffix; // of the written format: "jpg", "png" or "webp"
};

// The stripped file in memory; none, with `error`, when the file is not a readable image.
std::optional<StrippedImage> strip(const QString& path, QString* error);

// The name of the copy: the original name, with the suffix of the new format for a picture
// written anew ("IMG_0001.HEIC" becomes "IMG_0001.jpg").
QString outputFileName(const QString& sourceFileName, const StrippedImage& image);

// Strips `source` into `target` (an existing target is replaced only when `replace` is set).
bool stripFile(const QString& source, const QString& target, bool replace, QString* error);

// Strips `source` into `folder` under outputFileName(); `written` gets the path.
bool stripIntoFolder(const QString& source, const QString& folder, bool replace, QString* written,
                     QString* error);

} // namespace ImageStripper
