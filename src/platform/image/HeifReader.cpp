#include "HeifReader.h"

#include "DebugLog.h"

#include <libheif/heif.h>

#include <memory>
#include <vector>

namespace {

struct ContextDeleter {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageDeleter {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;

Context openContext(const uchar* data, qint64 size, ReadError* error) {
    if (!data || size <= 0) {
        *error = ReadError::EmptyFile;
        return {};
    }
    Context ctx(heif_context_alloc());
    const heif_error err =
        heif_context_read_from_memory_without_copy(ctx.get(), data, size_t(size), nullptr);
    if (err.code != heif_error_Ok) {
        qCDebug(lumivantDebug, "heif----:%s", err.message);
        *error = err.code == heif_error_Memory_allocation_error ? ReadError::OutOfMemory
                                                                : ReadError::CorruptStructure;
        return {};
    }
    return ctx;
}

Handle primaryHandle(heif_context* ctx, ReadError* error) {
    heif_image_handle* handle = nullptr;
    const heif_error err = heif_context_get_primary_image_handle(ctx, &handle);
    if (err.code != heif_error_Ok) {
        qCDebug(lumivantDebug, "heif----:%s", err.message);
        *error = ReadError::CorruptStructure;
        return {};
    }
    return Handle(handle);
}

} // namespace

HeifReader::Info HeifReader::read(const uchar* data, qint64 size) {
    Info info;
    Context ctx = openContext(data, size, &info.error);
    if (!ctx)
        return info;
    Handle handle = primaryHandle(ctx.get(), &info.error);
    if (!handle)
        return info;
    info.width = heif_image_handle_get_ispe_width(handle.get());
    info.height = heif_image_handle_get_ispe_height(handle.get());
    if (info.width <= 0 || info.height <= 0) {
        info.width = heif_image_handle_get_width(handle.get());
        info.height = heif_image_handle_get_height(handle.get());
    }
    info.bitDepth = heif_image_handle_get_luma_bits_per_pixel(handle.get());
    info.hasAlpha = heif_image_handle_has_alpha_channel(handle.get());

    heif_item_id primary = 0;
    heif_context_get_primary_image_ID(ctx.get(), &primary);
    const int count = heif_context_get_number_of_top_level_images(ctx.get());
    if (count > 0 && count < 100000) {
        std::vector<heif_item_id> ids(static_cast<size_t>(count));
        const int n = heif_context_get_list_of_top_level_image_IDs(ctx.get(), ids.data(), count);
        for (int i = 0; i < n; ++i)
            if (ids[size_t(i)] == primary)
                info.primaryIndex = i;
    }
    const heif_color_profile_type profile = heif_image_handle_get_color_profile_type(handle.get());
    if (profile == heif_color_profile_type_prof || profile == heif_color_profile_type_rICC) {
        const size_t bytes = heif_image_handle_get_raw_color_profile_size(handle.get());
        if (bytes > 0 && bytes < 16 * 1024 * 1024) {
            info.iccProfile.resize(qsizetype(bytes));
            if (heif_image_handle_get_raw_color_profile(handle.get(), info.iccProfile.data())
                    .code != heif_error_Ok)
                info.iccProfile.clear();
        }
    }
    const int blocks = heif_image_handle_get_number_of_metadata_blocks(handle.get(), nullptr);
    if (blocks > 0 && blocks < 64) {
        std::vector<heif_item_id> ids(static_cast<size_t>(blocks));
        const int n = heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), nullptr,
                                                                       ids.data(), blocks);
        for (int i = 0; i < n; ++i) {
            const heif_item_id id = ids[size_t(i)];
            const QByteArray type = heif_image_handle_get_metadata_type(handle.get(), id);
            const QByteArray content =
                heif_image_handle_get_metadata_content_type(handle.get(), id);
            const size_t bytes = heif_image_handle_get_metadata_size(handle.get(), id);
            if (bytes == 0 || bytes > 64 * 1024 * 1024)
                continue;
            QByteArray block(qsizetype(bytes), Qt::Uninitialized);
            if (heif_image_handle_get_metadata(handle.get(), id, block.data()).code !=
                heif_error_Ok)
                continue;
            if (type == "Exif" && info.exif.isEmpty() && block.size() > 4) {
                // Starts with the offset of the TIFF header, counted after these 4 bytes.
                const quint32 offset = (quint32(uchar(block[0])) << 24) |
                                       (quint32(uchar(block[1])) << 16) |
                                       (quint32(uchar(block[2])) << 8) | uchar(block[3]);
                if (offset < quint32(block.size() - 4))
                    info.exif = block.mid(4 + qsizetype(offset));
            } else if (type == "mime" && content == "application/rdf+xml" && info.xmp.isEmpty()) {
                info.xmp = block;
            }
        }
    }
    info.valid = info.width > 0 && info.height > 0;
    if (!info.valid)
        info.error = ReadError::InvalidImageSize;
    return info;
}

QImage HeifReader::decode(const uchar* data, qint64 size, bool applyTransform, qint64 maxPixels) {
    ReadError error = ReadError::None;
    Context ctx = openContext(data, size, &error);
    if (!ctx)
        return {};
    Handle handle = primaryHandle(ctx.get(), &error);
    if (!handle)
        return {};
    // A hostile header can claim any size; decoding is refused beyond the cap.
    const qint64 pixels = qint64(heif_image_handle_get_width(handle.get())) *
                          heif_image_handle_get_height(handle.get());
    if (pixels <= 0 || pixels > maxPixels)
        return {};
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options*)> options(
        heif_decoding_options_alloc(), heif_decoding_options_free);
    options->ignore_transformations = applyTransform ? 0 : 1;
    heif_image* raw = nullptr;
    const heif_error err = heif_decode_image(
        handle.get(), &raw, heif_colorspace_RGB,
        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    if (err.code != heif_error_Ok || !raw)
        return {};
    std::unique_ptr<heif_image, ImageDeleter> image(raw);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(raw, heif_channel_interleaved, &stride);
    const int w = heif_image_get_width(raw, heif_channel_interleaved);
    const int h = heif_image_get_height(raw, heif_channel_interleaved);
    if (!plane || w <= 0 || h <= 0)
        return {};
    const QImage view(plane, w, h, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    return view.copy(); // the plane dies with the heif image
}
