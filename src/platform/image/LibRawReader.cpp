/*
 * Pulls metadata, an embedded preview or a developed picture out of a camera RAW file with LibRaw.
 * The three public calls share no state: each opens the file afresh through `openRaw` and drops
 * that LibRaw instance on return. LibRaw's own buffers die with the instance, so strings and
 * pixels are copied out first. LibRaw errors and standard exceptions are logged for debugging, and
 * the caller sees only an empty result.
 */
#include "platform/image/LibRawReader.h"

#include "format/DebugLog.h"
#include "metadata/PropertyGroups.h"

#include <libraw/libraw.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QVariantList>

#include <cmath>
#include <memory>

namespace {

// LibRaw's text fields are fixed-size arrays, so the scan for the terminating NUL is bounded by
// the array's size, in case the text fills it.
QString text(const char* field, size_t size) {
    return QString::fromLatin1(field, qsizetype(strnlen(field, size))).trimmed();
}

// LibRaw's flip codes as Exif orientations.
int orientationOfFlip(int flip) {
    // 5 is a quarter turn counterclockwise (Exif 8), 6 a quarter turn clockwise (Exif 6) and 3 a
    // half turn. Any other code becomes 0, which `Info` uses for unknown.
    switch (flip) {
    case 3:
        return 3;
    case 5:
        return 8;
    case 6:
        return 6;
    case 0:
        return 1;
    default:
        return 0;
    }
}

// Degrees, minutes and seconds as one number: 48, 30, 36 gives 48 + 0.5 + 0.01 = 48.51. The
// hemisphere is not applied here; it travels in the separate reference letter.
double degrees(const float (&dms)[3]) {
    return double(dms[0]) + double(dms[1]) / 60.0 + double(dms[2]) / 3600.0;
}

// Opening only identifies the file and reads its metadata; the preview and the sensor data need
// their own unpack calls later. The caller must keep the returned object for as long as it uses
// anything inside `imgdata`.
std::unique_ptr<LibRaw> openRaw(const QString& path) {
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
    const QByteArray name = QFile::encodeName(path);
    const int status = raw->open_file(name.constData());
    if (status != LIBRAW_SUCCESS) {
        qCDebug(lumivantDebug, "libraw----:%s", libraw_strerror(status));
        return nullptr;
    }
    return raw;
}

} // namespace

LibRawReader::Info LibRawReader::read(const QString& path) {
    Info info;
    try {
        const std::unique_ptr<LibRaw> raw = openRaw(path);
        if (!raw)
            return info;
        const libraw_data_t& d = raw->imgdata;
        QVariantMap tiff;
        QVariantMap exif;
        const QString make = text(d.idata.make, sizeof d.idata.make);
        const QString model = text(d.idata.model, sizeof d.idata.model);
        if (!make.isEmpty())
            tiff.insert(QStringLiteral("Make"), make);
        // Some cameras repeat the make in the model. "Canon" with "EOS R5" becomes "Canon EOS R5",
        // while a model that already starts with the make, in any letter case, stays as it is.
        if (!model.isEmpty())
            tiff.insert(QStringLiteral("Model"),
                        make.isEmpty() || model.startsWith(make, Qt::CaseInsensitive)
                            ? model
                            : make + QLatin1Char(' ') + model);
        // Zero, negative, infinite and NaN values count as not recorded, so their keys are left
        // out instead of being stored as zero.
        const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
        if (positive(d.other.shutter))
            exif.insert(QStringLiteral("ExposureTime"), double(d.other.shutter));
        if (positive(d.other.aperture))
            exif.insert(QStringLiteral("FNumber"), double(d.other.aperture));
        // The upper bound keeps the rounded value well inside a `long`. It is stored as a list
        // because the Exif ISO tag may hold several values.
        if (positive(d.other.iso_speed) && d.other.iso_speed < 1e7f)
            exif.insert(QStringLiteral("ISOSpeedRatings"),
                        QVariantList{qlonglong(std::lround(d.other.iso_speed))});
        if (positive(d.other.focal_len))
            exif.insert(QStringLiteral("FocalLength"), double(d.other.focal_len));
        if (d.other.timestamp > 0) {
            // LibRaw turned the camera's local time into a time_t with the local zone.
            const QDateTime taken = QDateTime::fromSecsSinceEpoch(qint64(d.other.timestamp));
            // `fromSecsSinceEpoch` yields local time, so formatting it undoes LibRaw's conversion
            // and gives back the camera's own clock reading.
            const QString stamp = taken.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"));
            exif.insert(QStringLiteral("DateTimeOriginal"), stamp);
        }
        const QString lens = text(d.lens.Lens, sizeof d.lens.Lens);
        if (!lens.isEmpty())
            exif.insert(QStringLiteral("LensModel"), lens);
        if (!tiff.isEmpty())
            info.groups.insert(PropertyGroups::kTiff, tiff);
        if (!exif.isEmpty())
            info.groups.insert(PropertyGroups::kExif, exif);

        const libraw_gps_info_t& gps = d.other.parsed_gps;
        // A position needs both hemisphere letters: without them the sign of the coordinates is
        // unknown, and the whole group is left out.
        if (gps.gpsparsed && (gps.latref == 'N' || gps.latref == 'S') &&
            (gps.longref == 'E' || gps.longref == 'W')) {
            QVariantMap location{
                {QStringLiteral("Latitude"), degrees(gps.latitude)},
                {QStringLiteral("LatitudeRef"), QString(QLatin1Char(gps.latref))},
                {QStringLiteral("Longitude"), degrees(gps.longitude)},
                {QStringLiteral("LongitudeRef"), QString(QLatin1Char(gps.longref))},
            };
            // An altitude of exactly 0 is treated as not recorded.
            if (std::isfinite(gps.altitude) && gps.altitude != 0) {
                location.insert(QStringLiteral("Altitude"), double(gps.altitude));
                location.insert(QStringLiteral("AltitudeRef"), qlonglong(gps.altref == 1));
            }
            info.groups.insert(PropertyGroups::kGps, location);
        }
        info.width = d.sizes.width;
        info.height = d.sizes.height;
        info.orientation = orientationOfFlip(d.sizes.flip);
        // Either some metadata or a full size is enough, so a file with a camera name but no
        // dimensions still counts.
        info.valid = !info.groups.isEmpty() || (info.width > 0 && info.height > 0);
    } catch (const std::exception& e) {
        qCDebug(lumivantDebug, "libraw----:%s", e.what());
        // The exception may have come halfway through, so the partly filled result is dropped.
        info = Info();
    }
    return info;
}

