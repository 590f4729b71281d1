/*
 * Makes a copy of an image without its metadata in two steps. strip() looks at the first bytes,
 * opens the image source, picks the method and returns a StrippedImage; write() carries that out
 * through OutputFile, which deals with the target. A lossless result holds no picture data, so
 * write() reads the source again and the source must still be there. A picture written anew
 * travels in the result as bytes. stripFile() and stripIntoFolder() run both steps.
 */
#include "share/ImageStripper.h"

#include "format/Localizer.h"
#include "platform/ImageSource.h"
#include "platform/PartialFile.h"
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
    // A RIFF file has a four-byte size after its tag, so the form type is at offset 8. Testing it
    // keeps out WAV and AVI files, which begin with the same tag.
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return Method::LosslessWebp;
    return std::nullopt;
}

QString suffixOf(Method method) {
    switch (method) {
    case Method::LosslessJpeg:
        return QStringLiteral("jpg");
    case Method::LosslessPng:
        return QStringLiteral("png");
    case Method::LosslessWebp:
        return QStringLiteral("webp");
    case Method::Reencoded:
        break;
    }
    return {};
}

// Picture formats the reader does not take, by signature: their copies are refused in the
// user's words rather than as an unknown format. Empty for anything else.
QString unsupportedFormatName(const QByteArray& head) {
    // The -1 past the end equals no byte value, but it does pass a test such as byte(1) <= 5, so
    // the PCX test needs its size check first.
    const auto byte = [&head](int i) { return i < head.size() ? uchar(head[i]) : -1; };
    if (byte(0) == 'P' && byte(1) >= '1' && byte(1) <= '7' &&
        QByteArray(" \t\r\n").contains(char(byte(2)))) {
        // The digit picks the name: "P5" gives index 4, PGM. Digits 4 to 6 are the binary forms of
        // the text formats 1 to 3, hence the repeated names.
        static const char* const kNetpbm[] = {"PBM", "PGM", "PPM", "PBM", "PGM", "PPM", "PAM"};
        return QString::fromLatin1(kNetpbm[byte(1) - '1']);
    }
    if (head.size() >= 128 && byte(0) == 0x0A && byte(1) <= 5 && byte(2) <= 1 &&
        QList<int>{1, 2, 4, 8}.contains(byte(3)))
        return QStringLiteral("PCX");
    // The length is given because the signature starts with a zero byte: as a plain C string it
    // would be empty, and every head starts with an empty string.
    if (head.startsWith(QByteArray("\0\0\1\0", 4)) && (byte(4) > 0 || byte(5) > 0))
        return QStringLiteral("ICO");
    if (head.startsWith(QByteArray("\0\0\0\x0CjP  \r\n\x87\n", 12)) ||
        head.startsWith("\xFF\x4F\xFF\x51"))
        return QStringLiteral("JPEG 2000");
    if (head.startsWith("\x76\x2F\x31\x01"))
        return QStringLiteral("OpenEXR");
    // SVG is text without a fixed signature. After an optional byte order mark and white space it
    // must open with '<'; the svg tag may come later, behind an XML declaration or a comment, but
    // within the bytes given.
    const QByteArray text = (head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head).trimmed();
    if (text.startsWith('<') && text.contains("<svg"))
        return QStringLiteral("SVG");
    return {};
}

// Suffixes that name the same format as the one written.
bool sameFormat(const QString& suffix, const QString& written) {
    static const QList<QStringList> families = {
        {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"),
         QStringLiteral("jfif"), QStringLiteral("mpo")},
        {QStringLiteral("png"), QStringLiteral("apng")},
        {QStringLiteral("webp")},
        {QStringLiteral("mov"), QStringLiteral("qt"), QStringLiteral("mp4"), QStringLiteral("m4v"),
         QStringLiteral("m4a"), QStringLiteral("3gp"), QStringLiteral("3g2")},
    };
    // Only the file's suffix is lowered, so `written` must be in lower case already. "JPEG"
    // against "jpg" becomes "jpeg" and matches through the first family.
    const QString lower = suffix.toLower();
    if (lower == written)
        return true;
    for (const QStringList& family : families)
        if (family.contains(written) && family.contains(lower))
            return true;
    return false;
}

} // namespace

