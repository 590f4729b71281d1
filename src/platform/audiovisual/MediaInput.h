#pragma once

#include "platform/ReadError.h"

#include <QString>
#include <QTransform>

#include <chrono>

struct AVFormatContext;
struct AVStream;

struct AVIOContext;

// A media file opened for demuxing, private to the audiovisual layer.
//
// Only the demuxers of real media containers are used, and none of them may open a further
// file or URL: a playlist or file list that names other files is "not a media file". The
// demuxer's log stays quiet, every read gives up once the time budget is spent, and stream
// probing decodes no picture above the pixel cap, so a hostile file cannot hold a thread or
// memory for long.
class MediaInput {
public:
    MediaInput();
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    // Opens the file and, unless the container's headers already give every stream's
    // parameters, probes the streams. False with `error` set when it does not open.
    bool open(const QString& path, ReadError* error,
              std::chrono::milliseconds budget = std::chrono::seconds(20));

    // Pictures with more pixels than this are not decoded while probing; the
    // "maxDecodePixels" setting by default. Set before open().
    void setMaximumPixelCount(qint64 pixels) { m_maximumPixelCount = pixels; }
    qint64 maximumPixelCount() const { return m_maximumPixelCount; }

    AVFormatContext* context() const { return m_context; }
    bool isQuickTimeFamily() const;

    // Restarts the time budget for a further stretch of reading.
    void extendBudget(std::chrono::milliseconds budget);
    bool timedOut() const;

    // How a stream's stored frames are turned for display: its display matrix (the
    // row-vector form of the movie's track header), identity when it has none.
    static QTransform displayTransform(const AVStream* stream);

    // The text of an FFmpeg error code.
    static QString errorText(int code);
    // The reason for an FFmpeg error code (a time-out when the budget is spent).
    ReadError readError(int code) const;
    // Makes FFmpeg quiet (once per process) unless lumivant.debug logging is on.
    static void initLibraries();

private:
    static int interrupted(void* opaque);
    void closeInput();

    AVFormatContext* m_context = nullptr;
    AVIOContext* m_io = nullptr;
    qint64 m_maximumPixelCount;
    std::chrono::steady_clock::time_point m_deadline;
};
