#include "platform/AVAssetExportSession.h"

#include "format/Localizer.h"
#include "platform/AVAsset.h"
#include "platform/AVFoundationKeys.h"
#include "platform/PartialFile.h"
#include "platform/audiovisual/MediaInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace {

struct OutputDeleter {
    void operator()(AVFormatContext* context) const {
        if (context && context->pb)
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};

struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// True when the source has QuickTime metadata keys, which only the keyed form keeps.
bool hasQuickTimeKeys(const AVDictionary* metadata) {
    const AVDictionaryEntry* entry = nullptr;
    while ((entry = av_dict_get(metadata, "com.apple.quicktime.", entry, AV_DICT_IGNORE_SUFFIX)))
        return true;
    return false;
}

// Only pictures and sound are copied: data, timed-metadata, timecode and subtitle tracks
// and cover pictures are not.
bool isCopiedStream(const AVStream* stream) {
    const AVMediaType type = stream->codecpar->codec_type;
    return (type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO) &&
           !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// Whether a container holds a codec: QuickTime must know it; a container without a codec
// list (the source's own, typically) takes what it was given.
bool holds(const AVOutputFormat* format, AVCodecID codec, bool strict) {
    const int answer = avformat_query_codec(format, codec, FF_COMPLIANCE_NORMAL);
    return strict ? answer == 1 : answer != 0;
}

const AVOutputFormat* quickTimeFormat() {
    return av_guess_format("mov", nullptr, nullptr);
}

// The muxer of the source's own container: the one its file name names, else the one named
// like its demuxer.
const AVOutputFormat* sourceFormat(const QString& path, const AVFormatContext* source) {
    if (const AVOutputFormat* byName = av_guess_format(
            nullptr, QFile::encodeName(QFileInfo(path).fileName()).constData(), nullptr))
        return byName;
    const QByteArray names = source && source->iformat ? source->iformat->name : "";
    for (const QByteArray& name : names.split(',')) {
        if (const AVOutputFormat* format = av_guess_format(name.constData(), nullptr, nullptr))
            return format;
    }
    return nullptr;
}

// Streams whose pictures or sound the demuxer could not describe (no frame size, no sample
// rate) cannot be written, and cannot be played either.
bool hasParameters(const AVCodecParameters* par) {
    if (par->codec_type == AVMEDIA_TYPE_VIDEO)
        return par->width > 0 && par->height > 0;
    return par->sample_rate > 0 && par->ch_layout.nb_channels > 0;
}

bool holdsAll(const AVOutputFormat* format, const AVFormatContext* source, bool strict) {
    if (!format)
        return false;
    bool any = false;
    for (unsigned i = 0; i < source->nb_streams; ++i) {
        const AVStream* stream = source->streams[i];
        if (!isCopiedStream(stream) || !hasParameters(stream->codecpar))
            continue;
        if (!holds(format, stream->codecpar->codec_id, strict))
            return false;
        any = true;
    }
    return any;
}

// The source's codec tag ("hvc1", "apcn", ...) where the container knows it as a tag of the
// same codec; else none, and the container writes its own. A player may refuse a stream whose
// tag changed (hev1 for hvc1), and a ProRes tag names the flavour of ProRes.
uint32_t keptCodecTag(const AVOutputFormat* format, const AVCodecParameters* par) {
    uint32_t own = 0;
    if (!format->codec_tag || av_codec_get_id(format->codec_tag, par->codec_tag) == par->codec_id ||
        !av_codec_get_tag2(format->codec_tag, par->codec_id, &own))
        return par->codec_tag;
    return 0;
}

// Gives the codec parameters a configuration of their own (padded, as FFmpeg requires).
bool setConfiguration(AVCodecParameters* par, const QByteArray& configuration) {
    av_freep(&par->extradata);
    par->extradata_size = 0;
    if (configuration.isEmpty())
        return true;
    par->extradata = static_cast<uint8_t*>(
        av_mallocz(size_t(configuration.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!par->extradata)
        return false;
    memcpy(par->extradata, configuration.constData(), size_t(configuration.size()));
    par->extradata_size = int(configuration.size());
    return true;
}

// Makes `bytes` the packet's data (its times, flags and side data stay).
bool replaceData(AVPacket* packet, const QByteArray& bytes) {
    AVBufferRef* buffer = av_buffer_alloc(size_t(bytes.size()) + AV_INPUT_BUFFER_PADDING_SIZE);
    if (!buffer)
        return false;
    memcpy(buffer->data, bytes.constData(), size_t(bytes.size()));
    memset(buffer->data + bytes.size(), 0, AV_INPUT_BUFFER_PADDING_SIZE);
    av_buffer_unref(&packet->buf);
    packet->buf = buffer;
    packet->data = buffer->data;
    packet->size = int(bytes.size());
    return true;
}

// AMR-NB frame sizes by frame type, header byte included; 0 for the reserved types.
constexpr int kAmrFrameSizes[16] = {13, 14, 16, 18, 20, 21, 27, 32, 6, 0, 0, 0, 0, 0, 0, 1};
constexpr int kAmrSamplesPerFrame = 160;

// The AMR-NB frames of a packet, by their offsets; none when a frame is cut or of a reserved
// type. 3GP files store several frames in one sample, which a QuickTime movie cannot hold.
std::vector<std::pair<int, int>> amrFrames(const AVPacket* packet) {
    std::vector<std::pair<int, int>> frames;
    for (int offset = 0; offset < packet->size;) {
        const int size = kAmrFrameSizes[(packet->data[offset] >> 3) & 0x0F];
        if (size == 0 || offset + size > packet->size)
            return {};
        frames.emplace_back(offset, size);
        offset += size;
    }
    return frames;
}

// A failure of the copy in the user's words.
QString failure(const char* key, const char* english) {
    return Localizer::text(QLatin1String(key), english);
}

QString noStreamText() {
    return failure("ExportErrorNoStream", "no picture or sound that can be copied");
}

// Errors of the output file itself (the disk), which the system names best.
bool isOutputFileError(int code) {
    for (const int error : {ENOSPC, EIO, EDQUOT, EFBIG, EROFS, EACCES})
        if (code == AVERROR(error))
            return true;
    return false;
}

} // namespace

QString AVAssetExportSession::noCopyableStreamError() {
    return noStreamText();
}

AVAssetExportSession::AVAssetExportSession(Private, std::shared_ptr<AVAsset> asset,
                                           const QString& presetName)
    : m_asset(std::move(asset)), m_presetName(presetName) {}

std::shared_ptr<AVAssetExportSession>
AVAssetExportSession::initWithAsset(std::shared_ptr<AVAsset> asset, const QString& presetName) {
    if (!asset || (presetName != AVAssetExportPresetHighestQuality &&
                   presetName != AVAssetExportPresetPassthrough))
        return nullptr;
    return std::make_shared<AVAssetExportSession>(Private{}, std::move(asset), presetName);
}

QUrl AVAssetExportSession::outputURL() const {
    std::lock_guard lock(m_mutex);
    return m_outputURL;
}

void AVAssetExportSession::setOutputURL(const QUrl& url) {
    std::lock_guard lock(m_mutex);
    m_outputURL = url;
}

QString AVAssetExportSession::outputFileType() const {
    std::lock_guard lock(m_mutex);
    return m_outputFileType;
}

void AVAssetExportSession::setOutputFileType(const QString& type) {
    std::lock_guard lock(m_mutex);
    m_outputFileType = type;
}

QStringList AVAssetExportSession::compatibleFileTypes() const {
    MediaInput input;
    ReadError reason = ReadError::None;
    if (!m_asset->URL().isLocalFile() || !input.open(m_asset->URL().toLocalFile(), &reason))
        return {};
    QStringList types;
    if (holdsAll(quickTimeFormat(), input.context(), true))
        types.append(AVFileTypeQuickTimeMovie);
    if (holdsAll(sourceFormat(m_asset->URL().toLocalFile(), input.context()), input.context(),
                 false))
        types.append(AVFileTypeSourceContainer);
    return types;
}

QList<AVMetadataItem> AVAssetExportSession::metadata() const {
    std::lock_guard lock(m_mutex);
    return m_metadata.value_or(QList<AVMetadataItem>());
}

void AVAssetExportSession::setMetadata(const QList<AVMetadataItem>& items) {
    std::lock_guard lock(m_mutex);
    m_metadata = items;
}

void AVAssetExportSession::setMetadataFilter(MetadataFilter removes) {
    std::lock_guard lock(m_mutex);
    m_metadataFilter = std::move(removes);
}

void AVAssetExportSession::setSampleFilterFactory(AVAssetSampleFilterFactory factory) {
    std::lock_guard lock(m_mutex);
    m_sampleFilterFactory = std::move(factory);
}

QString AVAssetExportSession::error() const {
    std::lock_guard lock(m_mutex);
    return m_error;
}

void AVAssetExportSession::cancelExport() {
    m_cancelled = true;
}

void AVAssetExportSession::exportAsynchronouslyWithCompletionHandler(
    std::function<void()> completion) {
    m_status = AVAssetExportSessionStatus::Waiting;
    auto self = shared_from_this();
    QThreadPool::globalInstance()->start([self, completion = std::move(completion)] {
        self->run();
        if (completion)
            completion();
    });
}

void AVAssetExportSession::run() {
    auto finish = [this](AVAssetExportSessionStatus status, const QString& error = {}) {
        {
            std::lock_guard lock(m_mutex);
            m_error = error;
        }
        m_status = status;
    };
    if (m_cancelled)
        return finish(AVAssetExportSessionStatus::Cancelled);
    m_status = AVAssetExportSessionStatus::Exporting;

    const QUrl url = outputURL();
    const QString fileType = outputFileType();
    const bool quickTime = fileType == AVFileTypeQuickTimeMovie;
    if (!quickTime && fileType != AVFileTypeSourceContainer)
        return finish(AVAssetExportSessionStatus::Failed,
                      QStringLiteral("unsupported output file type"));
    std::optional<QList<AVMetadataItem>> metadataItems;
    AVAssetSampleFilterFactory filterFactory;
    MetadataFilter metadataFilter;
    {
        std::lock_guard lock(m_mutex);
        metadataItems = m_metadata;
        filterFactory = m_sampleFilterFactory;
        metadataFilter = m_metadataFilter;
    }
    if (metadataItems)
        metadataFilter = nullptr;
    // The entries of a dictionary that the filter keeps.
    const auto copyKept = [&metadataFilter](AVDictionary** to, const AVDictionary* from) {
        if (!metadataFilter)
            return av_dict_copy(to, from, 0);
        const AVDictionaryEntry* entry = nullptr;
        while ((entry = av_dict_get(from, "", entry, AV_DICT_IGNORE_SUFFIX)))
            if (!metadataFilter(QString::fromUtf8(entry->key)))
                av_dict_set(to, entry->key, entry->value, 0);
        return 0;
    };
    if (!url.isLocalFile() || !m_asset->URL().isLocalFile())
        return finish(AVAssetExportSessionStatus::Failed, QStringLiteral("not a local file"));
    const QString outputPath = url.toLocalFile();
    const bool replace = m_replace.load();
    if (!replace && QFileInfo::exists(outputPath))
        return finish(AVAssetExportSessionStatus::Failed, QStringLiteral("the output file exists"));

    MediaInput input;
    ReadError reason = ReadError::None;
    if (!input.open(m_asset->URL().toLocalFile(), &reason))
        return finish(AVAssetExportSessionStatus::Failed, ReadErrors::text(reason));
    AVFormatContext* source = input.context();
    const AVOutputFormat* format =
        quickTime ? quickTimeFormat() : sourceFormat(m_asset->URL().toLocalFile(), source);
    if (!format)
        return finish(AVAssetExportSessionStatus::Failed,
                      QStringLiteral("no writer for the source's container"));

    // Written beside the target and renamed into place, so no half file is ever visible.
    QString partError;
    const auto part = PartialFile::create(
        outputPath, PartialFile::modeOf(m_asset->URL().toLocalFile()), &partError);
    if (!part)
        return finish(AVAssetExportSessionStatus::Failed, partError);
    const QString partPath = part->path();
    const QByteArray partUrl = "file:" + QFile::encodeName(partPath);

    AVFormatContext* rawOutput = nullptr;
    if (avformat_alloc_output_context2(&rawOutput, format, nullptr, partUrl.constData()) < 0 ||
        !rawOutput)
        return finish(AVAssetExportSessionStatus::Failed,
                      QStringLiteral("cannot make the output file"));
    std::unique_ptr<AVFormatContext, OutputDeleter> output(rawOutput);
    // With a metadata list of its own the copy tells nothing else: not even which program
    // wrote it.
    if (metadataItems || metadataFilter)
        output->flags |= AVFMT_FLAG_BITEXACT;

    std::vector<int> streamMap(source->nb_streams, -1);
    std::vector<std::unique_ptr<AVAssetSampleFilter>> filters(source->nb_streams);
    for (unsigned i = 0; i < source->nb_streams; ++i) {
        const AVStream* in = source->streams[i];
        const AVCodecParameters* par = in->codecpar;
        if (!isCopiedStream(in) || !hasParameters(par) ||
            !holds(output->oformat, par->codec_id, quickTime))
            continue;
        AVStream* out = avformat_new_stream(output.get(), nullptr);
        if (!out || avcodec_parameters_copy(out->codecpar, par) < 0)
            return finish(AVAssetExportSessionStatus::Failed, QStringLiteral("out of memory"));
        out->codecpar->codec_tag = keptCodecTag(output->oformat, par);
        if (filterFactory) {
            const QByteArray configuration(reinterpret_cast<const char*>(par->extradata),
                                           qMax(0, par->extradata_size));
            filters[i] =
                filterFactory(QString::fromLatin1(avcodec_get_name(par->codec_id)), configuration);
            if (filters[i] &&
                !setConfiguration(out->codecpar, filters[i]->configuration(configuration)))
                return finish(AVAssetExportSessionStatus::Failed, QStringLiteral("out of memory"));
        }
        out->time_base = in->time_base;
        out->disposition = in->disposition;
        if (!metadataItems)
            copyKept(&out->metadata, in->metadata);
        size_t size = 0;
        if (const uint8_t* matrix = av_stream_get_side_data(in, AV_PKT_DATA_DISPLAYMATRIX, &size)) {
            if (uint8_t* copy = av_stream_new_side_data(out, AV_PKT_DATA_DISPLAYMATRIX, size))
                memcpy(copy, matrix, size);
        }
        streamMap[i] = out->index;
    }
    if (output->nb_streams == 0)
        return finish(AVAssetExportSessionStatus::Failed, noStreamText());
    // A kept tag is written as it is, where the container would otherwise choose its own for
    // some codecs (H.264, DV, PCM); streams without one still get the container's.
    if (quickTime)
        output->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
    if (metadataItems) {
        for (const AVMetadataItem& item : std::as_const(*metadataItems)) {
            const auto value = item.stringValue();
            if (item.key().typeId() == QMetaType::QString && value)
                av_dict_set(&output->metadata, item.key().toString().toUtf8().constData(),
                            value->toUtf8().constData(), 0);
        }
    } else {
        copyKept(&output->metadata, source->metadata);
    }

    AVDictionary* options = nullptr;
    if (quickTime && hasQuickTimeKeys(output->metadata))
        av_dict_set(&options, "movflags", "use_metadata_tags", 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int result = avio_open2(&output->pb, partUrl.constData(), AVIO_FLAG_WRITE, nullptr, nullptr);
    if (result < 0) {
        av_dict_free(&options);
        return finish(AVAssetExportSessionStatus::Failed, MediaInput::errorText(result));
    }
    auto abandon = [&](AVAssetExportSessionStatus status, const QString& error) {
        avio_closep(&output->pb);
        finish(status, error); // the partial file goes with `part`
    };
    // The disk as the system names it; else the streams, which the copy cannot hold.
    const auto writeFailure = [&outputPath](int code) {
        return isOutputFileError(code)
                   ? QStringLiteral("cannot write %1: %2")
                         .arg(outputPath, MediaInput::errorText(code))
                   : failure("ExportErrorCannotWrite",
                             "the pictures and sound cannot be written into the copy");
    };
    result = avformat_write_header(output.get(), &options);
    av_dict_free(&options);
    if (result < 0)
        return abandon(AVAssetExportSessionStatus::Failed, writeFailure(result));

    // Damaged or joined recordings can step back in time, which no muxer takes: such a time
    // is moved just past the last one written, as the ffmpeg tool does.
    std::vector<int64_t> lastDts(output->nb_streams, AV_NOPTS_VALUE);
    qint64 written = 0;
    const auto write = [&](AVPacket* p) {
        int64_t& last = lastDts[size_t(p->stream_index)];
        if (p->pts != AV_NOPTS_VALUE && p->dts != AV_NOPTS_VALUE && p->pts < p->dts)
            p->pts = p->dts;
        if (p->dts != AV_NOPTS_VALUE && last != AV_NOPTS_VALUE && p->dts <= last) {
            p->dts = last + 1;
            if (p->pts != AV_NOPTS_VALUE && p->pts < p->dts)
                p->pts = p->dts;
        }
        if (p->dts != AV_NOPTS_VALUE)
            last = p->dts;
        ++written;
        return av_interleaved_write_frame(output.get(), p);
    };
    // One sample per AMR-NB frame, at its own time.
    const auto writeAmrFrames = [&](AVPacket* p, const std::vector<std::pair<int, int>>& frames,
                                    const AVStream* out) {
        const int64_t step = av_rescale_q(
            kAmrSamplesPerFrame, AVRational{1, out->codecpar->sample_rate}, out->time_base);
        for (size_t k = 0; k < frames.size(); ++k) {
            std::unique_ptr<AVPacket, PacketDeleter> part(av_packet_alloc());
            if (!part || av_new_packet(part.get(), frames[k].second) < 0)
                return AVERROR(ENOMEM);
            memcpy(part->data, p->data + frames[k].first, size_t(frames[k].second));
            part->stream_index = p->stream_index;
            part->flags = p->flags;
            part->duration = step;
            const int64_t offset = int64_t(k) * step;
            part->pts = p->pts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : p->pts + offset;
            part->dts = p->dts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : p->dts + offset;
            if (const int error = write(part.get()); error < 0)
                return error;
        }
        return 0;
    };

    const int64_t sourceSize = source->pb ? avio_size(source->pb) : -1;
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    if (!packet)
        return abandon(AVAssetExportSessionStatus::Failed, QStringLiteral("out of memory"));
    for (;;) {
        if (m_cancelled)
            return abandon(AVAssetExportSessionStatus::Cancelled, {});
        // Each read gets its own budget: a long movie is fine, a stuck demuxer is not.
        input.extendBudget(std::chrono::seconds(20));
        result = av_read_frame(source, packet.get());
        if (result == AVERROR_EOF)
            break;
        if (result < 0) {
            const ReadError reason = input.readError(result);
            return abandon(AVAssetExportSessionStatus::Failed,
                           reason == ReadError::TimedOut || reason == ReadError::OutOfMemory
                               ? ReadErrors::text(reason)
                               : failure("ExportErrorDamaged",
                                         "the pictures and sound cannot be read to the end (the "
                                         "file is damaged)"));
        }
        if (sourceSize > 0)
            m_progress = std::clamp(float(avio_tell(source->pb)) / float(sourceSize), 0.0f, 1.0f);
        const int in = packet->stream_index;
        if (in < 0 || in >= int(streamMap.size()) || streamMap[in] < 0) {
            av_packet_unref(packet.get());
            continue;
        }
        if (AVAssetSampleFilter* filter = filters[size_t(in)].get()) {
            const QByteArray original =
                QByteArray::fromRawData(reinterpret_cast<const char*>(packet->data), packet->size);
            QString why;
            const std::optional<QByteArray> kept = filter->sample(original, &why);
            if (!kept)
                return abandon(AVAssetExportSessionStatus::Failed, why);
            const bool same =
                kept->constData() == original.constData() && kept->size() == original.size();
            if (!same && !replaceData(packet.get(), *kept))
                return abandon(AVAssetExportSessionStatus::Failed, QStringLiteral("out of memory"));
        }
        AVStream* out = output->streams[streamMap[in]];
        av_packet_rescale_ts(packet.get(), source->streams[in]->time_base, out->time_base);
        packet->stream_index = out->index;
        packet->pos = -1;
        std::vector<std::pair<int, int>> frames;
        if (out->codecpar->codec_id == AV_CODEC_ID_AMR_NB)
            frames = amrFrames(packet.get());
        result =
            frames.size() > 1 ? writeAmrFrames(packet.get(), frames, out) : write(packet.get());
        av_packet_unref(packet.get());
        if (result < 0)
            return abandon(AVAssetExportSessionStatus::Failed, writeFailure(result));
    }
    if (written == 0)
        return abandon(
            AVAssetExportSessionStatus::Failed,
            failure("ExportErrorNoSample", "no picture or sound can be read from the file"));
    result = av_write_trailer(output.get());
    if (result < 0)
        return abandon(AVAssetExportSessionStatus::Failed, writeFailure(result));
    avio_closep(&output->pb);
    // Without leave to replace, a file that appeared meanwhile survives.
    QString commitError;
    if (!part->commit(outputPath, replace, &commitError))
        return finish(AVAssetExportSessionStatus::Failed, commitError);
    m_progress = 1.0f;
    finish(AVAssetExportSessionStatus::Completed);
}
