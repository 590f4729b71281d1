#pragma once

#include "share/StripSelection.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QTimer;
class VideoStripper;

// One "share without metadata": the copy of a file without its metadata, made off the GUI
// thread into a private folder of its own (ExportDirectory) under the file's name (a picture
// written anew takes the suffix of its new format). A failed or cancelled job leaves nothing
// behind.
//
// Threads: made, started and cancelled on the thread that owns it (the GUI thread), where its
// signals arrive; the work runs on pool threads.
class StripJob : public QObject {
    Q_OBJECT
public:
    // `only`: a copy that keeps its metadata but what the selection names (PartialStripper,
    // VideoStripper), under the original's name.
    StripJob(const QString& source, bool isVideo, QObject* parent = nullptr,
             std::optional<StripSelection> only = std::nullopt);
    ~StripJob() override;

    // `base` is where the private folder goes (the user's cache unless a test says otherwise).
    void start(const QString& base = QString());
    void cancel();

    QString source() const { return m_source; }
    bool isVideo() const { return m_isVideo; }
    const std::optional<StripSelection>& only() const { return m_only; }
    bool isCancelled() const { return m_cancelled; }

signals:
    // 0...1; only videos report steps between.
    void progressChanged(double progress);
    // Once. `outputPath` is the copy; `error` says why there is none (also for a cancel).
    void finished(bool ok, const QString& outputPath, const QString& error);

private:
    void complete(bool ok, const QString& outputPath, const QString& error);

    const QString m_source;
    const bool m_isVideo;
    const std::optional<StripSelection> m_only;
    QString m_folder;
    bool m_cancelled = false;
    bool m_done = false;
    std::shared_ptr<VideoStripper> m_video;
    QTimer* m_progressTimer = nullptr;
};
