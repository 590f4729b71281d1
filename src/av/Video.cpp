/*
 * Reads an asset's length, date, frame rate, frame size, estimated byte size and sound facts, then
 * presents them as rows. The constructor does all the reading from the asset; without readTracks
 * it stops before the track-based facts, which keep their defaults. itemValueList() later merges
 * those facts with the rows of m_metaData, if there is one. Whether m_sound was filled decides
 * between sound rows and a frame rate row.
 */
#include "av/Video.h"

#include "format/DebugLog.h"
#include "format/Localizer.h"
#include "format/TextNumber.h"
#include "format/ValueManager.h"
#include "metadata/Photo.h"
#include "metadata/PropertyGroups.h"
#include "platform/AVAsset.h"
#include "platform/AVAssetTrack.h"
#include "platform/AVFoundationKeys.h"

#include <QPolygonF>
#include <QRegularExpression>

#include <cmath>

Video::Video(const AVAsset& asset, bool readTracks) {
    m_fileURL = asset.URL();
    m_fileName = m_fileURL.fileName();

    // The range check has to come before the cast, because converting NaN, infinity or a double
    // too large for qint64 is undefined. The fraction is cut, not rounded: 61.9 seconds is stored
    // as 61.
    const double seconds = CMTimeGetSeconds(asset.duration());
    // A duration that is no number, or beyond any real movie, counts as unknown.
    if (std::isfinite(seconds) && std::fabs(seconds) < 9.0e15)
        m_duration = qint64(std::trunc(seconds));

    // Only a valid QDateTime is taken; a date held as another type, such as text, is not parsed
    // here and leaves m_creationDate as it was.
    if (const auto item = asset.creationDate()) {
        if (item->value().typeId() == QMetaType::QDateTime && item->value().toDateTime().isValid())
            m_creationDate = item->value().toDateTime();
    }

    if (!readTracks)
        return;
    const QList<AVAssetTrack> videoTracks = asset.tracksWithMediaType(AVMediaTypeVideo);
    m_fps = videoTracks.isEmpty() ? 0.0 : double(videoTracks.first().nominalFrameRate());
    sumTracks(asset.tracks(), &m_naturalSize, &m_fileSize);
    const QList<AVAssetTrack> soundTracks = asset.tracksWithMediaType(AVMediaTypeAudio);
    // Sound facts are kept only for an asset without video tracks, and they describe its first
    // audio track alone.
    if (videoTracks.isEmpty() && !soundTracks.isEmpty()) {
        const AVAssetTrack& track = soundTracks.first();
        m_sound = Sound{track.codecTitle(), track.sampleRate(), track.channelCount(),
                        track.channelLayout(), double(track.estimatedDataRate())};
    }
}

void Video::sumTracks(const QList<AVAssetTrack>& tracks, QSizeF* naturalSize, double* fileSize) {
    // The union starts as the zero rectangle at the origin, so it always holds the origin.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Counts bytes: the factor 0.125 turns bits into bytes, so a track of 8,000,000 bits per
    // second lasting 10 seconds adds 10,000,000.
    float sum = 0;
    for (const AVAssetTrack& track : tracks) {
        const QSizeF size = track.naturalSize();
        const QRectF turned = track.preferredTransform()
                                  .map(QPolygonF(QRectF(0, 0, size.width(), size.height())))
                                  .boundingRect();
        // Tracks overlap rather than add up: 1920x1080 and 1280x720, both at the origin, give
        // 1920x1080. A rotation may put a track at negative coordinates, so the minimum counts
        // too: x from -1080 to 0 and y from 0 to 1920 give 1080x1920.
        minX = std::min(minX, turned.left());
        minY = std::min(minY, turned.top());
        maxX = std::max(maxX, turned.right());
        maxY = std::max(maxY, turned.bottom());

        const double seconds = CMTimeGetSeconds(track.timeRange().duration);
        // A track without a known length adds nothing rather than turning the sum into NaN.
        if (std::isfinite(seconds))
            sum = sum + track.estimatedDataRate() * 0.125f * float(seconds);
    }
    *naturalSize = QSizeF(maxX - minX, maxY - minY);
    *fileSize = double(sum);
}

QString Video::creationDateText() const {
    return m_creationDate ? ValueManager::dateTextWithDate(*m_creationDate) : QString();
}

// Hours are always written and do not wrap at a day: 3725 gives "01:02:05" and 360000 gives
// "100:00:00".
QString Video::getMMSSFromSS(qint64 seconds) {
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    const qint64 rest = seconds % 60;
    return TextNumber::format("%02lld", static_cast<long long>(hours)) + QLatin1Char(':') +
           TextNumber::format("%02lld", static_cast<long long>(minutes)) + QLatin1Char(':') +
           TextNumber::format("%02lld", static_cast<long long>(rest));
}

