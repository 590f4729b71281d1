#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Copies of image files without metadata: JPEG, PNG and WebP losslessly (their metadata
// segments taken out, the picture data copied byte for byte from the file, in bounded
// pieces), every other format the image reader decodes as its main picture at full size,
// turned upright and written anew (ImageReencoder). A turned JPEG, PNG or WebP keeps only its
// orientation, so it is shown as before. Colour profiles keep their colour part only.
//
// The original is only read. Pure functions of the files; callable from any thread.
namespace ImageStripper {

enum class Method { LosslessJpeg, LosslessPng, LosslessWebp, Reencoded };

// What the copy of a file is: how it is made, the suffix of what is written, and for a
// picture written anew its encoded bytes (a lossless copy is read from the original while it
// is written).
struct StrippedImage {
    QString source;
    Method method = Method::Reencoded;
    QString suffix; // of the written format: "jpg", "png" or "webp"
    int orientation = 1;
    QByteArray bytes; // Reencoded only
};

// The copy that `path` gets; none, with `error` in the user's words, when the file is not a
// readable image or no copy of it can be written.
std::optional<StrippedImage> strip(const QString& path, QString* error);

// The name of the copy: the original name, with the suffix of the written format when the
// original's does not name it ("IMG_0001.HEIC" becomes "IMG_0001.jpg").
QString outputFileName(const QString& sourceFileName, const StrippedImage& image);
// The same for any copy: `suffix` names what is written ("jpg", "mov").
QString outputFileName(const QString& sourceFileName, const QString& suffix);

// Whether a file named `fileName` may hold what `suffix` names ("photo.jpeg" holds a "jpg",
// "clip.mp4" a "mov").
bool suffixFits(const QString& fileName, const QString& suffix);

// Writes the copy to `target` (an existing target is replaced only when `replace` is set),
// with at most the original's permission bits.
bool write(const StrippedImage& image, const QString& target, bool replace, QString* error);

// Strips `source` into `target`: strip() and write().
bool stripFile(const QString& source, const QString& target, bool replace, QString* error);

// Strips `source` into `folder` under outputFileName(); `written` gets the path.
bool stripIntoFolder(const QString& source, const QString& folder, bool replace, QString* written,
                     QString* error);

} // namespace ImageStripper
