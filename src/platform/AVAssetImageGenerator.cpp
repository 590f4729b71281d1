#include "platform/AVAssetImageGenerator.h"

#include "format/DebugLog.h"
#include "platform/AVAsset.h"
#include "platform/audiovisual/MediaInput.h"
#include "settings/SettingInstance.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <memory>

namespace {

constexpr int kMaxPackets = 4096; // a first frame that needs more is not coming
constexpr int kMaxSide = 32768;

struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleDeleter {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

// The first video stream that is a picture sequence, not a cover picture.
int firstVideoStream(const AVFormatContext* context) {
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream* stream = context->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return int(i);
    }
    return -1;
}

// The frame's display size (sample aspect applied), fitted into the maximum size without
// growing.
QSize targetSize(const AVFrame* frame, const QSizeF& maximum) {
    double width = frame->width;
    const double height = frame->height;
    const AVRational sar = frame->sample_aspect_ratio;
    if (sar.num > 0 && sar.den > 0)
        width = width * sar.num / sar.den;
    double scale = 1.0;
    if (maximum.width() > 0)
        scale = std::min(scale, maximum.width() / width);
    if (maximum.height() > 0)
        scale = std::min(scale, maximum.height() / height);
    return QSize(std::max(1, int(std::lround(width * scale))),
                 std::max(1, int(std::lround(height * scale))));
}

// A display matrix as a quarter turn or mirror without translation, or identity for anything
// else (a scaled or skewed matrix is not a rotation a picture can be turned by exactly).
QTransform quarterTurn(const QTransform& matrix) {
    const double det = matrix.m11() * matrix.m22() - matrix.m12() * matrix.m21();
    if (!std::isfinite(det) || std::abs(det) < 1e-9)
        return {};
    const double unit = std::sqrt(std::abs(det));
    const auto snap = [unit](double value, int* out) {
        const double v = value / unit;
        const double r = std::round(v);
        *out = int(r);
        return std::abs(v - r) < 1e-3 && std::abs(r) <= 1;
    };
    int a, b, c, d;
    if (!snap(matrix.m11(), &a) || !snap(matrix.m12(), &b) || !snap(matrix.m21(), &c) ||
        !snap(matrix.m22(), &d) || std::abs(a) + std::abs(b) != 1 || std::abs(c) + std::abs(d) != 1)
        return {};
    return QTransform(a, b, c, d, 0, 0);
}

// Whether a quarter turn swaps width and height.
bool swapsSides(const QTransform& turn) {
    return turn.m11() == 0;
}

QImage toImage(const AVFrame* frame, QSizeF maximum, const QTransform& turn) {
    if (frame->width <= 0 || frame->height <= 0 || frame->width > kMaxSide ||
        frame->height > kMaxSide || frame->format < 0)
        return {};
    // The maximum is that of the picture shown, so it is fitted against the turned frame.
    if (swapsSides(turn))
        maximum.transpose();
    const QSize size = targetSize(frame, maximum);
    if (size.width() > kMaxSide || size.height() > kMaxSide)
        return {};
    std::unique_ptr<SwsContext, ScaleDeleter> scaler(sws_getContext(
        frame->width, frame->height, AVPixelFormat(frame->format), size.width(), size.height(),
        AV_PIX_FMT_RGB24, SWS_AREA | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    if (!scaler)
        return {};
    QImage image(size, QImage::Format_RGB888);
    if (image.isNull())
        return {};
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    const int rows =
        sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
    if (rows != size.height())
        return {};
    return turn.isIdentity() ? image : image.transformed(turn);
}

} // namespace

AVAssetImageGenerator::AVAssetImageGenerator(std::shared_ptr<AVAsset> asset)
    : m_asset(std::move(asset)),
      m_maximumPixelCount(SettingInstance::sharedSingleton().maxDecodePixels()) {}

QImage AVAssetImageGenerator::copyCGImageAtTime(const CMTime& time, CMTime* actualTime,
                                                ReadError* error) const {
    ReadError reason = ReadError::None;
    QImage image;
    auto fail = [&](ReadError why) {
        if (error)
            *error = why;
        return QImage();
    };
    if (!m_asset || !m_asset->URL().isLocalFile())
        return fail(ReadError::NotLocalFile);

    MediaInput input;
    input.setMaximumPixelCount(m_maximumPixelCount);
    if (!input.open(m_asset->URL().toLocalFile(), &reason))
        return fail(reason);
    AVFormatContext* context = input.context();
    const int index = firstVideoStream(context);
    if (index < 0)
        return fail(ReadError::NoVideoTrack);
    for (unsigned i = 0; i < context->nb_streams; ++i)
        context->streams[i]->discard = int(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    AVStream* stream = context->streams[index];
    const QTransform turn = m_appliesPreferredTrackTransform
                                ? quarterTurn(MediaInput::displayTransform(stream))
                                : QTransform();

    // The size the container declares is checked before the decoder exists; the decoder
    // holds the cap for the size it finds in the stream itself.
    if (qint64(stream->codecpar->width) * stream->codecpar->height > m_maximumPixelCount) {
        qCDebug(lumivantDebug, "frame of %d x %d is above the pixel cap", stream->codecpar->width,
                stream->codecpar->height);
        return fail(ReadError::TooLarge);
    }

    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        qCDebug(lumivantDebug, "no decoder for %s", avcodec_get_name(stream->codecpar->codec_id));
        return fail(ReadError::CannotDecode);
    }
    std::unique_ptr<AVCodecContext, CodecContextDeleter> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        return fail(ReadError::CannotDecode);
    // Frame threads would hold the first picture back until each has had a packet.
    decoder->thread_count = 0;
    decoder->thread_type = FF_THREAD_SLICE;
    // The decoder counts rows padded to its alignment: a little room keeps a frame at the cap.
    decoder->max_pixels = m_maximumPixelCount + m_maximumPixelCount / 16;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return fail(ReadError::CannotDecode);

    // A time after the start: seek to the key frame before it and decode up to it.
    int64_t target = AV_NOPTS_VALUE;
    const double seconds = CMTimeGetSeconds(time);
    if (std::isfinite(seconds) && seconds > 0) {
        target = int64_t(seconds / av_q2d(stream->time_base));
        if (stream->start_time != AV_NOPTS_VALUE)
            target += stream->start_time;
        if (av_seek_frame(context, index, target, AVSEEK_FLAG_BACKWARD) < 0)
            target = AV_NOPTS_VALUE;
    }

    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
    if (!packet || !frame)
        return fail(ReadError::OutOfMemory);

    input.extendBudget(std::chrono::seconds(20));
    bool draining = false;
    for (int packets = 0; packets < kMaxPackets && !input.timedOut();) {
        int result = avcodec_receive_frame(decoder.get(), frame.get());
        if (result == 0) {
            const int64_t pts = frame->best_effort_timestamp;
            if (target != AV_NOPTS_VALUE && pts != AV_NOPTS_VALUE && pts < target) {
                av_frame_unref(frame.get());
                continue;
            }
            image = toImage(frame.get(), m_maximumSize, turn);
            if (image.isNull())
                return fail(ReadError::CannotDecode);
            if (actualTime) {
                int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
                int64_t value = pts != AV_NOPTS_VALUE ? pts - start : 0;
                *actualTime = stream->time_base.num == 1
                                  ? CMTime::make(value, stream->time_base.den)
                                  : CMTime::make(av_rescale_q(value, stream->time_base,
                                                              AVRational{1, AV_TIME_BASE}),
                                                 AV_TIME_BASE);
            }
            return image;
        }
        if (result == AVERROR_EOF || (result != AVERROR(EAGAIN)))
            break;
        if (draining)
            break;
        result = av_read_frame(context, packet.get());
        if (result < 0) {
            draining = true;
            avcodec_send_packet(decoder.get(), nullptr);
            continue;
        }
        if (packet->stream_index == index) {
            ++packets;
            // A broken packet is skipped; the decoder may still find a picture in the next.
            avcodec_send_packet(decoder.get(), packet.get());
        }
        av_packet_unref(packet.get());
    }
    return fail(input.timedOut() ? ReadError::TimedOut : ReadError::NoVideoFrame);
}
