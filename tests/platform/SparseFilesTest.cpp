// Files far longer than what they hold (sparse files: a real header, then a hole) and fields
// that claim far more than a file holds: each file is read for what it holds, or refused with
// its reason. What they cost is measured by bench/run-hostile.sh.
#include "ImageFixtures.h"
#include "TestApp.h"
#include "platform/ImageSource.h"
#include "platform/image/AllocationBudget.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <vector>

#include <new>

#include <gtest/gtest.h>

using namespace ImageFixtures;

namespace {

constexpr qint64 kGiB = qint64(1) << 30;
constexpr qint64 kMiB = qint64(1) << 20;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `bytes`, then a hole up to `length`.
QString sparse(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes,
               qint64 length) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.resize(length))
        return {};
    return file.fileName();
}

using Entries = QList<std::array<quint32, 4>>; // tag, type, count, value

// A little-endian IFD of `entries`, linked to the one at `next` (0: none).
QByteArray ifd(Entries entries, quint32 next = 0) {
    std::sort(entries.begin(), entries.end());
    QByteArray out(2, '\0');
    qToLittleEndian<quint16>(quint16(entries.size()), out.data());
    for (const auto& [tag, type, count, value] : std::as_const(entries)) {
        QByteArray entry(12, '\0');
        qToLittleEndian<quint16>(quint16(tag), entry.data());
        qToLittleEndian<quint16>(quint16(type), entry.data() + 2);
        qToLittleEndian<quint32>(count, entry.data() + 4);
        qToLittleEndian<quint32>(value, entry.data() + 8);
        out += entry;
    }
    QByteArray link(4, '\0');
    qToLittleEndian<quint32>(next, link.data());
    return out + link;
}

// A little-endian TIFF whose first IFD, with `entries` added, is written anew at its end.
QByteArray withEntries(QByteArray tiff, Entries entries, quint32 next = 0) {
    const quint32 first = qFromLittleEndian<quint32>(tiff.constData() + 4);
    const quint16 count = qFromLittleEndian<quint16>(tiff.constData() + first);
    for (int i = 0; i < count; ++i) {
        const char* entry = tiff.constData() + first + 2 + 12 * i;
        entries.append({qFromLittleEndian<quint16>(entry), qFromLittleEndian<quint16>(entry + 2),
                        qFromLittleEndian<quint32>(entry + 4),
                        qFromLittleEndian<quint32>(entry + 8)});
    }
    if (tiff.size() % 2)
        tiff.append('\0');
    qToLittleEndian<quint32>(quint32(tiff.size()), tiff.data() + 4);
    return tiff + ifd(entries, next);
}

QByteArray pngChunkHeader(quint32 length, const char* type) {
    QByteArray header(4, '\0');
    qToBigEndian<quint32>(length, header.data());
    return header + type;
}

QString text(const ImageSource& source, const QString& group, const QString& key) {
    return source.copyPropertiesAtIndex(0)->map().value(group).toMap().value(key).toString();
}

class SparseFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ensureTestApp(); }

    // A small TIFF written by ImageMagick, with a camera make written by exiftool.
    QString taggedTiff() {
        const QString tiff = convert(
            dir, QStringLiteral("small.tif"),
            {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("gradient:")});
        return !tiff.isEmpty() && exiftoolWrite(tiff, {QStringLiteral("-Make=Lumen")}) ? tiff
                                                                                       : QString();
    }

    QTemporaryDir dir;
};

