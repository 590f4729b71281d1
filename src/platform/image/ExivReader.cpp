#include "platform/image/ExivReader.h"

#include "format/ByteReader.h"
#include "format/DebugLog.h"
#include "metadata/PropertyGroups.h"
#include "platform/image/ExivCompat.h"
#include "platform/image/ExivIptcReader.h"
#include "platform/image/ExivKeyMap.h"
#include "platform/image/ExivValue.h"
#include "platform/image/ExivXmpReader.h"
#include "platform/image/HiddenFields.h"
#include "platform/image/XmpPacketLimit.h"

#include <exiv2/bmffimage.hpp>
#include <exiv2/webpimage.hpp>

#include "format/ReadableValue.h"

#include <QLoggingCategory>

#include <clocale>
#include <locale.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <vector>

// Exiv2's own warnings about the files it reads. Off by default (a damaged file would
// otherwise fill the terminal); QT_LOGGING_RULES="lumivant.exiv2=true" shows them.
Q_LOGGING_CATEGORY(lumivantExiv2, "lumivant.exiv2", QtCriticalMsg)

namespace {

using Target = ExivKeyMap::Target;
using TargetMap = ExivKeyMap::TargetMap;

const QString kExif = PropertyGroups::kExif;
const QString kTiff = PropertyGroups::kTiff;
const QString kGps = PropertyGroups::kGps;
const QString kDng = PropertyGroups::kDng;

// The group maps of one read, found without hashing a group name for every field. A map's
// address stays valid while no group is added: the hash moves its entries only when an
// entry is added (or removed, which never happens here).
class GroupMaps {
public:
    explicit GroupMaps(QHash<QString, QVariantMap>& groups) : m_groups(groups) {}

    QVariantMap& operator[](const QString& name) {
        if (m_groups.size() != m_size)
            m_found.clear();
        for (const auto& [found, map] : m_found)
            if (found == name)
                return *map;
        QVariantMap& map = m_groups[name];
        if (m_groups.size() != m_size) {
            m_found.clear();
            m_size = m_groups.size();
        }
        m_found.emplace_back(name, &map);
        return map;
    }

private:
    QHash<QString, QVariantMap>& m_groups;
    qsizetype m_size = -1;
    std::vector<std::pair<QString, QVariantMap*>> m_found;
};

using Printed = QList<std::tuple<QString, QString, QString>>;

// Exiv2 translates its readable forms into the language of the thread's locale; they are
// kept in English (the page translates them into the program's language). One C locale for
// the whole run, set on the reading thread only while it reads.
class EnglishMessages {
public:
    EnglishMessages() : m_previous(uselocale(cLocale())) {}
    ~EnglishMessages() { uselocale(m_previous); }
    EnglishMessages(const EnglishMessages&) = delete;
    EnglishMessages& operator=(const EnglishMessages&) = delete;

private:
    static locale_t cLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return c ? c : LC_GLOBAL_LOCALE;
    }
    locale_t m_previous;
};

// Keeps Exiv2's readable form of a field put under a target, when the page shows one for it.
void keepPrinted(Printed* printed, const Target& target, const Exiv2::Exifdatum& datum) {
    if (!printed || !ReadableValue::wantsPrinted(target.group, target.key))
        return;
    try {
        const std::string text = datum.print();
        if (!text.empty() && text.size() < 256)
            printed->append({target.group, target.key, QString::fromStdString(text).trimmed()});
    } catch (const std::exception& e) {
        qCDebug(lumivantExiv2, "print %s: %s", datum.key().c_str(), e.what());
    }
}

void put(GroupMaps& groups, const Target& target, const QVariant& value, bool replace = true,
         Printed* printed = nullptr, const Exiv2::Exifdatum* datum = nullptr) {
    if (!value.isValid() || target.group.isEmpty())
        return;
    QVariantMap& group = groups[target.group];
    if (replace || !group.contains(target.key)) {
        group.insert(target.key, value);
        if (datum)
            keepPrinted(printed, target, *datum);
    }
}

