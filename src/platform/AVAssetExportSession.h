#pragma once

#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class AVAsset;

enum class AVAssetExportSessionStatus { Unknown, Waiting, Exporting, Completed, Failed, Cancelled };

// Writes a copy of an asset as a QuickTime movie. The streams are copied as they are (no
// re-encoding), with the container metadata and each track's display rotation; streams a
// QuickTime movie cannot hold are left out. The copy is written beside the output URL and
// renamed into place when complete, so a failed or cancelled export leaves no file; an
// existing file at the output URL is never overwritten (the export fails).
class AVAssetExportSession : public std::enable_shared_from_this<AVAssetExportSession> {
    struct Private {};

public:
    AVAssetExportSession(Private, std::shared_ptr<AVAsset> asset, const QString& presetName);

    // None when the preset is unknown (AVAssetExportPresetHighestQuality and
    // AVAssetExportPresetPassthrough both copy the streams).
    static std::shared_ptr<AVAssetExportSession> initWithAsset(std::shared_ptr<AVAsset> asset,
                                                               const QString& presetName);

    QString presetName() const { return m_presetName; }
    QUrl outputURL() const;
    void setOutputURL(const QUrl& url);
    // Only AVFileTypeQuickTimeMovie is written.
    QString outputFileType() const;
    void setOutputFileType(const QString& type);

    // Runs the export on a worker thread and calls `completion` there once, with the final
    // status set. The session stays alive until the completion has run.
    void exportAsynchronouslyWithCompletionHandler(std::function<void()> completion);
    // Stops a running export soon; its status becomes Cancelled.
    void cancelExport();

    AVAssetExportSessionStatus status() const { return m_status.load(); }
    // Why the export failed; empty otherwise.
    QString error() const;

private:
    void run();

    std::shared_ptr<AVAsset> m_asset;
    const QString m_presetName;
    mutable std::mutex m_mutex;
    QUrl m_outputURL;
    QString m_outputFileType;
    QString m_error;
    std::atomic<AVAssetExportSessionStatus> m_status{AVAssetExportSessionStatus::Unknown};
    std::atomic<bool> m_cancelled{false};
};
