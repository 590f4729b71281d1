#include "platform/AVAssetExportSession.h"

#include "platform/AVAsset.h"
#include "platform/AVFoundationKeys.h"
#include "platform/PartialFile.h"
#include "platform/audiovisual/MediaInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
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

bool holdsAll(const AVOutputFormat* format, const AVFormatContext* source, bool strict) {
    if (!format)
        return false;
    bool any = false;
    for (unsigned i = 0; i < source->nb_streams; ++i) {
        const AVStream* stream = source->streams[i];
        if (!isCopiedStream(stream))
            continue;
        if (!holds(format, stream->codecpar->codec_id, strict))
            return false;
        any = true;
    }
    return any;
}

} // namespace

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
    {
        std::lock_guard lock(m_mutex);
        metadataItems = m_metadata;
    }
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
    if (metadataItems)
        output->flags |= AVFMT_FLAG_BITEXACT;

    std::vector<int> streamMap(source->nb_streams, -1);
    for (unsigned i = 0; i < source->nb_streams; ++i) {
        const AVStream* in = source->streams[i];
        const AVCodecParameters* par = in->codecpar;
        if (!isCopiedStream(in) || !holds(output->oformat, par->codec_id, quickTime))
            continue;
        AVStream* out = avformat_new_stream(output.get(), nullptr);
        if (!out || avcodec_parameters_copy(out->codecpar, par) < 0)
            return finish(AVAssetExportSessionStatus::Failed, QStringLiteral("out of memory"));
        out->codecpar->codec_tag = 0;
        out->time_base = in->time_base;
        out->disposition = in->disposition;
        if (!metadataItems)
            av_dict_copy(&out->metadata, in->metadata, 0);
        size_t size = 0;
        if (const uint8_t* matrix = av_stream_get_side_data(in, AV_PKT_DATA_DISPLAYMATRIX, &size)) {
            if (uint8_t* copy = av_stream_new_side_data(out, AV_PKT_DATA_DISPLAYMATRIX, size))
                memcpy(copy, matrix, size);
        }
        streamMap[i] = out->index;
    }
    if (output->nb_streams == 0)
        return finish(AVAssetExportSessionStatus::Failed,
                      QStringLiteral("no video or audio stream the container can hold"));
    if (metadataItems) {
        for (const AVMetadataItem& item : std::as_const(*metadataItems)) {
            const auto value = item.stringValue();
            if (item.key().typeId() == QMetaType::QString && value)
                av_dict_set(&output->metadata, item.key().toString().toUtf8().constData(),
                            value->toUtf8().constData(), 0);
        }
    } else {
        av_dict_copy(&output->metadata, source->metadata, 0);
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
    result = avformat_write_header(output.get(), &options);
    av_dict_free(&options);
    if (result < 0)
        return abandon(AVAssetExportSessionStatus::Failed, MediaInput::errorText(result));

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
        if (result < 0)
            return abandon(AVAssetExportSessionStatus::Failed, MediaInput::errorText(result));
        if (sourceSize > 0)
            m_progress = std::clamp(float(avio_tell(source->pb)) / float(sourceSize), 0.0f, 1.0f);
        const int in = packet->stream_index;
        if (in < 0 || in >= int(streamMap.size()) || streamMap[in] < 0) {
            av_packet_unref(packet.get());
            continue;
        }
        AVStream* out = output->streams[streamMap[in]];
        av_packet_rescale_ts(packet.get(), source->streams[in]->time_base, out->time_base);
        packet->stream_index = out->index;
        packet->pos = -1;
        result = av_interleaved_write_frame(output.get(), packet.get());
        av_packet_unref(packet.get());
        if (result < 0)
            return abandon(AVAssetExportSessionStatus::Failed, MediaInput::errorText(result));
    }
    result = av_write_trailer(output.get());
    if (result < 0)
        return abandon(AVAssetExportSessionStatus::Failed, MediaInput::errorText(result));
    avio_closep(&output->pb);
    // Without leave to replace, a file that appeared meanwhile survives.
    QString commitError;
    if (!part->commit(outputPath, replace, &commitError))
        return finish(AVAssetExportSessionStatus::Failed, commitError);
    m_progress = 1.0f;
    finish(AVAssetExportSessionStatus::Completed);
}
