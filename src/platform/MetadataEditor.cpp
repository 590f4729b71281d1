#include "platform/MetadataEditor.h"

#include "format/Localizer.h"
#include "platform/ReadError.h"
#include "platform/image/ExivCompat.h"
#include "platform/image/ExivReader.h"

#include <QLoggingCategory>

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
    try {
        ExivCompat::ImagePtr image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(file.constData()), long(file.size()));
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
        const bool kept = data && sink(reinterpret_cast<const char*>(data), size);
        io.munmap();
        io.close();
        if (!data)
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

} // namespace MetadataEditor