// Where a field without a target of its own goes, by its key ("Exif.Photo.FNumber"); the
// same key always goes the same way.
struct Placement {
    enum class Kind { None, Photo, Gps, Image };
    Kind kind = Kind::None;
    QString name;            // the property key
    bool structure = false;  // Image: a field of the primary image's structure
    bool tiff = false;       // Image: belongs to "{TIFF}"
    bool exifInIfd0 = false; // Image: belongs to "{Exif}"
};

Placement placementOf(const Exiv2::Exifdatum& datum) {
    Placement placement;
    const std::string group = datum.groupName();
    const std::string tag = datum.tagName();
    if (tag.rfind("0x", 0) == 0)
        return placement; // unknown to Exiv2: no published key text
    const QString name = QString::fromLatin1(tag.data(), qsizetype(tag.size()));
    if (group == "Photo") {
        placement.kind = Placement::Kind::Photo;
        placement.name = name;
    } else if (group == "GPSInfo") {
        placement.kind = Placement::Kind::Gps;
        placement.name = name.startsWith(QLatin1String("GPS")) ? name.mid(3) : name;
    } else if (group == "Image") {
        placement.kind = Placement::Kind::Image;
        placement.name = name;
        placement.structure = ExivKeyMap::structureKeys().contains(name);
        placement.tiff = ExivKeyMap::tiffKeys().contains(name);
        placement.exifInIfd0 = ExivKeyMap::exifInIfd0Keys().contains(name);
    }
    return placement;
}

// Asking Exiv2 for a field's group and tag names and looking them up costs more than the
// rest of its reading: each thread keeps the placements of the keys it has met (a file can
// invent keys, hence the bound).
const Placement& knownPlacement(const Exiv2::Exifdatum& datum, const std::string& key) {
    constexpr size_t kKnownKeys = 4096;
    thread_local std::unordered_map<std::string, Placement> known;
    thread_local Placement unkept;
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    if (known.size() >= kKnownKeys) {
        unkept = placementOf(datum);
        return unkept;
    }
    return known.emplace(key, placementOf(datum)).first->second;
}

void readExif(const Exiv2::ExifData& exif, bool isCrw, QHash<QString, QVariantMap>& groupMaps,
              QVariantMap& structure, Printed* printed = nullptr) {
    const EnglishMessages english;
    GroupMaps groups(groupMaps);
    const TargetMap& special = ExivKeyMap::specialTargets();
    const TargetMap& ciff = ExivKeyMap::ciffTargets();
    for (const Exiv2::Exifdatum& datum : exif) {
        const std::string key = datum.key();
        if (isCrw) {
            if (auto it = ciff.find(key); it != ciff.end())
                for (const Target& target : it->second)
                    put(groups, target, ExivValue::convert(datum.value(), target.flags), true,
                        printed, &datum);
        }
        if (auto it = special.find(key); it != special.end()) {
            for (const Target& target : it->second)
                put(groups, target, ExivValue::convert(datum.value(), target.flags), true, printed,
                    &datum);
            continue;
        }
        const Placement& placement = knownPlacement(datum, key);
        const QString& name = placement.name;
        switch (placement.kind) {
        case Placement::Kind::None:
            break;
        case Placement::Kind::Photo:
            put(groups, {kExif, name}, ExivValue::convert(datum.value(), ExivKeyMap::Plain), true,
                printed, &datum);
            break;
        case Placement::Kind::Gps:
            put(groups, {kGps, name}, ExivValue::convert(datum.value(), ExivKeyMap::Plain), true,
                printed, &datum);
            break;
        case Placement::Kind::Image:
            if (placement.structure)
                structure.insert(name, ExivValue::convert(datum.value(), ExivKeyMap::Plain));
            if (placement.tiff)
                put(groups, {kTiff, name}, ExivValue::convert(datum.value(), ExivKeyMap::Plain),
                    true, printed, &datum);
            else if (placement.exifInIfd0)
                put(groups, {kExif, name},
                    ExivValue::convert(datum.value(), name == QLatin1String("ISOSpeedRatings")
                                                          ? ExivKeyMap::AlwaysList
                                                          : ExivKeyMap::Plain),
                    false, printed, &datum);
            break;
        }
    }
}

