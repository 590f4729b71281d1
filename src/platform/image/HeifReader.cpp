/*
 * Reads the properties, metadata and pixels of a HEIF file's primary image through a libheif that
 * is loaded on first use. heif() hands out the table of functions, and the other calls go through
 * it. A context is opened either on bytes in memory or on a FileReader that fetches what libheif
 * asks for, then primaryHandle() gives the image that read(), decode() and colorProfile() query.
 * Contexts, handles and images are held by unique_ptr types that release them through the same
 * table. Whether the image is rotated or mirrored is found by a separate walk over the file's
 * boxes.
 */
#include "platform/image/HeifReader.h"

#include "format/ByteReader.h"
#include "format/DebugLog.h"

#include <libheif/heif.h>
#include <libheif/heif_version.h>

#include <dlfcn.h>

#include <memory>
#include <vector>

namespace {

// libheif registers all its decoders as soon as it is loaded (libde265 builds its tables
// then), which costs a short run of the command line more than reading a hundred JPEGs.
// It is loaded the first time a HEIF file is read instead.
static_assert(LIBHEIF_NUMERIC_VERSION >> 24 == 1, "the library name below is libheif 1's");
constexpr char kLibrary[] = "libheif.so.1";

// The one list of libheif functions used here. It is expanded twice, once to declare the pointers
// and once to look them up, so a function that is newly called needs a single new line here.
#define LUMIVANT_HEIF_FUNCTIONS(X)                                                                 \
    X(heif_context_alloc)                                                                          \
    X(heif_context_free)                                                                           \
    X(heif_context_get_list_of_top_level_image_IDs)                                                \
    X(heif_context_get_number_of_top_level_images)                                                 \
    X(heif_context_get_primary_image_ID)                                                           \
    X(heif_context_get_primary_image_handle)                                                       \
    X(heif_context_read_from_memory_without_copy)                                                  \
    X(heif_context_read_from_reader)                                                               \
    X(heif_decode_image)                                                                           \
    X(heif_decoding_options_alloc)                                                                 \
    X(heif_decoding_options_free)                                                                  \
    X(heif_image_get_height)                                                                       \
    X(heif_image_get_plane_readonly)                                                               \
    X(heif_image_get_width)                                                                        \
    X(heif_image_handle_get_color_profile_type)                                                    \
    X(heif_image_handle_get_height)                                                                \
    X(heif_image_handle_get_list_of_metadata_block_IDs)                                            \
    X(heif_image_handle_get_ispe_height)                                                           \
    X(heif_image_handle_get_ispe_width)                                                            \
    X(heif_image_handle_get_luma_bits_per_pixel)                                                   \
    X(heif_image_handle_get_metadata)                                                              \
    X(heif_image_handle_get_metadata_content_type)                                                 \
    X(heif_image_handle_get_metadata_size)                                                         \
    X(heif_image_handle_get_metadata_type)                                                         \
    X(heif_image_handle_get_number_of_metadata_blocks)                                             \
    X(heif_image_handle_get_raw_color_profile)                                                     \
    X(heif_image_handle_get_raw_color_profile_size)                                                \
    X(heif_image_handle_get_width)                                                                 \
    X(heif_image_handle_has_alpha_channel)                                                         \
    X(heif_image_handle_release)                                                                   \
    X(heif_image_release)

struct Api {
// decltype takes the exact signature from the header without referring to the function itself, so
// the program does not need to be linked against libheif for it.
#define LUMIVANT_HEIF_MEMBER(name) decltype(&::name) name = nullptr;
    LUMIVANT_HEIF_FUNCTIONS(LUMIVANT_HEIF_MEMBER)
#undef LUMIVANT_HEIF_MEMBER
    bool complete = false;
};

// The library's functions, or null when it cannot be loaded. Thread-safe.
const Api* heif() {
    // A static local is initialised once even when several threads arrive together. A failed load
    // is remembered as well and not tried again. The library is never closed, so the pointers stay
    // valid until the process ends.
    static const Api api = [] {
        Api loaded;
        void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            qCWarning(lumivantDebug, "heif----:%s", dlerror());
            return loaded;
        }
        bool complete = true;
// Looks each function up by its own name. One missing symbol clears `complete`, and heif() then
// returns null for the whole table, so callers need to test only heif() and not each pointer.
#define LUMIVANT_HEIF_RESOLVE(name)                                                                \
    loaded.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                      \
    complete = complete && loaded.name;
        LUMIVANT_HEIF_FUNCTIONS(LUMIVANT_HEIF_RESOLVE)
#undef LUMIVANT_HEIF_RESOLVE
        loaded.complete = complete;
        if (!complete)
            qCWarning(lumivantDebug, "heif----:%s lacks functions this program uses", kLibrary);
        return loaded;
    }();
    return api.complete ? &api : nullptr;
}

