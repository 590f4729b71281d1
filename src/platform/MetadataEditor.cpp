#include "platform/MetadataEditor.h"

#include "format/Localizer.h"
#include "platform/ReadError.h"
#include "platform/image/ExivCompat.h"
#include "platform/image/ExivReader.h"
#include "platform/image/JpegHeader.h"

#include <QFileDevice>
#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lumivantExiv2)

namespace MetadataEditor {

namespace {

QString keyOf(const std::string& key) {
    return QString::fromStdString(key);
}

template <typename Data, typename Pick> void eraseWhere(Data& data, const Pick& pick) {
    for (auto it = data.begin(); it != data.end();) {
        if (pick(*it))
            it = data.erase(it);
        else
            ++it;
    }
}

QString cannotEdit() {
    return Localizer::text(QStringLiteral("PartialCannotEdit"));
}

// Where a JPEG's first scan segment (SOS) starts and where its coded data starts after it;
// {0, 0} when the file is not a JPEG whose markers reach a scan.
std::pair<qint64, qint64> firstScan(const QByteArray& file) {
    if (!file.startsWith("\xFF\xD8"))
        return {0, 0};
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const JpegHeader jpeg = JpegHeader::parse(bytes, file.size());
    const qint64 data = jpeg.scanStart;
    if (!jpeg.valid || data <= 0 || data > file.size())
        return {0, 0};
    // The segment is 6 + 2 bytes per component long, after its two marker bytes.
    for (int components = 1; components <= 4; ++components) {
        const qint64 length = 6 + 2 * components;
        const qint64 at = data - 2 - length;
        if (at >= 2 && bytes[at] == 0xFF && bytes[at + 1] == 0xDA &&
            ((bytes[at + 2] << 8) | bytes[at + 3]) == length)
            return {at, data};
    }
    return {0, 0};
}

} // namespace

bool canEdit(const QByteArray& head) {
    return head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG\r\n\x1a\n") ||
           (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") || head.startsWith("II*\0") ||
           head.startsWith(QByteArrayLiteral("MM\0*"));
}

bool edit(const QByteArray& file, const Removal& removal, const Sink& sink, QString* error) {
    if (!canEdit(file.left(16))) {
        *error = cannotEdit();
        return false;
    }
    ExivReader::initialize();
    // The writer copies everything from a JPEG's first scan on as it is. It is given the file
    // up to the scan's coded data, and the rest follows its output from here: a photo's
    // pictures are neither copied into the writer's buffer nor out of it again.
    const auto [scanSegment, scanData] = firstScan(file);
    const qint64 given = scanData > 0 ? scanData : file.size();
    try {
        ExivCompat::ImagePtr image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(file.constData()), long(given));
        if (!image.get()) {
            *error = cannotEdit();
            return false;
        }
        image->readMetadata();
        const auto removes = [&removal](const QString& key) {
            return removal.removes && removal.removes(key);
        };

        Exiv2::ExifData& exif = image->exifData();
        if (removal.thumbnail)
            Exiv2::ExifThumb(exif).erase();
        eraseWhere(exif, [&](const Exiv2::Exifdatum& datum) {
            if (removal.makerNotes && (datum.key().rfind("Exif.MakerNote.", 0) == 0 ||
                                       Exiv2::ExifTags::isMakerGroup(datum.groupName())))
                return true;
            return removes(keyOf(datum.key()));
        });
        eraseWhere(image->iptcData(),
                   [&](const Exiv2::Iptcdatum& datum) { return removes(keyOf(datum.key())); });
        eraseWhere(image->xmpData(),
                   [&](const Exiv2::Xmpdatum& datum) { return removes(keyOf(datum.key())); });
        if (!image->comment().empty() && removes(QStringLiteral("Comment")))
            image->clearComment();
        image->writeMetadata();

        // The rewritten file is in the writer's memory: it goes to the sink from there.
        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0) {
            *error = cannotEdit();
            return false;
        }
        const qint64 size = qint64(io.size());
        const Exiv2::byte* data = io.mmap(false);
        const char* written = reinterpret_cast<const char*>(data);
        // The writer's output ends with the scan segment it was given, or the rest of the
        // file does not belong after it.
        const qint64 segment = scanData - scanSegment;
        const bool ends =
            scanData == 0 || (data && size >= segment &&
                              std::memcmp(written + size - segment, file.constData() + scanSegment,
                                          size_t(segment)) == 0);
        const bool kept =
            data && ends && sink(written, size) &&
            (scanData == 0 || sink(file.constData() + scanData, file.size() - scanData));
        io.munmap();
        io.close();
        if (!data || !ends)
            *error = cannotEdit();
        return kept;
    } catch (const ExivCompat::Error& e) {
        qCDebug(lumivantExiv2, "%s", e.what());
        *error = Localizer::text(QStringLiteral("PartialCannotEditWhy"))
                     .arg(QString::fromLocal8Bit(e.what()));
    } catch (const std::bad_alloc&) {
        *error = ReadErrors::text(ReadError::OutOfMemory);
    } catch (const std::exception& e) {
        *error = Localizer::text(QStringLiteral("PartialCannotEditWhy"))
                     .arg(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool edit(QIODevice& source, const Removal& removal, const Sink& sink, QString* error) {
    const auto failed = [&source] {
        const auto* file = qobject_cast<const QFileDevice*>(&source);
        return file && file->error() != QFileDevice::NoError;
    };
    // A JPEG's head is read in growing pieces until its first scan shows; other files whole.
    constexpr qint64 kFirstRead = 256 << 10;
    // No piece asks for more than the file holds.
    const qint64 total = source.isSequential() ? std::numeric_limits<qint64>::max()
                                               : std::max<qint64>(source.size(), 1);
    QByteArray head;
    qint64 scanData = 0;
    for (qint64 want = std::min(kFirstRead, total);; want = std::min(want * 4, total)) {
        const qint64 had = head.size();
        head.resize(want);
        const qint64 got = source.read(head.data() + had, want - had);
        head.resize(had + std::max<qint64>(got, 0));
        if (got < 0 || failed()) {
            *error = source.errorString();
            return false;
        }
        if (!head.startsWith("\xFF\xD8")) {
            head += source.readAll();
            if (failed()) {
                *error = source.errorString();
                return false;
            }
            break;
        }
        scanData = firstScan(head).second;
        if (scanData > 0 || source.atEnd())
            break;
    }
    if (scanData == 0)
        return edit(head, removal, sink, error);
    // The writer gets the head up to the scan's coded data; the rest follows from the file.
    if (!edit(head.left(scanData), removal, sink, error))
        return false;
    if (head.size() > scanData && !sink(head.constData() + scanData, head.size() - scanData))
        return false;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(piece.data(), piece.size());
        if (got < 0 || failed()) {
            *error = source.errorString();
            return false;
        }
        if (got == 0)
            return true;
        if (!sink(piece.constData(), got))
            return false;
    }
}

} // namespace MetadataEditor
