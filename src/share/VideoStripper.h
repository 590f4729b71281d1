#pragma once

#include "share/PrivacyFinding.h"
#include "share/StripSelection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class AVAssetExportSession;

// Copies of movie and audio files without metadata: the video and audio streams remuxed
// without re-encoding (their packets unchanged, each track's display rotation kept) into a
// QuickTime movie, or into the source's own container when QuickTime cannot hold them. The
// copy has no container or stream metadata, creation times of zero, and none of the source's
// other tracks (timed metadata such as locations, camera telemetry, timecode, subtitles),
// chapters or cover pictures.
//
// A partial copy (StripSelection) keeps the container and stream metadata but the entries the
// selection names; the other tracks are left out all the same (a location track among them),
// and so is what the pictures themselves carry (a camcorder's position in its user data).
//
// The copy is written under a temporary name beside the target and renamed into place, so a
// failure or a cancel leaves nothing behind; the original is only read.
//
// Threads: start() returns at once and does all work on pool threads; `completion` runs once,
// on one of them. progress() and cancel() may be called from any thread.
class VideoStripper : public std::enable_shared_from_this<VideoStripper> {
    struct Private {};

public:
    using Completion = std::function<void(bool ok, const QString& error)>;

    explicit VideoStripper(Private);

    // `only`: a partial copy without what it names (`findings`: what the source gives away,
    // whose keys go with it).
    struct Partial {
        StripSelection only;
        QList<PrivacyFinding> findings;
    };

    static std::shared_ptr<VideoStripper> start(const QString& source, const QString& target,
                                                bool replace, Completion completion,
                                                std::optional<Partial> partial = std::nullopt);

    // Names the copy for the container about to be written: `suffix` is "mov" for a QuickTime
    // movie, else the source's own. An empty path refuses the copy, with the reason in
    // `error`. Asked again when the export falls back to another container, so the copy is
    // named after the container written. Runs on a pool thread.
    using Naming = std::function<QString(const QString& suffix, QString* error)>;

    // As start(), into `folder` under the source's name with the suffix of the container
    // written; `completion` gets the path of the copy.
    using FolderCompletion =
        std::function<void(bool ok, const QString& written, const QString& error)>;
    static std::shared_ptr<VideoStripper>
    startInFolder(const QString& source, const QString& folder, FolderCompletion completion,
                  std::optional<Partial> partial = std::nullopt);

    // 0...1 while it runs.
    float progress() const;
    void cancel();

    // As start(), waiting for the end (for the command line; not from a pool thread).
    static bool stripFile(const QString& source, const QString& target, bool replace,
                          QString* error, std::optional<Partial> partial = std::nullopt);
    // The same with the copy named by `naming`; `written` gets its path.
    static bool stripNamed(const QString& source, const Naming& naming, bool replace,
                           QString* written, QString* error,
                           std::optional<Partial> partial = std::nullopt);

private:
    void run(const QString& source, const Naming& naming, bool replace,
             const FolderCompletion& completion);
    // Exports as the first of `fileTypes`; the next one is tried when the container turns
    // the streams down.
    void exportAs(const QString& source, QStringList fileTypes, const Naming& naming, bool replace,
                  const FolderCompletion& completion);
    std::shared_ptr<AVAssetExportSession> session() const;

    std::optional<Partial> m_partial; // set before the work starts
    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_mutex;
    std::shared_ptr<AVAssetExportSession> m_session;
};