struct ContextDeleter {
    // unique_ptr does not call its deleter for null, and a pointer that is not null came from the
    // loaded library, so heif() cannot be null here.
    void operator()(heif_context* c) const { heif()->heif_context_free(c); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* h) const { heif()->heif_image_handle_release(h); }
};
struct ImageDeleter {
    void operator()(heif_image* i) const { heif()->heif_image_release(i); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;

// Turns the outcome of a read call into either the context or an error code. The context is taken
// by value: on failure it is freed on return, after the message has been logged, and the caller
// gets an empty one.
Context contextOf(Context ctx, heif_error err, ReadError* error) {
    if (err.code != heif_error_Ok) {
        qCDebug(lumivantDebug, "heif----:%s", err.message);
        *error = err.code == heif_error_Memory_allocation_error ? ReadError::OutOfMemory
                                                                : ReadError::CorruptStructure;
        return {};
    }
    return ctx;
}

Context openContext(const uchar* data, qint64 size, ReadError* error) {
    if (!data || size <= 0) {
        *error = ReadError::EmptyFile;
        return {};
    }
    if (!heif()) {
        *error = ReadError::CannotDecode;
        return {};
    }
    Context ctx(heif()->heif_context_alloc());
    // libheif works on the caller's bytes without copying them, so `data` must stay alive and in
    // place as long as the context does.
    const heif_error err =
        heif()->heif_context_read_from_memory_without_copy(ctx.get(), data, size_t(size), nullptr);
    return contextOf(std::move(ctx), err, error);
}

// libheif reading the file itself, through bounded reads at the places it asks for: a large
// file is never held whole (a sparse one can claim gigabytes it does not have).
struct FileReader {
    // Only readAt() and fileSize() of the file are used, so its window is left as it was. The file
    // has to be open already.
    const FileBytes& file;
    qint64 position = 0;

    static FileReader& of(void* userdata) { return *static_cast<FileReader*>(userdata); }
    static int64_t getPosition(void* userdata) { return of(userdata).position; }
    static int read(void* data, size_t size, void* userdata) {
        FileReader& reader = of(userdata);
        // A request that reaches past the end fails as a whole and leaves the position where it
        // was. With 10 bytes left, a read of 12 returns -1 instead of 10 bytes.
        if (qint64(size) > reader.file.fileSize() - reader.position ||
            !reader.file.readAt(reader.position, data, qint64(size)))
            return -1;
        reader.position += qint64(size);
        return 0;
    }
    static int seek(int64_t position, void* userdata) {
        FileReader& reader = of(userdata);
        // The end itself is a valid position, so the position stays within 0 and the file size.
        if (position < 0 || position > reader.file.fileSize())
            return -1;
        reader.position = position;
        return 0;
    }
    static heif_reader_grow_status waitForFileSize(int64_t target, void* userdata) {
        // The file is taken as complete, so there is nothing to wait for: of 1000 bytes, a target
        // of 1000 is reached and 1001 lies beyond the end.
        return target > of(userdata).file.fileSize() ? heif_reader_grow_status_size_beyond_eof
                                                     : heif_reader_grow_status_size_reached;
    }
    // The leading 1 is the version of the reader interface, which consists of these four
    // callbacks. The table is static because libheif gets its address.
    static constexpr heif_reader kApi = {1, getPosition, read, seek, waitForFileSize};
};

// `reader` must outlive the context.
Context openContext(FileReader& reader, ReadError* error) {
    if (!heif()) {
        *error = ReadError::CannotDecode;
        return {};
    }
    Context ctx(heif()->heif_context_alloc());
    const heif_error err =
        heif()->heif_context_read_from_reader(ctx.get(), &FileReader::kApi, &reader, nullptr);
    return contextOf(std::move(ctx), err, error);
}

// The caller owns the handle returned. An empty one means failure, with `error` set to
// CorruptStructure.
Handle primaryHandle(heif_context* ctx, ReadError* error) {
    heif_image_handle* handle = nullptr;
    const heif_error err = heif()->heif_context_get_primary_image_handle(ctx, &handle);
    if (err.code != heif_error_Ok) {
        qCDebug(lumivantDebug, "heif----:%s", err.message);
        *error = ReadError::CorruptStructure;
        return {};
    }
    return Handle(handle);
}

// The boxes directly inside `bytes`: type and payload, for each. Stops at a box that does not
// fit.
template <typename Visit> void forEachBox(const ByteReader& bytes, Visit visit) {
    qint64 at = 0;
    while (bytes.has(at, 8)) {
        // A box starts with a 32-bit size, which includes the header, and a 4-byte type. Size 1
        // means that a 64-bit size follows the type, making the header 16 bytes; size 0 means that
        // the box runs to the end. A size of 24 thus leaves 16 bytes of payload.
        quint64 size = bytes.be32(at);
        qint64 header = 8;
        if (size == 1 && bytes.has(at, 16)) {
            size = bytes.be64(at + 8);
            header = 16;
        } else if (size == 0) {
            size = quint64(bytes.size() - at);
        }
        // The lower bound also guarantees progress: each step moves at least 8 bytes, so a damaged
        // size cannot keep the loop in place. A size of 1 without room for the 64-bit field ends
        // here too.
        if (size < quint64(header) || size > quint64(bytes.size() - at))
            return;
        const QByteArrayView type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        // The visitor returns false to end the walk over this level; an enclosing walk goes on.
        if (!visit(type, bytes.sub(at + header, qint64(size) - header)))
            return;
        at += qint64(size);
    }
}

// Whether the primary item is associated with an irot or imir property (meta: pitm, and
// iprp's ipco and ipma).
bool primaryHasTransform(const uchar* data, qint64 size) {
    bool found = false;
    forEachBox(ByteReader(data, size), [&](QByteArrayView type, const ByteReader& meta) {
        // meta begins with 4 bytes of version and flags, which is why its child boxes are read
        // from offset 4.
        if (type != "meta" || meta.size() < 4)
            return true;
        quint32 primary = 0;
        QList<QByteArrayView> properties; // ipco's boxes, by their 1-based index - 1
        QList<quint32> associated;
        forEachBox(meta.from(4), [&](QByteArrayView t, const ByteReader& box) {
            // Version 0 stores the item ID in 16 bits, later versions in 32. A box too short for
            // its version leaves 0, which is treated as unknown below.
            if (t == "pitm" && box.size() >= 6)
                primary = box.u8(0) == 0 ? box.be16(4) : (box.size() >= 8 ? box.be32(4) : 0);
            if (t != "iprp")
                return true;
            forEachBox(box, [&](QByteArrayView u, const ByteReader& c) {
                if (u == "ipco") {
                    forEachBox(c, [&](QByteArrayView property, const ByteReader&) {
                        properties.append(property);
                        // Bounds the list for a file with masses of tiny boxes. An association
                        // with a property beyond the limit fails the range check below.
                        return properties.size() < 4096;
                    });
                } else if (u == "ipma" && c.size() >= 8) {
                    const int version = c.u8(0);
                    const bool wide = c.u8(3) & 1;
                    const quint32 entries = c.be32(4);
                    qint64 q = 8;
                    // The entry count comes from the file and may be far too large; the checks
                    // against the box size end the loop where the data ends.
                    for (quint32 i = 0; i < entries; ++i) {
                        const int idSize = version < 1 ? 2 : 4;
                        // Covers the item ID and the count byte after it.
                        if (!c.has(q, idSize + 1))
                            break;
                        const quint32 item = idSize == 2 ? c.be16(q) : c.be32(q);
                        q += idSize;
                        const int count = c.u8(q++);
                        const int entrySize = wide ? 2 : 1;
                        if (!c.has(q, qint64(count) * entrySize))
                            break;
                        for (int k = 0; k < count; ++k, q += entrySize) {
                            // The top bit of an association marks the property as essential and is
                            // masked off. In the narrow form 0x83 means property 3, which is
                            // properties.at(2).
                            const quint32 index = wide ? c.be16(q) & 0x7FFF : c.u8(q) & 0x7F;
                            // With no primary item known at this point, the associations of all
                            // items are counted.
                            if (item == primary || primary == 0)
                                associated.append(index);
                        }
                        // Only the primary item matters; ipma lists it once.
                    }
                }
                return true;
            });
            return true;
        });
        // Looked up only after the whole meta box has been walked, so the result does not depend
        // on whether ipco or ipma comes first. Index 0 stands for no property and is left out.
        for (const quint32 index : std::as_const(associated)) {
            if (index >= 1 && index <= quint32(properties.size()) &&
                (properties.at(index - 1) == "irot" || properties.at(index - 1) == "imir"))
                found = true;
        }
        return false; // one meta box at the top level
    });
    return found;
}

// The ICC profile of an image, or empty.
QByteArray rawProfile(heif_image_handle* handle) {
    const heif_color_profile_type profile =
        heif()->heif_image_handle_get_color_profile_type(handle);
    // Only these two types carry ICC data. A colour description of another kind, such as nclx,
    // gives an empty result.
    if (profile != heif_color_profile_type_prof && profile != heif_color_profile_type_rICC)
        return {};
    const size_t bytes = heif()->heif_image_handle_get_raw_color_profile_size(handle);
    // The size is checked before the buffer is allocated, so a damaged file cannot demand more
    // than 16 MB here.
    if (bytes == 0 || bytes >= 16 * 1024 * 1024)
        return {};
    QByteArray icc(qsizetype(bytes), Qt::Uninitialized);
    if (heif()->heif_image_handle_get_raw_color_profile(handle, icc.data()).code != heif_error_Ok)
        return {};
    return icc;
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
    // The ispe size is the stored one, before rotation or mirroring. The size libheif reports for
    // the handle serves only when ispe gives nothing usable.
    info.width = heif()->heif_image_handle_get_ispe_width(handle.get());
    info.height = heif()->heif_image_handle_get_ispe_height(handle.get());
    if (info.width <= 0 || info.height <= 0) {
        info.width = heif()->heif_image_handle_get_width(handle.get());
        info.height = heif()->heif_image_handle_get_height(handle.get());
    }
    info.bitDepth = heif()->heif_image_handle_get_luma_bits_per_pixel(handle.get());
    info.hasAlpha = heif()->heif_image_handle_has_alpha_channel(handle.get());

    heif_item_id primary = 0;
    heif()->heif_context_get_primary_image_ID(ctx.get(), &primary);
    const int count = heif()->heif_context_get_number_of_top_level_images(ctx.get());
    // primaryIndex is the position of the primary item among the top-level images. It keeps its
    // default when the count is out of range or the ID is not in the list.
    if (count > 0 && count < 100000) {
        std::vector<heif_item_id> ids(static_cast<size_t>(count));
        const int n =
            heif()->heif_context_get_list_of_top_level_image_IDs(ctx.get(), ids.data(), count);
        // Goes by the number of IDs actually written, which need not be the count asked for.
        for (int i = 0; i < n; ++i)
            if (ids[size_t(i)] == primary)
                info.primaryIndex = i;
    }
    info.iccProfile = rawProfile(handle.get());
    const int blocks =
        heif()->heif_image_handle_get_number_of_metadata_blocks(handle.get(), nullptr);
    // The null filter asks for blocks of every type; they are told apart below. With 64 blocks or
    // more, none is read.
    if (blocks > 0 && blocks < 64) {
        std::vector<heif_item_id> ids(static_cast<size_t>(blocks));
        const int n = heif()->heif_image_handle_get_list_of_metadata_block_IDs(
            handle.get(), nullptr, ids.data(), blocks);
        for (int i = 0; i < n; ++i) {
            const heif_item_id id = ids[size_t(i)];
            const QByteArray type = heif()->heif_image_handle_get_metadata_type(handle.get(), id);
            const QByteArray content =
                heif()->heif_image_handle_get_metadata_content_type(handle.get(), id);
            const size_t bytes = heif()->heif_image_handle_get_metadata_size(handle.get(), id);
            // An empty or oversized block is skipped by itself, and the remaining ones are still
            // looked at.
            if (bytes == 0 || bytes > 64 * 1024 * 1024)
                continue;
            QByteArray block(qsizetype(bytes), Qt::Uninitialized);
            if (heif()->heif_image_handle_get_metadata(handle.get(), id, block.data()).code !=
                heif_error_Ok)
                continue;
            // The first usable block wins. One with a bad offset leaves `exif` empty, so that a
            // later block can still fill it.
            if (type == "Exif" && info.exif.isEmpty() && block.size() > 4) {
                // Starts with the offset of the TIFF header, counted after these 4 bytes.
                const quint32 offset = ByteReader(block).be32(0);
                // An offset of 6 skips 4 + 6 = 10 bytes, an offset of 0 only the 4 bytes of the
                // field. The test makes sure that at least one byte remains.
                if (offset < quint32(block.size() - 4))
                    info.exif = block.mid(4 + qsizetype(offset));
            } else if (type == "mime" && content == "application/rdf+xml" && info.xmp.isEmpty()) {
                info.xmp = block;
            }
        }
    }
    // Looks at the bytes directly, since the answer comes from the property boxes and not from the
    // handle. Only boxes that lie completely within `data` are followed.
    info.hasTransform = primaryHasTransform(data, size);
    info.valid = info.width > 0 && info.height > 0;
    if (!info.valid)
        info.error = ReadError::InvalidImageSize;
    return info;
}

namespace {

// Shared by both decode() overloads. It takes over the context, which may be empty after a failed
// open; a null image is the one sign of failure.
QImage decodePrimary(Context ctx, bool applyTransform, qint64 maxPixels) {
    ReadError error = ReadError::None;
    if (!ctx)
        return {};
    Handle handle = primaryHandle(ctx.get(), &error);
    if (!handle)
        return {};
    // A hostile header can claim any size; decoding is refused beyond the cap.
    const qint64 pixels = qint64(heif()->heif_image_handle_get_width(handle.get())) *
                          heif()->heif_image_handle_get_height(handle.get());
    if (pixels <= 0 || pixels > maxPixels)
        return {};
    const bool alpha = heif()->heif_image_handle_has_alpha_channel(handle.get());
    std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options*)> options(
        heif()->heif_decoding_options_alloc(), heif()->heif_decoding_options_free);
    // libheif applies rotation and mirroring unless told to ignore them, hence the reversed flag.
    options->ignore_transformations = applyTransform ? 0 : 1;
    heif_image* raw = nullptr;
    const heif_error err = heif()->heif_decode_image(
        handle.get(), &raw, heif_colorspace_RGB,
        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    if (err.code != heif_error_Ok || !raw)
        return {};
    // Owns the decoded image from here on, so the early returns below release it.
    std::unique_ptr<heif_image, ImageDeleter> image(raw);
    int stride = 0;
    const uint8_t* plane =
        heif()->heif_image_get_plane_readonly(raw, heif_channel_interleaved, &stride);
    const int w = heif()->heif_image_get_width(raw, heif_channel_interleaved);
    const int h = heif()->heif_image_get_height(raw, heif_channel_interleaved);
    if (!plane || w <= 0 || h <= 0)
        return {};
    // Wraps libheif's plane without copying. The format has to match the chroma requested above, 4
    // bytes per pixel with alpha and 3 without, and the stride is passed because rows may be
    // padded.
    const QImage view(plane, w, h, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    return view.copy(); // the plane dies with the heif image
}

} // namespace

QImage HeifReader::decode(const uchar* data, qint64 size, bool applyTransform, qint64 maxPixels) {
    // The reason for a failure is dropped; callers see only a null image.
    ReadError error = ReadError::None;
    return decodePrimary(openContext(data, size, &error), applyTransform, maxPixels);
}

QImage HeifReader::decode(const FileBytes& file, bool applyTransform, qint64 maxPixels) {
    ReadError error = ReadError::None;
    // A local of this function, so it outlives the context that decodePrimary() takes over and
    // releases.
    FileReader reader{file};
    return decodePrimary(openContext(reader, &error), applyTransform, maxPixels);
}

QByteArray HeifReader::colorProfile(const FileBytes& file) {
    ReadError error = ReadError::None;
    FileReader reader{file};
    // Declared after `reader`, so it is destroyed before it. No pixels are decoded for the
    // profile.
    const Context ctx = openContext(reader, &error);
    if (!ctx)
        return {};
    const Handle handle = primaryHandle(ctx.get(), &error);
    return handle ? rawProfile(handle.get()) : QByteArray();
}
