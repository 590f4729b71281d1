// Feeds arbitrary bytes to the audiovisual layer: the box and tag readers straight from
// memory, then the whole asset as a file (opening, tracks, every metadata item) and its first
// frame.
#include "platform/AVAsset.h"
#include "platform/AVAssetImageGenerator.h"
#include "platform/audiovisual/Id3TagReader.h"
#include "platform/audiovisual/IsoMetadataReader.h"

#include <QFile>

#include <cstdint>
#include <unistd.h>

namespace {

// The process id keeps fuzzers running in parallel from overwriting each other's file, and the
// static makes the folder check happen once. /dev/shm is held in memory, which spares the disk a
// write per input.
QString scratchPath() {
    static const QString path = [] {
        const QString dir = QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                      : QStringLiteral("/tmp");
        return QStringLiteral("%1/lumivant-fuzz-av-%2").arg(dir).arg(getpid());
    }();
    return path;
}

// The values are dropped on purpose: calling the conversions is what runs them on the fuzzed
// bytes.
void touch(const QList<AVMetadataItem>& items) {
    for (const AVMetadataItem& item : items) {
        (void)item.stringValue();
        (void)item.numberValue();
        (void)item.dataValue();
        (void)item.dateValue();
        (void)item.description();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto& entry : IsoMetadataReader::readMoovPayload(bytes))
        touch({entry.item});
    for (const auto& entry : Id3TagReader::readTag(bytes))
        touch({entry.item});

    QFile file(scratchPath());
    // Truncate matters because the path is reused: a 10-byte input after a 500-byte one must not
    // keep the old tail.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(bytes);
    // Closing flushes QFile's buffer, so the asset opened by path below finds the whole input.
    file.close();

    const auto asset = AVAsset::assetWithURL(QUrl::fromLocalFile(scratchPath()));
    (void)CMTimeGetSeconds(asset->duration());
    (void)asset->creationDate();
    for (const AVAssetTrack& track : asset->tracks())
        (void)track.preferredTransform().mapRect(QRectF(QPointF(0, 0), track.naturalSize()));
    touch(asset->commonMetadata());
    for (const QString& format : asset->availableMetadataFormats())
        touch(asset->metadataForFormat(format));
    AVAssetImageGenerator generator(asset);
    generator.setMaximumSize(QSizeF(64, 64));
    (void)generator.copyCGImageAtTime(CMTime::make(0, 1));
    // libFuzzer expects 0 for an input that ran; problems show up as crashes or sanitizer reports.
    return 0;
}
