#pragma once

#include <QString>

#include <chrono>

struct AVFormatContext;

// A media file opened for demuxing, private to the audiovisual layer.
//
// Only local files are opened (no network or other protocols, also not for playlists that
// name further files), the demuxer's log stays quiet, and every read gives up once the time
// budget is spent, so a hostile file cannot hold a thread for long.
class MediaInput {
public:
    MediaInput() = default;
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    // Opens the file and, unless the container's headers already give every stream's
    // parameters, probes the streams. False with `error` set when it does not open.
    bool open(const QString& path, QString* error,
              std::chrono::milliseconds budget = std::chrono::seconds(20));

    AVFormatContext* context() const { return m_context; }
    bool isQuickTimeFamily() const;

    // Restarts the time budget for a further stretch of reading.
    void extendBudget(std::chrono::milliseconds budget);
    bool timedOut() const;

    // The text of an FFmpeg error code.
    static QString errorText(int code);
    // Makes FFmpeg quiet (once per process) unless lumivant.debug logging is on.
    static void initLibraries();

private:
    static int interrupted(void* opaque);

    AVFormatContext* m_context = nullptr;
    std::chrono::steady_clock::time_point m_deadline;
};
