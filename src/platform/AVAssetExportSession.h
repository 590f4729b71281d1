#pragma once

#include "platform/AVAssetSampleFilter.h"
#include "platform/AVMetadataItem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class AVAsset;

enum class AVAssetExportSessionStatus { Unknown, Waiting, Exporting, Completed, Failed, Cancelled };

// The source's own container (the format its file name names), for streams a QuickTime movie
// cannot hold.
inline const QString AVFileTypeSourceContainer = QStringLiteral("lumivant.source-container");

// Writes a copy of an asset's video and audio streams as a QuickTime movie (or in the
// source's own container). The streams are copied as they are (no re-encoding, unless a sample
// filter rewrites their samples), with each track's codec tag and display rotation; other
// tracks (data, timed metadata, timecode, subtitles) and cover pictures are left out, and so
// are streams the container cannot hold and streams whose parameters could not be read.
// Unless a metadata list is set, the container and stream metadata are copied too. A copy
// that would hold no sample at all fails. The copy is written beside the
// output URL and renamed into place when complete, so a failed or cancelled export leaves no
// file; an existing file at the output URL is not overwritten (the export fails) unless
// setReplacesExistingFile() says so. The copy gets at most the source's permission bits.
//
// Threads: set up the session on one thread, then export; status(), progress(), error() and
// cancelExport() may be called from any thread while it runs.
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
    // Whether a file at the output URL is replaced (only once the copy is complete).
    bool replacesExistingFile() const { return m_replace.load(); }
    void setReplacesExistingFile(bool replace) { m_replace = replace; }
    // AVFileTypeQuickTimeMovie or AVFileTypeSourceContainer.
    QString outputFileType() const;
    void setOutputFileType(const QString& type);
    // The file types that hold every video and audio stream of the asset, QuickTime first;
    // reads the file (on the caller's thread).
    QStringList compatibleFileTypes() const;

    // The container metadata of the copy. Once set (an empty list included), the copy carries
    // exactly these items (those with a text key and a text value) and nothing else: no
    // stream metadata, no writing application, creation times of zero.
    QList<AVMetadataItem> metadata() const;
    void setMetadata(const QList<AVMetadataItem>& items);

    // Copies the container and stream metadata without the entries `removes` picks (by key,
    // as the container names them: "location", "com.apple.quicktime.make", "artist"); the
    // writing application is not added. Ignored once a metadata list is set.
    using MetadataFilter = std::function<bool(const QString& key)>;
    void setMetadataFilter(MetadataFilter removes);

    // Makes the filter of each copied track that rewrites its samples (none by default).
    void setSampleFilterFactory(AVAssetSampleFilterFactory factory);

    // Runs the export on a worker thread and calls `completion` there once, with the final
    // status set. The session stays alive until the completion has run.
    void exportAsynchronouslyWithCompletionHandler(std::function<void()> completion);
    // Stops a running export soon; its status becomes Cancelled.
    void cancelExport();

    AVAssetExportSessionStatus status() const { return m_status.load(); }
    // How much of the source has been copied, 0...1.
    float progress() const { return m_progress.load(); }
    // Why the export failed, in the user's words; empty otherwise.
    QString error() const;
    // The reason given when an asset has no stream a copy can hold.
    static QString noCopyableStreamError();

private:
    void run();

    std::shared_ptr<AVAsset> m_asset;
    const QString m_presetName;
    mutable std::mutex m_mutex;
    QUrl m_outputURL;
    QString m_outputFileType;
    std::optional<QList<AVMetadataItem>> m_metadata;
    AVAssetSampleFilterFactory m_sampleFilterFactory;
    MetadataFilter m_metadataFilter;
    QString m_error;
    std::atomic<AVAssetExportSessionStatus> m_status{AVAssetExportSessionStatus::Unknown};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_replace{false};
    std::atomic<float> m_progress{0};
};