LibRawReader::Preview LibRawReader::preview(const QString& path, qint64 maxPixels) {
    Preview result;
    try {
        const std::unique_ptr<LibRaw> raw = openRaw(path);
        if (!raw)
            return result;
        // A reference, not a copy: after `unpack_thumb` the same name shows the loaded data and
        // its length.
        const libraw_thumbnail_t& thumb = raw->imgdata.thumbnail;
        // Checked on the declared size, before the preview is loaded. The cast makes the product
        // 64-bit.
        if (qint64(thumb.twidth) * thumb.theight > maxPixels)
            return result;
        const int status = raw->unpack_thumb();
        if (status != LIBRAW_SUCCESS || !thumb.thumb || thumb.tlength == 0) {
            qCDebug(lumivantDebug, "libraw----:%s", libraw_strerror(status));
            return result;
        }
        if (thumb.tformat == LIBRAW_THUMBNAIL_JPEG) {
            result.encoded = QByteArray(thumb.thumb, qsizetype(thumb.tlength));
        } else if (thumb.tformat == LIBRAW_THUMBNAIL_BITMAP && thumb.tcolors == 3 &&
                   qint64(thumb.twidth) * thumb.theight * 3 <= qint64(thumb.tlength)) {
            // This image only borrows LibRaw's buffer. The row length is passed because the rows
            // are packed at three bytes per pixel, whereas QImage would otherwise expect each row
            // padded to four bytes.
            const QImage view(reinterpret_cast<const uchar*>(thumb.thumb), thumb.twidth,
                              thumb.theight, thumb.twidth * 3, QImage::Format_RGB888);
            result.bitmap = view.copy();
        }
    } catch (const std::exception& e) {
        qCDebug(lumivantDebug, "libraw----:%s", e.what());
        result = Preview();
    }
    return result;
}

// `sensor` must not be null. It is left untouched when the file cannot be opened.
QImage LibRawReader::develop(const QString& path, qint64 maxPixels, QSize* sensor) {
    try {
        const std::unique_ptr<LibRaw> raw = openRaw(path);
        if (!raw)
            return {};
        libraw_data_t& d = raw->imgdata;
        *sensor = QSize(d.sizes.width, d.sizes.height);
        // The raw size includes the sensor's masked borders, so it can exceed the developed size;
        // both are held to the limit.
        const qint64 rawPixels = qint64(d.sizes.raw_width) * d.sizes.raw_height;
        if (rawPixels > maxPixels || qint64(d.sizes.width) * d.sizes.height > maxPixels)
            return {};
        // No lossless coding keeps a sensor's data in under a bit per pixel: a file that
        // small holds a preview and no picture data (a sample cut for its metadata).
        if (QFileInfo(path).size() * 8 < rawPixels)
            return {};
        d.params.use_camera_wb = 1;
        d.params.output_bps = 8;
        d.params.output_color = 1; // sRGB
        d.params.user_flip = 0;    // turned by the caller, as every other picture
        // Damaged or missing sensor data develops into a picture of noise: none instead (and
        // LibRaw's own message on stderr is not ours to print).
        bool damaged = false;
        // The handler must be in place before `unpack`, which reads the sensor data. A lambda
        // without captures converts to the plain function pointer LibRaw wants, so the flag
        // reaches it through the `void*`.
        raw->set_dataerror_handler(
            [](void* flag, const char*, const int) { *static_cast<bool*>(flag) = true; }, &damaged);
        int status = raw->unpack();
        if (status == LIBRAW_SUCCESS)
            status = raw->dcraw_process();
        libraw_processed_image_t* image =
            status == LIBRAW_SUCCESS && !damaged ? raw->dcraw_make_mem_image(&status) : nullptr;
        if (!image) {
            qCDebug(lumivantDebug, "libraw----:%s", libraw_strerror(status));
            return {};
        }
        QImage result;
        // Three 8-bit channels are what the RGB888 view below assumes, and the size test makes
        // sure the buffer covers every row.
        if (image->type == LIBRAW_IMAGE_BITMAP && image->colors == 3 && image->bits == 8 &&
            qint64(image->width) * image->height * 3 <= qint64(image->data_size)) {
            const QImage view(image->data, image->width, image->height, image->width * 3,
                              QImage::Format_RGB888);
            // Must come before the buffer is released, since the view has no pixels of its own.
            result = view.copy();
        }
        // The memory image is a separate allocation that the LibRaw instance does not free.
        LibRaw::dcraw_clear_mem(image);
        return result;
    } catch (const std::exception& e) {
        qCDebug(lumivantDebug, "libraw----:%s", e.what());
        return {};
    }
}
