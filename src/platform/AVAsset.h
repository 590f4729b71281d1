#pragma once

#include "platform/AVAssetSampleFilter.h"
#include "platform/AVAssetTrack.h"
#include "platform/AVMetadataItem.h"
#include "platform/CMTime.h"
#include "platform/ReadError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

struct AssetContents;

enum class AVKeyValueStatus { Unknown, Loading, Loaded, Failed, Cancelled };

// A movie or audio file opened through the media libraries.
//
// Making an asset never fails and reads nothing. The file is read once, on the first question
// that needs it: either on a worker thread through loadValuesAsynchronouslyForKeys() or, when
// a synchronous accessor comes first, on the caller's thread (which then blocks until the
// file is read). A file that cannot be read fails every key and gives no tracks, no metadata
// and an invalid duration. Every member may be called from any thread.
class AVAsset : public std::enable_shared_from_this<AVAsset> {
    struct Private {};

public:
    AVAsset(Private, const QUrl& url);
    ~AVAsset();
    AVAsset(const AVAsset&) = delete;
    AVAsset& operator=(const AVAsset&) = delete;

    static std::shared_ptr<AVAsset> assetWithURL(const QUrl& url);

    QUrl URL() const { return m_url; }

    // Keys: "duration", "tracks", "creationDate", "commonMetadata", "metadata",
    // "availableMetadataFormats", "playable", "readable". Calls `completion` once, on a worker
    // thread, after every key has loaded or failed (an unknown key fails). The asset stays
    // alive until the completion has run.
    void loadValuesAsynchronouslyForKeys(const QStringList& keys, std::function<void()> completion);
    AVKeyValueStatus statusOfValueForKey(const QString& key, QString* error = nullptr) const;

    // Synchronous accessors (they read the file first when it has not been read yet).
    CMTime duration() const;
    // The creation date the container stores; its value is a QDateTime when the container
    // gives a date, else the item as stored. None when the file has no creation date.
    std::optional<AVMetadataItem> creationDate() const;
    // Tracks in file order (cover pictures are metadata, not tracks).
    QList<AVAssetTrack> tracks() const;
    QList<AVAssetTrack> tracksWithMediaType(const QString& mediaType) const;
    // The items of every format that carry a common key, in file order.
    QList<AVMetadataItem> commonMetadata() const;
    // Every item of every format, in file order.
    QList<AVMetadataItem> metadata() const;
    // The formats that have items in this file, in file order.
    QStringList availableMetadataFormats() const;
    QList<AVMetadataItem> metadataForFormat(const QString& format) const;

    // True when the file was read as a movie or audio file.
    bool isReadable() const;
    // Why the file could not be read; empty when it was.
    QString errorString() const;
    // The same as a reason; None when the file was read.
    ReadError readError() const;
    // The container's short name ("mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm", ...).
    QString formatName() const;

    // The first `count` coded samples of each video track, for what the pictures themselves
    // carry; read from the file on every call (on the caller's thread). None for a file that
    // cannot be read.
    QList<AVAssetTrackSamples> leadingVideoSamples(int count) const;

private:
    const AssetContents& contents() const;

    const QUrl m_url;
    mutable std::once_flag m_once;
    mutable std::unique_ptr<AssetContents> m_contents;
    std::atomic<bool> m_loadingStarted{false};
    mutable std::atomic<bool> m_loaded{false}; // set once m_contents is complete
};
