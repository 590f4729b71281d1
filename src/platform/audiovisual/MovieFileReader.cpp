/*
 * Turns an opened FFmpeg demuxer context into the asset's own description, and separately copies
 * out the first stored video samples. The description is built in order: streams are counted,
 * tracks are made with that count, metadata items are gathered, and the creation date is picked
 * from the finished item list. Both entry points open an input of their own and borrow its
 * context, which lasts only as long as the local MediaInput. What they return is therefore copied
 * into Qt types and holds no FFmpeg pointers.
 */
#include "platform/audiovisual/MovieFileReader.h"

#include "platform/AVFoundationKeys.h"
#include "platform/audiovisual/Id3TagReader.h"
#include "platform/audiovisual/IsoMetadataReader.h"
#include "platform/audiovisual/MediaInput.h"
#include "platform/audiovisual/MetadataCommonKeys.h"
#include "platform/audiovisual/RiffMetadataReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/display.h>
}

#include <QFile>

#include <limits>
#include <vector>

namespace MovieFileReader {

namespace {

// Converts a count of time-base units; a missing value or a base that is not positive gives a
// default CMTime, which trackOf tests with isNumeric.
CMTime timeOf(int64_t value, AVRational base) {
    if (value == AV_NOPTS_VALUE || base.num <= 0 || base.den <= 0)
        return {};
    // A base of 1/n carries over exactly: 900 units of 1/600 become 900/600, or 1.5 seconds.
    if (base.num == 1)
        return CMTime::make(value, base.den);
    // Other bases have no whole-number timescale in general, so the value is rounded to
    // microseconds: 30 units of 1001/30000 become 1001000/1000000, or 1.001 seconds.
    return CMTime::make(av_rescale_q(value, base, AVRational{1, AV_TIME_BASE}), AV_TIME_BASE);
}

// An empty result marks a stream that read() leaves out of the track list.
QString mediaTypeOf(const AVStream* stream) {
    switch (stream->codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        return AVMediaTypeVideo;
    case AVMEDIA_TYPE_AUDIO:
        return AVMediaTypeAudio;
    case AVMEDIA_TYPE_SUBTITLE:
        return AVMediaTypeSubtitle;
    case AVMEDIA_TYPE_DATA:
        // Data streams are told apart by their codec tag: "tmcd" is timecode, and the rest count
        // as metadata.
        return stream->codecpar->codec_tag == MKTAG('t', 'm', 'c', 'd') ? AVMediaTypeTimecode
                                                                        : AVMediaTypeMetadata;
    default:
        return {};
    }
}

// Takes the first rate found, from the most specific source to the least: the codec parameters,
// the stream's statistics tags, then the whole container. `mediaStreams` is the count read()
// makes, without cover pictures and attachments.
float dataRateOf(const AVFormatContext* context, const AVStream* stream, int mediaStreams) {
    if (stream->codecpar->bit_rate > 0)
        return float(stream->codecpar->bit_rate);
    // Matroska muxers write statistics tags.
    for (const char* name : {"BPS", "BPS-eng"}) {
        if (const AVDictionaryEntry* entry = av_dict_get(stream->metadata, name, nullptr, 0)) {
            // A tag that is not a number, or not above zero, is passed over and the next name is
            // tried.
            bool ok = false;
            const double bps = QByteArray(entry->value).toDouble(&ok);
            if (ok && bps > 0)
                return float(bps);
        }
    }
    // The container's rate covers all its streams together, so it can stand for a stream only when
    // there is no other.
    if (mediaStreams == 1 && context->bit_rate > 0)
        return float(context->bit_rate);
    return 0;
}

float frameRateOf(const AVStream* stream) {
    // The average rate is preferred and the demuxer's base rate is the fallback. An unset rate
    // such as 0/0 fails the test, which also keeps av_q2d from dividing by zero.
    for (const AVRational rate : {stream->avg_frame_rate, stream->r_frame_rate})
        if (rate.num > 0 && rate.den > 0)
            return float(av_q2d(rate));
    return 0;
}

// The codec as people name it: the library's long name up to its explanation ("MP3 (MPEG
// audio layer 3)" gives "MP3"), a PCM codec by its sample size, and the few whose long name
// is not the name in use.
QString codecTitleOf(const AVCodecParameters* par) {
    switch (par->codec_id) {
    case AV_CODEC_ID_AC3:
        return QStringLiteral("AC-3");
    case AV_CODEC_ID_EAC3:
        return QStringLiteral("E-AC-3");
    case AV_CODEC_ID_DTS:
        return QStringLiteral("DTS");
    case AV_CODEC_ID_TRUEHD:
        return QStringLiteral("TrueHD");
    default:
        break;
    }
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(par->codec_id);
    // An id without a descriptor still gets a printable name from avcodec_get_name.
    if (!descriptor)
        return QString::fromLatin1(avcodec_get_name(par->codec_id));
    const QString name = QString::fromLatin1(descriptor->name);
    if (name.startsWith(QLatin1String("pcm_"))) {
        // "pcm_s16le" has 16 bits and gives "PCM 16-bit"; "pcm_f32le" gives "PCM 32-bit float".
        // With no fixed sample size the code falls through to the long name.
        const int bits = av_get_bits_per_sample(par->codec_id);
        const bool floating = name.startsWith(QLatin1String("pcm_f"));
        if (bits > 0)
            return QStringLiteral("PCM %1-bit%2")
                .arg(bits)
                .arg(floating ? QStringLiteral(" float") : QString());
    }
    if (!descriptor->long_name)
        return name;
    const QString title =
        QString::fromLatin1(descriptor->long_name).section(QStringLiteral(" ("), 0, 0);
    // A long name that begins with its bracket would leave nothing after the cut, so the short
    // name steps in.
    return title.isEmpty() ? name : title;
}

AVAssetTrack trackOf(const AVFormatContext* context, const AVStream* stream, int mediaStreams) {
    AVAssetTrack track;
    // Without a positive container id the index plus one is used, so the id is never 0.
    // leadingVideoSamples applies the same rule, and the two must stay alike for its samples to be
    // matched to these tracks.
    track.setTrackID(stream->id > 0 ? stream->id : stream->index + 1);
    track.setMediaType(mediaTypeOf(stream));
    track.setCodecName(QString::fromLatin1(avcodec_get_name(stream->codecpar->codec_id)));
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
        track.setNominalFrameRate(frameRateOf(stream));
        // This is the stored size before the display transform: a picture turned by 90 degrees
        // keeps its stored width and height here.
        track.setNaturalSize(
            QSizeF(qMax(0, stream->codecpar->width), qMax(0, stream->codecpar->height)));
        track.setPreferredTransform(MediaInput::displayTransform(stream));
    }
    track.setCodecTitle(codecTitleOf(stream->codecpar));
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
        track.setSampleRate(qMax(0, stream->codecpar->sample_rate));
        track.setChannelCount(qMax(0, stream->codecpar->ch_layout.nb_channels));
        char layout[64] = {};
        // The return value is the length the text needs, so a description longer than the buffer
        // is still used, cut to fit.
        if (av_channel_layout_describe(&stream->codecpar->ch_layout, layout, sizeof layout) > 0)
            track.setChannelLayout(QString::fromLatin1(layout));
    }
    track.setEstimatedDataRate(dataRateOf(context, stream, mediaStreams));
    CMTimeRange range;
    // A stream that states no start is taken to begin at zero.
    range.start = stream->start_time != AV_NOPTS_VALUE
                      ? timeOf(stream->start_time, stream->time_base)
                      : CMTime::make(0, 1);
    range.duration = timeOf(stream->duration, stream->time_base);
    // Some streams carry no duration of their own; the container's then stands in.
    if (!range.duration.isNumeric())
        range.duration = timeOf(context->duration, AVRational{1, AV_TIME_BASE});
    track.setTimeRange(range);
    return track;
}