template <typename Type> ExivReader::Container containerOf(Type type) {
    switch (type) {
    case Exiv2::ImageType::jpeg:
        return ExivReader::Container::Jpeg;
    case Exiv2::ImageType::png:
        return ExivReader::Container::Png;
    case Exiv2::ImageType::gif:
        return ExivReader::Container::Gif;
    case Exiv2::ImageType::tiff:
        return ExivReader::Container::Tiff;
    case Exiv2::ImageType::crw:
        return ExivReader::Container::Crw;
    case Exiv2::ImageType::cr2:
    case Exiv2::ImageType::orf:
    case Exiv2::ImageType::rw2:
    case Exiv2::ImageType::raf:
    case Exiv2::ImageType::mrw:
        return ExivReader::Container::Raw;
    case Exiv2::ImageType::webp:
        return ExivReader::Container::WebP;
    case Exiv2::ImageType::bmff:
        return ExivReader::Container::Bmff;
    case Exiv2::ImageType::none:
        return ExivReader::Container::Unknown;
    default:
        return ExivReader::Container::Other;
    }
}

std::mutex& xmpMutex() {
    static std::mutex m;
    return m;
}

void xmpLock(void*, bool lock) {
    if (lock)
        xmpMutex().lock();
    else
        xmpMutex().unlock();
}

// The XMP toolkit adds every namespace it has not seen to tables of its own while it parses
// a packet, without a lock: a packet parsed on another thread at that moment loses
// properties. Reading metadata decodes the XMP packet, so files that may hold one are read
// one at a time.
std::mutex& decodeMutex() {
    static std::mutex m;
    return m;
}

// False only for a JPEG file whose segments before the image data hold no XMP packet (the
// common camera file), which is then read without the lock; anything unusual counts as XMP.
bool mayHoldXmp(const uchar* data, qint64 size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return true;
    static const QByteArray signatures[] = {
        QByteArrayLiteral("http://ns.adobe.com/xap/1.0/"),
        QByteArrayLiteral("http://ns.adobe.com/xmp/extension/")};
    qint64 at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return true;
        const uchar marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // image data or the end: no packet before it
            return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        const qint64 length = ByteReader(data, size).be16(at + 2);
        if (length < 2)
            return true;
        if (marker == 0xE1) {
            const QByteArray payload =
                QByteArray::fromRawData(reinterpret_cast<const char*>(data + at + 4),
                                        qsizetype(std::min(length - 2, size - at - 4)));
            for (const QByteArray& signature : signatures)
                if (payload.startsWith(signature))
                    return true;
        }
        at += 2 + length;
    }
    return true;
}

// Reads the metadata of an opened image, holding the XMP lock when the file may carry XMP.
void readMetadata(Exiv2::Image& image, const uchar* data, qint64 size) {
    std::unique_lock lock(decodeMutex(), std::defer_lock);
    if (mayHoldXmp(data, size))
        lock.lock();
    image.readMetadata();
}

// Exiv2's image over the bytes, its format recognised but nothing read yet; exceptions
// propagate to the caller.
ExivCompat::ImagePtr openImage(const uchar* data, qint64 size) {
    if (!data || size <= 0 || size > std::numeric_limits<long>::max())
        return ExivCompat::ImagePtr();
    return Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(data), long(size));
}

// Runs one part of the reading; a failure is logged and leaves the other parts as they are.
// `outOfMemory`: set when the part needed more memory than it may have.
template <typename Part> bool readPart(const char* name, Part part, bool* outOfMemory = nullptr) {
    try {
        part();
        return true;
    } catch (const std::bad_alloc&) {
        qCDebug(lumivantDebug, "%s----:out of memory", name);
        if (outOfMemory)
            *outOfMemory = true;
    } catch (const std::exception& e) {
        qCDebug(lumivantDebug, "%s----:%s", name, e.what());
    } catch (...) {
        qCDebug(lumivantDebug, "%s----:unknown exception", name);
    }
    return false;
}