QString Video::sampleRateText(int samplesPerSecond) {
    // Kilohertz with the digits the rate has: 44100 gives 44.1, 22050 gives 22.05.
    return QString::number(samplesPerSecond / 1000.0, 'g', 10) + QStringLiteral(" kHz");
}

QString Video::channelsText(int channels, const QString& layout) {
    if (channels == 1)
        return Localizer::text(QStringLiteral("ChannelsMono"));
    if (channels == 2)
        return Localizer::text(QStringLiteral("ChannelsStereo"));
    // Surround by its speakers and subwoofers ("5.1", "7.1"), whichever placement of the
    // side or back speakers the library names.
    static const QRegularExpression surround(QStringLiteral("^(\\d+\\.\\d+)(\\(\\w+\\))?$"));
    // A layout of "5.1(side)" gives "5.1". A layout that is not in this form, or is empty, falls
    // through to the plain channel count.
    const QRegularExpressionMatch match = surround.match(layout);
    if (match.hasMatch())
        return match.captured(1);
    return Localizer::text(QStringLiteral("ChannelsCount")).arg(channels);
}

QString Video::bitRateText(double bitsPerSecond) {
    // Kilobits are thousands of bits, rounded to a whole number: 127999 gives "128 kb/s".
    return TextNumber::format("%.0f kb/s", bitsPerSecond / 1000.0);
}

QList<SectionValue> Video::itemValueList() const {
    const QList<SectionValue> metadataRows =
        m_metaData ? m_metaData->dataList() : QList<SectionValue>();
    const SectionValue fpsRow = SectionValue::row(Localizer::text(QStringLiteral("FPSTitle")),
                                                  TextNumber::format("%.1f FPS", m_fps));

    // The location row is pulled out so that it can lead the list. It is found by the raw key text
    // that dataList() uses as title, so translating titles there would break this match.
    std::optional<SectionValue> locationRow;
    QList<SectionValue> remaining;
    for (const SectionValue& row : metadataRows) {
        if (!locationRow && row.title() == QLatin1String("location"))
            locationRow = row;
        else
            remaining.append(row);
    }

    QList<SectionValue> rows;
    if (locationRow) {
        const QVariantMap coordinate = locationRow->value().toMap();
        const QString latitude =
            ValueManager::plainText(coordinate.value(QStringLiteral("Latitude")));
        const QString longitude =
            ValueManager::plainText(coordinate.value(QStringLiteral("Longitude")));
        // Only when both numbers read exactly "0" is the place treated as absent, and then the
        // location row is left out as well, since it is no longer in the remaining rows. A place
        // with latitude 0 and longitude 12.5 is still shown.
        if (!(latitude == QLatin1String("0") && longitude == QLatin1String("0"))) {
            rows.append(*locationRow);
            const QVariantMap gps = Photo::gpsWithLat(latitude.toDouble(), longitude.toDouble())
                                        .value(PropertyGroups::kGps)
                                        .toMap();
            // Each row joins a value with its reference entry, so the key "Latitude" also reads
            // "LatitudeRef". The same key picks the localized title.
            auto coordinateRow = [&gps](const QString& key) {
                const QString degrees = ValueManager::stringWithCoordinateString(
                    ValueManager::plainText(gps.value(key)));
                const QString ref = gps.value(key + QStringLiteral("Ref")).toString();
                return SectionValue::row(Localizer::text(key), degrees + QLatin1Char(' ') + ref);
            };
            rows.append(coordinateRow(QStringLiteral("Latitude")));
            rows.append(coordinateRow(QStringLiteral("Longitude")));
        }
    }
    // A fact that is zero counts as unknown and gets no row, so a sound file may show fewer than
    // three of these.
    if (m_sound) {
        // No pictures, so no frame rate: what the sound is.
        if (m_sound->sampleRate > 0)
            rows.append(SectionValue::row(Localizer::text(QStringLiteral("SampleRateTitle")),
                                          sampleRateText(m_sound->sampleRate)));
        if (m_sound->channels > 0)
            rows.append(SectionValue::row(Localizer::text(QStringLiteral("ChannelsTitle")),
                                          channelsText(m_sound->channels, m_sound->layout)));
        if (m_sound->bitRate > 0)
            rows.append(SectionValue::row(Localizer::text(QStringLiteral("BitRateTitle")),
                                          bitRateText(m_sound->bitRate)));
    } else {
        // Also reached when the tracks were not read or the asset has neither video nor audio
        // tracks; in the latter case the row reads "0.0 FPS".
        rows.append(fpsRow);
    }
    // The other metadata rows come last, still in the order dataList() gave them.
    rows.append(remaining);
    return rows;
}