// Tags as the demuxer names them, for containers whose own tag systems are not read here.
void addContainerTags(const AVFormatContext* context, QList<AssetContents::FormattedItem>& items) {
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry, and passing the previous entry
    // back moves the search on until it returns null.
    while ((entry = av_dict_get(context->metadata, "", entry, AV_DICT_IGNORE_SUFFIX))) {
        const QString key = QString::fromUtf8(entry->key);
        QVariant value = QString::fromUtf8(entry->value);
        if (key == QLatin1String("creation_time")) {
            const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
            // A creation time that does not parse stays in the item as text.
            if (date.isValid())
                value = date;
        }
        items.append({AVMetadataFormatContainerTags,
                      AVMetadataItem(key, AVMetadataKeySpaceContainerTags,
                                     MetadataCommonKeys::forContainerTag(key), value)});
    }
}

void addAttachedPictures(const AVFormatContext* context,
                         QList<AssetContents::FormattedItem>& items) {
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        if (!(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) || stream->attached_pic.size <= 0)
            continue;
        // QByteArray copies the picture here, so the item stays valid after the input is closed.
        AVMetadataItem item(QStringLiteral("attached_pic"), AVMetadataKeySpaceContainerTags,
                            AVMetadataCommonKeyArtwork,
                            QByteArray(reinterpret_cast<const char*>(stream->attached_pic.data),
                                       stream->attached_pic.size));
        const AVCodecID codec = stream->codecpar->codec_id;
        item.setDataType(codec == AV_CODEC_ID_PNG ? QStringLiteral("image/png")
                                                  : QStringLiteral("image/jpeg"));
        items.append({AVMetadataFormatContainerTags, item});
    }
}