void forwardLog(int level, const char* message) {
    QString text = QString::fromLocal8Bit(message).trimmed();
    if (level >= Exiv2::LogMsg::error)
        qCWarning(lumivantExiv2).noquote() << text;
    else if (level >= Exiv2::LogMsg::warn)
        qCInfo(lumivantExiv2).noquote() << text;
    else
        qCDebug(lumivantExiv2).noquote() << text;
}

// Whether an Exif field points at an embedded picture: a thumbnail, a maker's preview or a
// sub-image. Cheaper than asking Exiv2's preview manager for every file; it is asked only
// for the files where this finds one.
bool locatesPicture(const Exiv2::Exifdatum& datum, const std::string& tag) {
    return tag.find("Thumbnail") != std::string::npos || tag.find("Preview") != std::string::npos ||
           tag == "JPEGInterchangeFormat" ||
           (tag == "StripOffsets" && datum.groupName() != "Image");
}

// An XMP packet within the size limit, parsed under the XMP lock; false when it is not.
bool decodeXmp(const QByteArray& packet, Exiv2::XmpData& xmp) {
    if (packet.isEmpty() || !XmpPacketLimit::fromSettings().allows(packet))
        return false;
    const std::lock_guard lock(decodeMutex());
    return Exiv2::XmpParser::decode(xmp, packet.toStdString()) == 0;
}

// Every XMP property as a text field, under its Exiv2 key.
void addXmpFields(const Exiv2::XmpData& xmp, QList<std::pair<QString, QString>>& fields,
                  bool* pictures) {
    for (const Exiv2::Xmpdatum& datum : xmp) {
        if (datum.key().rfind("Xmp.xmp.Thumbnails", 0) == 0)
            *pictures = true;
        const QVariant value = ExivValue::xmp(datum.value());
        if (value.isValid())
            fields.append(
                {QString::fromStdString(datum.key()), value.typeId() == QMetaType::QVariantList
                                                          ? value.toStringList().join(u", ")
                                                          : value.toString()});
    }
}

// The text fields a privacy check asks for beyond the groups, and whether the file embeds
// pictures (see ExivReader::Result).
QList<std::pair<QString, QString>> privacyFields(Exiv2::Image& image, const uchar* data,
                                                 qint64 size, bool* pictures) {
    QList<std::pair<QString, QString>> fields;
    const auto text = [](const std::string& key) {
        return QString::fromUtf8(key.data(), qsizetype(key.size()));
    };
    for (const Exiv2::Exifdatum& datum : image.exifData()) {
        const std::string tag = datum.tagName();
        if (!*pictures && locatesPicture(datum, tag))
            *pictures = true;
        const bool xp = tag.rfind("XP", 0) == 0;
        if (datum.size() > 256 || (!xp && tag.find("Serial") == std::string::npos &&
                                   tag.find("Owner") == std::string::npos))
            continue;
        // Texts, also as undefined bytes (some makers pad them with zeros in front), the
        // single numbers some makers store serials as, and the UTF-16 texts of the Windows
        // tags; no opaque blocks.
        QString value;
        if (xp) {
            const QByteArray bytes = ExivValue::rawBytes(datum.value());
            value = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                       bytes.size() / 2)
                        .remove(QChar(0))
                        .simplified();
        } else if (datum.typeId() == Exiv2::undefined) {
            QByteArray bytes = ExivValue::rawBytes(datum.value());
            if (std::all_of(bytes.begin(), bytes.end(),
                            [](char c) { return c == 0 || (c >= 0x20 && c < 0x7f); }))
                value = ExivValue::cleanText(bytes.replace('\0', ' ').trimmed().toStdString());
        } else if (datum.typeId() == Exiv2::asciiString || datum.count() == 1) {
            value = ExivValue::cleanText(datum.value().toString());
        }
        if (!value.isEmpty())
            fields.append({text(datum.key()), value});
    }
    addXmpFields(image.xmpData(), fields, pictures);
    // The rest of a JPEG's XMP that did not fit its first segment (Exiv2 reads only that).
    if (image.imageType() == Exiv2::ImageType::jpeg) {
        const QByteArray extended = HiddenFields::extendedXmp(ByteReader(data, size));
        Exiv2::XmpData xmp;
        if (decodeXmp(extended, xmp))
            addXmpFields(xmp, fields, pictures);
    }
    const QString comment = ExivValue::cleanText(image.comment());
    if (!comment.isEmpty())
        fields.append({QStringLiteral("Comment"), comment});
    return fields;
}

} // namespace

