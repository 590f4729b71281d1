#include "AVAssetExportSession.h"

#include "AVAsset.h"
#include "AVFoundationKeys.h"
#include "audiovisual/MediaInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QUuid>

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
    if (outputFileType() != AVFileTypeQuickTimeMovie)
        return finish(AVAssetExportSessionStatus::Failed,
                      QStringLiteral("unsupported output file type"));
    if (!url.isLocalFile() || !m_asset->URL().isLocalFile())
        return finish(AVAssetExportSessionStatus::Failed, QStringLiteral("not a local file"));
    const QString outputPath = url.toLocalFile();
    if (QFileInfo::exists(outputPath))
        return finish(AVAssetExportSessionStatus::Failed, QStringLiteral("the output file exists"));

    MediaInput input;
    ReadError reason = ReadError::None;
    if (!input.open(m_asset->URL().toLocalFile(), &reason))
        return finish(AVAssetExportSessionStatus::Failed, ReadErrors::text(reason));
    AVFormatContext* source = input.context();

    // Written beside the target and renamed into place, so no half file is ever visible.
    const QFileInfo target(outputPath);
    const QString partPath = target.dir().filePath(
        QStringLiteral(".%1.%2.part")
            .arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const QByteArray partUrl = "file:" + QFile::encodeName(partPath);

    AVFormatContext* rawOutput = nullptr;
    if (avformat_alloc_output_context2(&rawOutput, nullptr, "mov", partUrl.constData()) < 0 ||
        !rawOutput)
        return finish(AVAssetExportSessionStatus::Failed,
                      QStringLiteral("cannot make a QuickTime movie"));
    std::unique_ptr<AVFormatContext, OutputDeleter> output(rawOutput);

    std::vector<int> streamMap(source->nb_streams, -1);
    for (unsigned i = 0; i < source->nb_streams; ++i) {
        const AVStream* in = source->streams[i];
        const AVCodecParameters* par = in->codecpar;
        const bool media = par->codec_type == AVMEDIA_TYPE_VIDEO ||
                           par->codec_type == AVMEDIA_TYPE_AUDIO ||
                           par->codec_type == AVMEDIA_TYPE_SUBTITLE;
        if (!media || (in->disposition & AV_DISPOSITION_ATTACHED_PIC) ||
            avformat_query_codec(output->oformat, par->codec_id, FF_COMPLIANCE_NORMAL) != 1)
            continue;
        AVStream* out = avformat_new_stream(output.get(), nullptr);
        if (!out || avcodec_parameters_copy(out->codecpar, par) < 0)
            return finish(AVAssetExportSessionStatus::Failed, QStringLiteral("out of memory"));
        out->codecpar->codec_tag = 0;
        out->time_base = in->time_base;
        out->disposition = in->disposition;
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
                      QStringLiteral("no stream a QuickTime movie can hold"));
    av_dict_copy(&output->metadata, source->metadata, 0);

    AVDictionary* options = nullptr;
    if (hasQuickTimeKeys(source->metadata))
        av_dict_set(&options, "movflags", "use_metadata_tags", 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int result = avio_open2(&output->pb, partUrl.constData(), AVIO_FLAG_WRITE, nullptr, nullptr);
    if (result < 0) {
        av_dict_free(&options);
        return finish(AVAssetExportSessionStatus::Failed, MediaInput::errorText(result));
    }
    auto abandon = [&](AVAssetExportSessionStatus status, const QString& error) {
        avio_closep(&output->pb);
        QFile::remove(partPath);
        finish(status, error);
    };
    result = avformat_write_header(output.get(), &options);
    av_dict_free(&options);
    if (result < 0)
        return abandon(AVAssetExportSessionStatus::Failed, MediaInput::errorText(result));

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
    // rename() refuses to replace an existing file, so one that appeared meanwhile survives.
    if (!QFile::rename(partPath, outputPath)) {
        QFile::remove(partPath);
        return finish(AVAssetExportSessionStatus::Failed,
                      QStringLiteral("cannot write %1").arg(outputPath));
    }
    finish(AVAssetExportSessionStatus::Completed);
}