// A file gigabytes long that holds kilobytes is read for what it holds: its fields, its size,
// its picture (HEIF decoded from the file where libheif asks, never the file whole).
TEST_F(SparseFilesTest, LongFilesAreReadForWhatTheyHold) {
    const QString tiff = taggedTiff();
    ASSERT_FALSE(tiff.isEmpty());
    const QString heic = corpusFile(QStringLiteral("ianare_exif-samples/heic/IMG_5195.HEIC"));
    const QString cr3 = corpusFile(QStringLiteral("exiftool_exiftool/t/images/CanonRaw.cr3"));
    if (heic.isEmpty() || cr3.isEmpty())
        GTEST_SKIP() << "shared sample files not present";
    const QByteArray png = bytesOf(
        convert(dir, QStringLiteral("small.png"),
                {QStringLiteral("-size"), QStringLiteral("8x8"), QStringLiteral("xc:red")}));
    ASSERT_GT(png.size(), 33);
    struct Case {
        const char* name;
        QString original;
        QByteArray head;
        qint64 length;
    };
    const QList<Case> cases = {
        {"sparse.tif", tiff, bytesOf(tiff), 3 * kGiB},
        {"sparse.heic", heic, bytesOf(heic), 900 * kMiB},
        {"sparse.cr3", cr3, bytesOf(cr3), 3200 * kMiB},
        // A text chunk claiming 2 GB of the hole after the pixels: not read, the rest is.
        {"text-claim.png", QString(),
         png.left(png.size() - 12) + pngChunkHeader(0x7FF00000, "tEXt") + "Comment", 2 * kGiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = sparse(dir, QString::fromLatin1(c.name), c.head, c.length);
        ASSERT_FALSE(path.isEmpty());
        ReadError error = ReadError::None;
        const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path), &error);
        ASSERT_TRUE(source) << ReadErrors::text(error).toStdString();
        EXPECT_EQ(source->copyProperties()->value(QStringLiteral("FileSize")).toLongLong(),
                  c.length);
        ImageSource::ThumbnailOptions options;
        options.thumbnailMaxPixelSize = 160;
        if (c.original.isEmpty()) {
            EXPECT_EQ(source->copyPropertiesAtIndex(0)->value(QStringLiteral("PixelWidth")), 8);
            EXPECT_EQ(text(*source, QStringLiteral("{PNG}"), QStringLiteral("Comment")), QString());
            continue;
        }
        const auto original = ImageSource::createWithURL(QUrl::fromLocalFile(c.original));
        ASSERT_TRUE(original);
        const QVariantMap fields = source->copyPropertiesAtIndex(0)->map();
        const QVariantMap originalFields = original->copyPropertiesAtIndex(0)->map();
        for (const char* key : {"PixelWidth", "PixelHeight", "Orientation", "{TIFF}", "{Exif}"})
            EXPECT_EQ(fields.value(QLatin1String(key)), originalFields.value(QLatin1String(key)))
                << key;
        EXPECT_EQ(source->createThumbnailAtIndex(0, options),
                  original->createThumbnailAtIndex(0, options));
    }
}

// Fields whose claims would have a reader copy gigabytes (a thumbnail or a maker's JPEG as
// long as the hole, values overlapping two hundred times) are refused as too much for memory.
TEST_F(SparseFilesTest, ClaimsBeyondWhatWasReadAreRefused) {
    if (!AllocationBudget::enforced())
        GTEST_SKIP() << "this build keeps the sanitizer's allocator";
    const QString tiff = taggedTiff();
    ASSERT_FALSE(tiff.isEmpty());
    const QString raf = corpusFile(QStringLiteral("exiftool_exiftool/t/images/FujiFilm.raf"));
    if (raf.isEmpty())
        GTEST_SKIP() << "shared sample files not present";
    const QByteArray plain = bytesOf(tiff);

    // A second IFD whose JPEG thumbnail claims 2.5 GB of the hole.
    const qsizetype second = withEntries(plain, {}).size();
    const QByteArray thumbnail =
        withEntries(plain, {}, quint32(second)) +
        ifd({{0x0103, 3, 1, 6}, {0x0201, 4, 1, quint32(kMiB)}, {0x0202, 4, 1, 2500 * kMiB}});
    // 200 values of 60 MB, all over the same bytes of a file of 63 MB.
    Entries overlapping;
    for (quint32 i = 0; i < 200; ++i)
        overlapping.append({0xA100 + i, 7, quint32(60 * kMiB), quint32(kMiB)});
    // A RAF whose JPEG claims 2.6 GB.
    QByteArray fuji = bytesOf(raf);
    qToBigEndian<quint32>(quint32(2600 * kMiB), fuji.data() + 88);

    struct Case {
        const char* name;
        QByteArray head;
        qint64 length;
    };
    for (const Case& c : {Case{"thumbnail.tif", thumbnail, 3 * kGiB},
                          Case{"overlapping.tif", withEntries(plain, overlapping), 63 * kMiB},
                          Case{"jpeg-claim.raf", fuji, 3 * kGiB}}) {
        SCOPED_TRACE(c.name);
        const QString path = sparse(dir, QString::fromLatin1(c.name), c.head, c.length);
        ASSERT_FALSE(path.isEmpty());
        ReadError error = ReadError::None;
        EXPECT_FALSE(ImageSource::createWithURL(QUrl::fromLocalFile(path), &error));
        EXPECT_EQ(error, ReadError::OutOfMemory);
    }
}

// The budget counts what a thread holds: beyond it an allocation fails, what is freed makes
// room again, and other threads and the time after it are not bounded.
TEST(AllocationBudgetTest, BoundsWhatOneThreadHolds) {
    if (!AllocationBudget::enforced())
        GTEST_SKIP() << "this build keeps the sanitizer's allocator";
    {
        const AllocationBudget budget(8 * kMiB);
        auto* kept = new std::vector<char>(6 * kMiB);
        EXPECT_THROW(std::vector<char>(3 * kMiB), std::bad_alloc);
        delete kept;
        EXPECT_NO_THROW(std::vector<char>(7 * kMiB));
        EXPECT_EQ(new (std::nothrow) char[9 * kMiB], nullptr);
    }
    EXPECT_NO_THROW(std::vector<char>(64 * kMiB));
}

} // namespace