void ExivReader::initialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setHandler(forwardLog);
        Exiv2::LogMsg::setLevel(lumivantExiv2().isDebugEnabled() ? Exiv2::LogMsg::debug
                                                                 : Exiv2::LogMsg::warn);
        Exiv2::XmpParser::initialize(xmpLock, nullptr);
        ExivCompat::enableBmff();
    });
}

ExivReader::Result ExivReader::read(const uchar* data, qint64 size, bool privacy) {
    initialize();
    Result result;
    ExivCompat::ImagePtr image;
    try {
        image = openImage(data, size);
    } catch (const ExivCompat::Error& e) {
        qCDebug(lumivantExiv2, "%s", e.what());
        result.error = e.code() == ExivCompat::kUnknownImageType ? ReadError::UnknownFormat
                                                                 : ReadError::UnreadableMetadata;
        return result;
    } catch (const std::bad_alloc&) {
        result.error = ReadError::OutOfMemory;
        return result;
    } catch (const std::exception& e) {
        qCDebug(lumivantExiv2, "%s", e.what());
        result.error = ReadError::UnreadableMetadata;
        return result;
    }
    if (!image.get()) {
        result.error = ReadError::UnknownFormat;
        return result;
    }
    result.ok = true;
    result.container = containerOf(image->imageType());
    // Exiv2 fills the blocks as it meets them: when it gives up on one part of the file,
    // what it read before stays usable, and each block below is taken on its own.
    bool outOfMemory = false;
    if (!readPart(
            "metadata", [&] { readMetadata(*image, data, size); }, &outOfMemory))
        result.error = outOfMemory ? ReadError::OutOfMemory : ReadError::UnreadableMetadata;
    readPart("size", [&] {
        result.pixelWidth = image->pixelWidth();
        result.pixelHeight = image->pixelHeight();
    });
    QHash<QString, QVariantMap> groups;
    readPart("exif", [&] {
        readExif(image->exifData(), result.container == Container::Crw, groups, result.imageFields,
                 &result.printed);
    });
    readPart("iptc", [&] { ExivIptcReader::read(image->iptcData(), groups); });
    readPart("xmp", [&] {
        ExivXmpReader::read(image->xmpData(), groups);
        // An orientation only in XMP (PNG and AVIF writers put it there) turns the picture
        // as an EXIF one does; EXIF's wins where both are.
        if (!result.imageFields.contains(QStringLiteral("Orientation"))) {
            const auto it = image->xmpData().findKey(Exiv2::XmpKey("Xmp.tiff.Orientation"));
            if (it != image->xmpData().end() && it->count() > 0)
                result.imageFields.insert(QStringLiteral("Orientation"),
                                          qlonglong(ExivCompat::toInteger(it->value(), 0)));
        }
    });
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        if (!it.value().isEmpty())
            result.groups.insert(it.key(), it.value());
    readPart("icc", [&] {
        if (image->iccProfileDefined())
            result.iccProfile = ExivCompat::iccProfile(*image);
    });
    if (privacy)
        readPart("privacy", [&] {
            result.privacyFields = privacyFields(*image, data, size, &result.embedsPictures);
        });
    if (privacy && result.embedsPictures)
        readPart("embedded pictures", [&] {
            Exiv2::PreviewManager previews(*image);
            for (const Exiv2::PreviewProperties& p : previews.getPreviewProperties()) {
                const Exiv2::PreviewImage preview = previews.getPreviewImage(p);
                result.embeddedPictures.append(QByteArray(
                    reinterpret_cast<const char*>(preview.pData()), qsizetype(preview.size())));
            }
        });
    if (result.container == Container::Tiff) {
        // TIFF-based camera formats (NEF, ARW, DNG, PEF, ...) hold the picture as raw
        // sensor data, in sub-images or behind a reduced first image; their viewable
        // image is an embedded preview.
        const QVariant subfile = result.imageFields.value(QStringLiteral("NewSubfileType"));
        const double subfileType = subfile.toDouble();
        const bool reduced =
            subfileType >= 1 && subfileType < 4294967296.0 && (qint64(subfileType) & 1);
        const bool subImages = result.imageFields.contains(QStringLiteral("SubIFDs"));
        if (result.groups.contains(kDng) || reduced || subImages)
            result.container = Container::Raw;
    }
    return result;
}