// The creation date: a common creation-date item that reads as a date, else the container's
// own creation time (movie header, Matroska date), else the common item as stored.
std::optional<AVMetadataItem> creationDateOf(const AVFormatContext* context,
                                             const QList<AssetContents::FormattedItem>& items) {
    // Holds the first creation-date item that does not read as a date, returned only if no real
    // date turns up.
    std::optional<AVMetadataItem> textItem;
    for (const auto& entry : items) {
        if (entry.item.commonKey() != AVMetadataCommonKeyCreationDate)
            continue;
        if (const auto date = entry.item.dateValue()) {
            AVMetadataItem item = entry.item;
            // The copy keeps the item's key and key space; only the value becomes the parsed date.
            item.setValue(*date);
            return item;
        }
        if (!textItem)
            textItem = entry.item;
    }
    if (const AVDictionaryEntry* entry =
            av_dict_get(context->metadata, "creation_time", nullptr, 0)) {
        const QDateTime date =
            QDateTime::fromString(QString::fromUtf8(entry->value), Qt::ISODateWithMs);
        if (date.isValid())
            return AVMetadataItem(QStringLiteral("creation_time"), AVMetadataKeySpaceCommon,
                                  AVMetadataCommonKeyCreationDate, date);
    }
    return textItem;
}

} // namespace

AssetContents read(const QString& path) {
    AssetContents contents;
    MediaInput input;
    // On failure open() has already put the reason in contents.error, so the contents go back as
    // they are.
    if (!input.open(path, &contents.error))
        return contents;
    const AVFormatContext* context = input.context();
    contents.readable = true;
    contents.formatName = QString::fromLatin1(context->iformat->name);
    contents.duration = timeOf(context->duration, AVRational{1, AV_TIME_BASE});

    // The count must be complete before the first trackOf call, because dataRateOf depends on the
    // total. Streams of unknown type count too, since their bytes are part of the container's
    // rate.
    int mediaStreams = 0;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        if (!(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) &&
            stream->codecpar->codec_type != AVMEDIA_TYPE_ATTACHMENT)
            ++mediaStreams;
    }
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) || mediaTypeOf(stream).isEmpty())
            continue;
        contents.tracks.append(trackOf(context, stream, mediaStreams));
    }

    // The tag systems with key spaces of their own are read from the file's bytes; the
    // demuxer's flattened tags serve the other containers.
    QFile file(path);
    // When the file cannot be opened a second time the items stay empty, and the demuxer's tags
    // below take over.
    if (file.open(QIODevice::ReadOnly)) {
        if (input.isQuickTimeFamily())
            contents.items = IsoMetadataReader::readDevice(file);
        else
            contents.items = Id3TagReader::readDevice(file);
    }
    // The demuxer's tags are used only when the direct readers found nothing, so one tag is not
    // listed in both forms.
    if (contents.items.isEmpty()) {
        addContainerTags(context, contents.items);
        addAttachedPictures(context, contents.items);
    }
    // RIFF items are added to those already found and do not replace them.
    if (file.isOpen() && contents.formatName == QLatin1String("avi"))
        contents.items += RiffMetadataReader::readDevice(file);
    // This comes last because it searches the full item list, RIFF items included.
    contents.creationDate = creationDateOf(context, contents.items);
    return contents;
}

QList<AVAssetTrackSamples> leadingVideoSamples(const QString& path, int count) {
    QList<AVAssetTrackSamples> tracks;
    MediaInput input;
    ReadError error = ReadError::None;
    if (count <= 0 || !input.open(path, &error))
        return tracks;
    AVFormatContext* context = input.context();
    // Maps a stream index to its place in `tracks`; -1 marks a stream whose packets are dropped.
    std::vector<int> trackOfStream(context->nb_streams, -1);
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        const AVCodecParameters* par = stream->codecpar;
        if (par->codec_type != AVMEDIA_TYPE_VIDEO ||
            (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        trackOfStream[i] = int(tracks.size());
        tracks.append({stream->id > 0 ? stream->id : stream->index + 1,
                       QString::fromLatin1(avcodec_get_name(par->codec_id)),
                       QByteArray(reinterpret_cast<const char*>(par->extradata),
                                  qMax(0, par->extradata_size)),
                       {}});
    }
    // Sound and other tracks come between the pictures: a bounded number of packets, so a
    // track whose pictures never come costs little.
    constexpr int kPacketsPerSample = 64;
    constexpr int kLargestSample = 32 << 20;
    // Counts the samples still missing over all tracks: two tracks and a count of 3 start it at 6.
    // Without a video track it is 0 and nothing is read.
    int wanted = int(tracks.size()) * count;
    AVPacket* packet = av_packet_alloc();
    for (int read = 0; packet && wanted > 0 && read < wanted * kPacketsPerSample; ++read) {
        // The end of the file, a read error and a spent time budget all stop here, and the samples
        // gathered so far are returned.
        if (av_read_frame(context, packet) < 0)
            break;
        const int index = packet->stream_index;
        // Some demuxers add streams while reading, so the index is checked against the map made at
        // the start. A packet above 32 MiB is skipped and does not count as a sample.
        if (index >= 0 && index < int(trackOfStream.size()) && trackOfStream[index] >= 0 &&
            packet->size <= kLargestSample) {
            QList<QByteArray>& samples = tracks[trackOfStream[index]].samples;
            // A track that has its share ignores further packets while the others go on filling.
            if (samples.size() < count) {
                // The bytes are copied because the unref below may release the packet's buffer.
                samples.append(
                    QByteArray(reinterpret_cast<const char*>(packet->data), packet->size));
                --wanted;
            }
        }
        // Needed for skipped packets as well, since av_read_frame hands over a new reference each
        // time.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return tracks;
}

} // namespace MovieFileReader
