/*
 * Decodes a picture to pixels and encodes those alone, so what the source file held beside them
 * has no way into the copy. The pixels decide the output: any transparency means PNG, otherwise
 * JPEG, gray or RGB. The colour profile travels separately: it is fetched, rid of its text, and
 * inserted into the finished bytes only if its colour space matches the channels written.
 */
#include "share/private/ImageReencoder.h"

#include "format/Localizer.h"
#include "platform/ColorProfileText.h"
#include "platform/DecodedColorProfile.h"
#include "platform/ImageSource.h"
#include "share/private/JpegStripper.h"
#include "share/private/PngStripper.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageWriter>

namespace ImageReencoder {

namespace {

// An alpha channel alone does not count: a fully opaque picture returns false and becomes a JPEG.
// The scan stops at the first pixel with alpha below 255.
bool hasTransparency(const QImage& image) {
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return true;
        }
    }
    return false;
}

// The colour space an ICC profile describes (bytes 16...19 of its header).
QByteArray profileColorSpace(const QByteArray& icc) {
    return icc.size() >= 128 ? icc.mid(16, 4) : QByteArray();
}

// Goes by the file's first four bytes, not its suffix. A file that cannot be opened gives false,
// which leaves the error to the decoder.
bool isPhotoshop(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "8BPS";
}

} // namespace

std::optional<Encoded> reencode(const ImageSource& source, const QString& path, QString* error) {
    if (isPhotoshop(path)) {
        // Its layers and channels are beyond what can be written again faithfully.
        *error = Localizer::text(QStringLiteral("StripPhotoshopNotSupported"));
        return std::nullopt;
    }
    ReadError reason = ReadError::None;
    const QImage picture = source.createMainPicture(&reason);
    if (picture.isNull()) {
        *error = ReadErrors::text(reason);
        return std::nullopt;
    }
    QByteArray icc =
        picture.colorSpace().isValid() ? picture.colorSpace().iccProfile() : QByteArray();
    // The file is asked only when the decoded picture brings no profile of its own.
    if (icc.isEmpty())
        icc = DecodedColorProfile::iccProfileOfFile(path);
    icc = ColorProfileText::withoutText(icc);

    const bool png = hasTransparency(picture);
    // Transparency wins over gray, since ARGB32 is the one format here with alpha. 16-bit gray is
    // reduced to 8 bits.
    const bool gray = !png && (picture.format() == QImage::Format_Grayscale8 ||
                               picture.format() == QImage::Format_Grayscale16 ||
                               picture.format() == QImage::Format_Mono ||
                               picture.format() == QImage::Format_MonoLSB);
    const QImage::Format format = png    ? QImage::Format_ARGB32
                                  : gray ? QImage::Format_Grayscale8
                                         : QImage::Format_RGB888;
    // Must outlive `clean`, which borrows these pixels without copying. The line length is passed
    // along because rows can be padded: 5 RGB pixels take 15 bytes in a 16-byte row.
    const QImage converted = picture.convertToFormat(format);
    // A fresh image over the same pixels: no text keys and no colour space, so the writer
    // adds nothing of its own besides the pixels.
    const QImage clean(converted.constBits(), converted.width(), converted.height(),
                       converted.bytesPerLine(), format);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, png ? "png" : "jpeg");
    if (!png) {
        writer.setQuality(95);
        writer.setOptimizedWrite(true);
    }
    if (!writer.write(clean)) {
        *error = QStringLiteral("cannot encode the picture: %1").arg(writer.errorString());
        return std::nullopt;
    }
    // An empty profile matches neither "GRAY" nor "RGB " below, so the bytes then stay as the
    // writer made them.
    Encoded encoded{buffer.data(), png ? QStringLiteral("png") : QStringLiteral("jpg")};
    // A profile for other colour channels than those written (CMYK, Lab) would be wrong.
    if (profileColorSpace(icc) == (gray ? QByteArray("GRAY") : QByteArray("RGB ")))
        encoded.bytes = png ? PngStripper::withIccProfile(encoded.bytes, icc)
                            : JpegStripper::withIccProfile(encoded.bytes, icc);
    return encoded;
}

} // namespace ImageReencoder