QVariantMap ExivReader::readBlocks(const QByteArray& exif, const QByteArray& xmp) {
    initialize();
    QVariantMap result;
    try {
        QHash<QString, QVariantMap> groups;
        QVariantMap structure;
        if (!exif.isEmpty()) {
            Exiv2::ExifData exifData;
            Exiv2::ExifParser::decode(exifData,
                                      reinterpret_cast<const Exiv2::byte*>(exif.constData()),
                                      uint32_t(exif.size()));
            readExif(exifData, false, groups, structure);
        }
        Exiv2::XmpData xmpData;
        if (decodeXmp(xmp, xmpData))
            ExivXmpReader::read(xmpData, groups);
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            if (!it.value().isEmpty())
                result.insert(it.key(), it.value());
        if (structure.contains(QStringLiteral("Orientation")))
            result.insert(QStringLiteral("Orientation"),
                          structure.value(QStringLiteral("Orientation")));
    } catch (const std::exception& e) {
        qCDebug(lumivantExiv2, "metadata blocks: %s", e.what());
        return {};
    }
    return result;
}

ExivReader::Result ExivReader::readXmpPacket(const QByteArray& packet, bool privacy) {
    initialize();
    Result result;
    try {
        Exiv2::XmpData xmp;
        if (!decodeXmp(packet, xmp)) {
            result.error = ReadError::UnreadableMetadata;
            return result;
        }
        result.ok = true;
        QHash<QString, QVariantMap> groups;
        // The XMP forms of Exif and GPS fields read as the fields themselves, as the photo
        // managers that write sidecars mean them.
        Exiv2::ExifData exif;
        Exiv2::copyXmpToExif(xmp, exif);
        readExif(exif, false, groups, result.imageFields, &result.printed);
        ExivXmpReader::read(xmp, groups);
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            if (!it.value().isEmpty())
                result.groups.insert(it.key(), it.value());
        if (privacy)
            addXmpFields(xmp, result.privacyFields, &result.embedsPictures);
    } catch (const std::bad_alloc&) {
        result = Result();
        result.error = ReadError::OutOfMemory;
    } catch (const std::exception& e) {
        qCDebug(lumivantExiv2, "xmp packet: %s", e.what());
        result = Result();
        result.error = ReadError::UnreadableMetadata;
    }
    return result;
}

QByteArray ExivReader::largestPreview(const uchar* data, qint64 size) {
    initialize();
    try {
        ExivCompat::ImagePtr image = openImage(data, size);
        if (!image.get())
            return {};
        readPart("previews", [&] { readMetadata(*image, data, size); });
        Exiv2::PreviewManager previews(*image);
        const Exiv2::PreviewPropertiesList list = previews.getPreviewProperties();
        const Exiv2::PreviewProperties* best = nullptr;
        for (const Exiv2::PreviewProperties& p : list) {
            if (!best || quint64(p.width_) * p.height_ > quint64(best->width_) * best->height_ ||
                (p.width_ == best->width_ && p.height_ == best->height_ && p.size_ > best->size_))
                best = &p;
        }
        if (!best)
            return {};
        const Exiv2::PreviewImage preview = previews.getPreviewImage(*best);
        return QByteArray(reinterpret_cast<const char*>(preview.pData()),
                          qsizetype(preview.size()));
    } catch (const std::exception& e) {
        qCDebug(lumivantExiv2, "previews: %s", e.what());
        return {};
    }
}
