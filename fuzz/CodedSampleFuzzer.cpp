// Feeds arbitrary bytes to the readers of what coded pictures carry: user data in H.264 and
// HEVC units (with start codes, with lengths after an avcC or hvcC record), motion-JPEG frames
// and DV frames, each stripped and read as a copy and the privacy summary do.
#include "share/CodedSampleFilter.h"

#include <cstdint>

namespace {

const char* const kCodecs[] = {"h264", "hevc", "mjpeg", "dvvideo"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    // First byte: the codec; second: how much of the rest is the configuration.
    const QString codec = QString::fromLatin1(kCodecs[data[0] % 4]);
    const size_t configurationSize = std::min<size_t>(data[1], size - 2);
    const QByteArray configuration(reinterpret_cast<const char*>(data + 2),
                                   qsizetype(configurationSize));
    const QByteArray sample(reinterpret_cast<const char*>(data + 2 + configurationSize),
                            qsizetype(size - 2 - configurationSize));
    const auto filter = CodedSampleFilter::forTrack(codec, configuration);
    if (!filter)
        return 0;
    (void)filter->configuration(configuration);
    QString error;
    const auto stripped = filter->sample(sample, &error);
    AVAssetTrackSamples track;
    track.codecName = codec;
    track.configuration = configuration;
    track.samples = {sample};
    if (stripped)
        track.samples.append(*stripped);
    (void)filter->find(track);
    return 0;
}
