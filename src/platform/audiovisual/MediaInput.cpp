#include "MediaInput.h"

#include "DebugLog.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <QFile>
#include <QFileInfo>

#include <mutex>

MediaInput::~MediaInput() {
    if (m_context)
        avformat_close_input(&m_context);
}

void MediaInput::initLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(lumivantDebug().isDebugEnabled() ? AV_LOG_WARNING : AV_LOG_QUIET);
    });
}

QString MediaInput::errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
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

bool MediaInput::open(const QString& path, QString* error, std::chrono::milliseconds budget) {
    initLibraries();
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = QStringLiteral("not a file");
        return false;
    }
    if (info.size() == 0) {
        *error = QStringLiteral("empty file");
        return false;
    }
    m_context = avformat_alloc_context();
    if (!m_context) {
        *error = QStringLiteral("out of memory");
        return false;
    }
    extendBudget(budget);
    m_context->interrupt_callback.callback = &MediaInput::interrupted;
    m_context->interrupt_callback.opaque = this;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // "file:" keeps a colon in the name from being read as a protocol.
    const QByteArray url = "file:" + QFile::encodeName(info.absoluteFilePath());
    int result = avformat_open_input(&m_context, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        // avformat_open_input frees the context on failure.
        m_context = nullptr;
        *error = timedOut() ? QStringLiteral("timed out") : errorText(result);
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
        result = avformat_find_stream_info(m_context, nullptr);
        if (result < 0 || timedOut()) {
            *error = timedOut() ? QStringLiteral("timed out") : errorText(result);
            return false;
        }
    }
    return true;
}
