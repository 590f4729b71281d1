/*
 * Answers questions about a movie or audio file from one cached AssetContents, which contents()
 * fills on first use through MovieFileReader. The asynchronous loader runs that same fill on a
 * pool thread, and the synchronous accessors copy or filter its result, so both paths share one
 * read. Status queries only look at the atomic flags and the cached result, and never start a read
 * themselves.
 */
#include "platform/AVAsset.h"

#include "format/DebugLog.h"
#include "platform/audiovisual/AssetContents.h"
#include "platform/audiovisual/MovieFileReader.h"

#include <QThreadPool>

namespace {

// A key outside this list is reported as failed whatever the state of the file.
const QStringList kKnownKeys = {
    QStringLiteral("duration"),     QStringLiteral("tracks"),
    QStringLiteral("creationDate"), QStringLiteral("commonMetadata"),
    QStringLiteral("metadata"),     QStringLiteral("availableMetadataFormats"),
    QStringLiteral("playable"),     QStringLiteral("readable"),
};

} // namespace

AVAsset::AVAsset(Private, const QUrl& url) : m_url(url) {}

// Defined here, where AssetContents is a complete type: the header only forward-declares it, and
// the unique_ptr must be able to delete it.
AVAsset::~AVAsset() = default;

std::shared_ptr<AVAsset> AVAsset::assetWithURL(const QUrl& url) {
    return std::make_shared<AVAsset>(Private{}, url);
}

const AssetContents& AVAsset::contents() const {
    // Threads that arrive during the read wait here until it ends, then share its result. A failed
    // read is kept too, so it is not tried again.
    std::call_once(m_once, [this] {
        auto contents = std::make_unique<AssetContents>();
        if (m_url.isLocalFile())
            *contents = MovieFileReader::read(m_url.toLocalFile());
        else
            contents->error = ReadError::NotLocalFile;
        if (!contents->readable)
            qCDebug(lumivantDebug, "asset error----:%s",
                    qUtf8Printable(ReadErrors::text(contents->error)));
        m_contents = std::move(contents);
        // Must follow the move into m_contents: the release pairs with the acquire in
        // statusOfValueForKey(), which reads m_contents without going through call_once.
        m_loaded.store(true, std::memory_order_release);
    });
    return *m_contents;
}

void AVAsset::loadValuesAsynchronouslyForKeys(const QStringList& keys,
                                              std::function<void()> completion) {
    Q_UNUSED(keys); // every key comes from the same single read of the file
    // Set before the task is queued, so a status query made right after this call gives Loading,
    // not Unknown.
    m_loadingStarted = true;
    auto self = shared_from_this();
    QThreadPool::globalInstance()->start([self, completion = std::move(completion)] {
        self->contents();
        // Runs after a failed read as well; the caller learns the outcome from
        // statusOfValueForKey().
        if (completion)
            completion();
    });
}

AVKeyValueStatus AVAsset::statusOfValueForKey(const QString& key, QString* error) const {
    if (!kKnownKeys.contains(key)) {
        if (error)
            *error = QStringLiteral("unknown key %1").arg(key);
        return AVKeyValueStatus::Failed;
    }
    // Until the flag is set, m_contents may be null or being assigned by another thread, so it is
    // not touched.
    if (!m_loaded.load(std::memory_order_acquire))
        return m_loadingStarted ? AVKeyValueStatus::Loading : AVKeyValueStatus::Unknown;
    if (!m_contents->readable) {
        if (error)
            *error = ReadErrors::text(m_contents->error);
        return AVKeyValueStatus::Failed;
    }
    return AVKeyValueStatus::Loaded;
}

CMTime AVAsset::duration() const {
    return contents().duration;
}

std::optional<AVMetadataItem> AVAsset::creationDate() const {
    return contents().creationDate;
}

QList<AVAssetTrack> AVAsset::tracks() const {
    return contents().tracks;
}

QList<AVAssetTrack> AVAsset::tracksWithMediaType(const QString& mediaType) const {
    QList<AVAssetTrack> result;
    for (const AVAssetTrack& track : contents().tracks)
        if (track.mediaType() == mediaType)
            result.append(track);
    return result;
}

QList<AVMetadataItem> AVAsset::commonMetadata() const {
    QList<AVMetadataItem> result;
    for (const auto& entry : contents().items)
        if (!entry.item.commonKey().isEmpty())
            result.append(entry.item);
    return result;
}

QList<AVMetadataItem> AVAsset::metadata() const {
    QList<AVMetadataItem> result;
    for (const auto& entry : contents().items)
        result.append(entry.item);
    return result;
}

QStringList AVAsset::availableMetadataFormats() const {
    QStringList formats;
    // Keeps the first appearance only: items in formats A, B, A give A, B.
    for (const auto& entry : contents().items)
        if (!formats.contains(entry.format))
            formats.append(entry.format);
    return formats;
}

QList<AVMetadataItem> AVAsset::metadataForFormat(const QString& format) const {
    QList<AVMetadataItem> result;
    for (const auto& entry : contents().items)
        if (entry.format == format)
            result.append(entry.item);
    return result;
}

bool AVAsset::isReadable() const {
    return contents().readable;
}

QString AVAsset::errorString() const {
    return ReadErrors::text(contents().error);
}

ReadError AVAsset::readError() const {
    return contents().error;
}

QString AVAsset::formatName() const {
    return contents().formatName;
}

QList<AVAssetTrackSamples> AVAsset::leadingVideoSamples(int count) const {
    // Goes past contents(), so the cached result is neither needed nor filled here.
    if (!m_url.isLocalFile())
        return {};
    return MovieFileReader::leadingVideoSamples(m_url.toLocalFile(), count);
}