std::optional<StrippedImage> strip(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    // peek() leaves the position at the start, so the larger peek below also begins at the file's
    // first byte.
    const QByteArray head = file.peek(16);
    // The reader decides whether this is an image at all, and how it is turned.
    ReadError reason = ReadError::None;
    const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path), &reason, false);
    if (!source) {
        const QString format =
            reason == ReadError::UnknownFormat ? unsupportedFormatName(file.peek(4096)) : QString();
        *error = format.isEmpty()
                     ? ReadErrors::text(reason)
                     : Localizer::text(QStringLiteral("StripFormatNotSupported")).arg(format);
        return std::nullopt;
    }
    if (const auto method = losslessMethod(head)) {
        // The orientation is part of the metadata that the copy loses, so it is read now, and
        // write() hands it to the stripper.
        const auto properties = source->copyPropertiesAtIndex(0);
        const int orientation =
            properties ? properties->map().value(QStringLiteral("Orientation")).toInt() : 1;
        return StrippedImage{path, *method, suffixOf(*method), orientation, {}};
    }
    auto encoded = ImageReencoder::reencode(*source, path, error);
    if (!encoded)
        return std::nullopt;
    return StrippedImage{path, Method::Reencoded, encoded->suffix, 1, std::move(encoded->bytes)};
}

bool suffixFits(const QString& fileName, const QString& suffix) {
    return sameFormat(QFileInfo(fileName).suffix(), suffix);
}

QString outputFileName(const QString& sourceFileName, const QString& suffix) {
    if (suffix.isEmpty() || suffixFits(sourceFileName, suffix))
        return sourceFileName;
    const QFileInfo info(sourceFileName);
    // Only the last suffix is replaced: "a.b.heic" with "jpg" gives "a.b.jpg". A name like ".heic"
    // has an empty base, so it is kept whole and becomes ".heic.jpg".
    const QString base = info.suffix().isEmpty() ? sourceFileName : info.completeBaseName();
    return (base.isEmpty() ? sourceFileName : base) + QLatin1Char('.') + suffix;
}

QString outputFileName(const QString& sourceFileName, const StrippedImage& image) {
    return outputFileName(sourceFileName, image.suffix);
}

bool write(const StrippedImage& image, const QString& target, bool replace, QString* error) {
    if (!OutputFile::checkTarget(image.source, target, replace, error))
        return false;
    const auto writer = [&image](QIODevice& out, QString* why) {
        // A short write returns false with `why` left empty; OutputFile::write() then reports the
        // error of the output file.
        if (image.method == Method::Reencoded)
            return out.write(image.bytes) == image.bytes.size();
        QFile in(image.source);
        if (!in.open(QIODevice::ReadOnly)) {
            *why = in.errorString();
            return false;
        }
        switch (image.method) {
        case Method::LosslessJpeg:
            return JpegStripper::strip(in, image.orientation, out, why);
        case Method::LosslessPng:
            return PngStripper::strip(in, image.orientation, out, why);
        case Method::LosslessWebp:
            return WebpStripper::strip(in, image.orientation, out, why);
        case Method::Reencoded:
            break;
        }
        return false;
    };
    return OutputFile::write(target, replace, PartialFile::modeOf(image.source), writer, error);
}

bool stripFile(const QString& source, const QString& target, bool replace, QString* error) {
    // Checked ahead of strip() so that a refused target costs no decoding. write() checks again,
    // as it is also called without this step.
    if (!OutputFile::checkTarget(source, target, replace, error))
        return false;
    const auto image = strip(source, error);
    return image && write(*image, target, replace, error);
}

bool stripIntoFolder(const QString& source, const QString& folder, bool replace, QString* written,
                     QString* error) {
    // The target cannot be checked first here: its name depends on the suffix, known only once
    // strip() has chosen the format. `written` is left untouched on failure.
    const auto image = strip(source, error);
    if (!image)
        return false;
    const QString target =
        QDir(folder).filePath(outputFileName(QFileInfo(source).fileName(), *image));
    if (!write(*image, target, replace, error))
        return false;
    *written = target;
    return true;
}

} // namespace ImageStripper
