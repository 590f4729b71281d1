#include "platform/image/JpegReduced.h"

#include <QIODevice>
#include <QSysInfo>

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared before it

#include <jerror.h>
#include <jpeglib.h>

namespace {

constexpr qint64 kReadSize = 64 * 1024;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings (corrupt data, a premature end) are what libjpeg decodes past.
void ignoreMessage(j_common_ptr, int) {}

// A source that reads a QIODevice in large pieces; at its end it gives an end-of-image
// marker, as libjpeg's own sources do, so that a file cut short decodes as far as it goes.
struct DeviceSource {
    jpeg_source_mgr pub;
    QIODevice* device;
    JOCTET* buffer;
};

void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info) {
    auto* source = reinterpret_cast<DeviceSource*>(info->src);
    qint64 got = source->device->read(reinterpret_cast<char*>(source->buffer), kReadSize);
    if (got <= 0) {
        static const JOCTET end[2] = {0xFF, JPEG_EOI};
        source->pub.next_input_byte = end;
        source->pub.bytes_in_buffer = 2;
        WARNMS(info, JWRN_JPEG_EOF);
        return TRUE;
    }
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = size_t(got);
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count) {
    auto* source = reinterpret_cast<DeviceSource*>(info->src);
    while (count > 0) {
        if (source->pub.bytes_in_buffer == 0)
            fillInput(info);
        const size_t step = std::min<size_t>(size_t(count), source->pub.bytes_in_buffer);
        source->pub.next_input_byte += step;
        source->pub.bytes_in_buffer -= step;
        count -= long(step);
    }
}

void termSource(j_decompress_ptr) {}

// The smallest scale n/8 whose longer side reaches `minSide` (the whole picture when none
// below 8/8 does).
int scaleFor(const jpeg_decompress_struct& info, int minSide) {
    const long side = long(std::max(info.image_width, info.image_height));
    for (int n = 1; n < 8; ++n)
        if ((side * n + 7) / 8 >= minSide)
            return n;
    return 8;
}

// Runs the decoder over the source set on `info`; `image` receives the picture. Kept free of
// anything with a destructor: the error handler jumps back into it.
bool run(jpeg_decompress_struct& info, ErrorManager& errors, int minSide, QImage& image) {
    if (setjmp(errors.jump))
        return false;
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        return false;
    info.scale_num = unsigned(scaleFor(info, minSide));
    info.scale_denom = 8;
    info.out_color_space =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    // The picture belongs to the caller, so that no object with a destructor lives in this
    // frame when a libjpeg call below jumps back to the setjmp above.
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull())
        return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Decodes from `device` when it is given, else from the `size` bytes at `data`.
QImage decodeWith(jpeg_source_mgr* device, const uchar* data, qint64 size, int minSide) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = fail;
    errors.pub.emit_message = ignoreMessage;
    jpeg_create_decompress(&info);
    if (device)
        info.src = device;
    else
        jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    QImage image;
    const bool decoded = run(info, errors, minSide, image);
    jpeg_destroy_decompress(&info);
    return decoded ? image : QImage();
}

} // namespace

QImage JpegReduced::decode(const uchar* data, qint64 size, int minSide) {
    if (!data || size <= 0)
        return {};
    return decodeWith(nullptr, data, size, minSide);
}

QImage JpegReduced::decode(QIODevice& device, int minSide) {
    QByteArray buffer(kReadSize, Qt::Uninitialized);
    DeviceSource source{};
    source.device = &device;
    source.buffer = reinterpret_cast<JOCTET*>(buffer.data());
    source.pub.init_source = initSource;
    source.pub.fill_input_buffer = fillInput;
    source.pub.skip_input_data = skipInput;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = termSource;
    return decodeWith(&source.pub, nullptr, 0, minSide);
}
