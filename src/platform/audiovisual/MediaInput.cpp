#include "platform/audiovisual/MediaInput.h"

#include "format/DebugLog.h"
#include "settings/SettingInstance.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <vector>

namespace {

// The demuxers of media containers (the first name of FFmpeg's list for each). The others
// FFmpeg knows include playlists (HLS, DASH), file lists (concat), image sequences and text
// formats, some of which open further files named inside them.
const char* const kMediaDemuxers[] = {
    "mov", "matroska", "avi", "mpegts", "mpeg", "flv",  "asf", "wtv", "ogg",
    "mp3", "aac",      "wav", "w64",    "aiff", "flac", "caf", "ac3", "eac3",
    "amr", "wv",       "ape", "au",     "mxf",  "dv",   "rm",  "nut",
};

bool isMediaDemuxer(const AVInputFormat* format) {
    if (!format || !format->name)
        return false;
    const QByteArray first = QByteArray(format->name).split(',').first();
    for (const char* name : kMediaDemuxers)
        if (first == name)
            return true;
    return false;
}

// Every open a demuxer asks for (a further file, segment or data reference) is refused; the
// file itself is opened before the demuxer starts.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

} // namespace

MediaInput::MediaInput()
    : m_maximumPixelCount(SettingInstance::sharedSingleton().maxDecodePixels()) {}

MediaInput::~MediaInput() {
    closeInput();
}

void MediaInput::closeInput() {
    // The file's I/O context is ours (custom I/O), so it outlives the demuxer's context.
    if (m_context)
        avformat_close_input(&m_context);
    if (m_io)
        avio_closep(&m_io);
}

void MediaInput::initLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(lumivantDebug().isDebugEnabled() ? AV_LOG_WARNING : AV_LOG_QUIET);
    });
}

QTransform MediaInput::displayTransform(const AVStream* stream) {
    // 16.16 fixed point a, b, c, d, tx, ty (u, v and w of the third column are left out).
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!data || size < 9 * sizeof(int32_t))
        return {};
    const auto* m = reinterpret_cast<const int32_t*>(data);
    auto fixed = [](int32_t v) { return double(v) / 65536.0; };
    return QTransform(fixed(m[0]), fixed(m[1]), fixed(m[3]), fixed(m[4]), fixed(m[6]), fixed(m[7]));
}

QString MediaInput::errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

ReadError MediaInput::readError(int code) const {
    if (timedOut())
        return ReadError::TimedOut;
    qCDebug(lumivantDebug, "media error----:%s", qUtf8Printable(errorText(code)));
    switch (code) {
    case AVERROR(ENOMEM):
        return ReadError::OutOfMemory;
    case AVERROR(EACCES):
    case AVERROR(EPERM):
        return ReadError::PermissionDenied;
    case AVERROR(ENOENT):
        return ReadError::NoSuchFile;
    case AVERROR_EOF:
        return ReadError::TruncatedData;
    case AVERROR_INVALIDDATA:
        return ReadError::CorruptStructure;
    default:
        return ReadError::NotMediaFile;
    }
}

int MediaInput::interrupted(void* opaque) {
    return static_cast<const MediaInput*>(opaque)->timedOut() ? 1 : 0;
}

void MediaInput::extendBudget(std::chrono::milliseconds budget) {
    m_deadline = std::chrono::steady_clock::now() + budget;
}

bool MediaInput::timedOut() const {
    return std::chrono::steady_clock::now() > m_deadline;
}

bool MediaInput::isQuickTimeFamily() const {
    return m_context && m_context->iformat && m_context->iformat->name &&
           QByteArray(m_context->iformat->name).startsWith("mov,");
}

bool MediaInput::open(const QString& path, ReadError* error, std::chrono::milliseconds budget) {
    initLibraries();
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = info.exists() ? ReadError::NotRegularFile : ReadError::NoSuchFile;
        return false;
    }
    if (info.size() == 0) {
        *error = ReadError::EmptyFile;
        return false;
    }
    m_context = avformat_alloc_context();
    if (!m_context) {
        *error = ReadError::OutOfMemory;
        return false;
    }
    extendBudget(budget);
    m_context->interrupt_callback.callback = &MediaInput::interrupted;
    m_context->interrupt_callback.opaque = this;
    m_context->io_open = &refuseNestedOpen;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // "file:" keeps a colon in the name from being read as a protocol.
    const QByteArray url = "file:" + QFile::encodeName(info.absoluteFilePath());
    int result = avio_open2(&m_io, url.constData(), AVIO_FLAG_READ, &m_context->interrupt_callback,
                            &options);
    av_dict_free(&options);
    if (result < 0) {
        closeInput();
        *error = readError(result);
        return false;
    }
    const AVInputFormat* format = nullptr;
    result = av_probe_input_buffer2(m_io, &format, url.constData(), m_context, 0, 0);
    if (result < 0 || !isMediaDemuxer(format)) {
        qCDebug(lumivantDebug) << "not a media file----:" << (format ? format->name : "none");
        closeInput();
        *error = timedOut() ? ReadError::TimedOut : ReadError::NotMediaFile;
        return false;
    }
    m_context->pb = m_io;
    m_context->flags |= AVFMT_FLAG_CUSTOM_IO;
    result = avformat_open_input(&m_context, url.constData(), format, nullptr);
    if (result < 0) {
        // avformat_open_input frees the context on failure.
        m_context = nullptr;
        closeInput();
        *error = readError(result);
        return false;
    }
    // QuickTime and MPEG-4 headers give sizes, rates and durations; other containers are
    // probed by reading a little of each stream.
    bool complete = isQuickTimeFamily();
    for (unsigned i = 0; complete && i < m_context->nb_streams; ++i) {
        const AVCodecParameters* par = m_context->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && (par->width <= 0 || par->height <= 0))
            complete = false;
        if (par->codec_type == AVMEDIA_TYPE_AUDIO && par->sample_rate <= 0)
            complete = false;
    }
    if (!complete) {
        // Probing decodes a frame of each stream: hold it to the pixel cap.
        const unsigned streams = m_context->nb_streams;
        std::vector<AVDictionary*> streamOptions(streams, nullptr);
        for (AVDictionary*& entry : streamOptions)
            av_dict_set_int(&entry, "max_pixels", m_maximumPixelCount, 0);
        result = avformat_find_stream_info(m_context, streamOptions.data());
        for (AVDictionary*& entry : streamOptions)
            av_dict_free(&entry);
        if (result < 0 || timedOut()) {
            *error = readError(result);
            return false;
        }
    }
    return true;
}
