/*
 * Maps files to identifier texts through Qt's MIME database and classifies those texts. forFile()
 * and forListedFile() find the MIME type, forType() tries its name, aliases and ancestors against
 * the table, and forMimeType() falls back to a general identifier by prefix. The only state kept
 * here is two constant tables, each built on first use, so the functions can be called in any
 * order.
 */
#include "input/TypeIdentifier.h"

#include <QHash>
#include <QMimeDatabase>
#include <QStringList>

namespace TypeIdentifier {

namespace {

// The identifier of a MIME type listed by name, or an empty text.
QString listed(const QString& mimeType) {
    // Keys match exactly and with case. An audio or video identifier added here must also be in
    // the list of isVideo(), or FolderListing reports such files as images.
    static const QHash<QString, QString> known = {
        {QStringLiteral("image/jpeg"), QStringLiteral("public.jpeg")},
        {QStringLiteral("image/png"), QStringLiteral("public.png")},
        {QStringLiteral("image/heic"), QStringLiteral("public.heic")},
        {QStringLiteral("image/heif"), QStringLiteral("public.heif")},
        {QStringLiteral("image/avif"), QStringLiteral("public.avif")},
        {QStringLiteral("image/tiff"), QStringLiteral("public.tiff")},
        {QStringLiteral("image/gif"), QStringLiteral("com.compuserve.gif")},
        {QStringLiteral("image/webp"), QStringLiteral("org.webmproject.webp")},
        {QStringLiteral("image/x-canon-cr2"), QStringLiteral("com.canon.cr2-raw-image")},
        {QStringLiteral("image/x-nikon-nef"), QStringLiteral("com.nikon.raw-image")},
        {QStringLiteral("image/x-adobe-dng"), QStringLiteral("com.adobe.raw-image")},
        {QStringLiteral("video/quicktime"), QStringLiteral("com.apple.quicktime-movie")},
        {QStringLiteral("video/mp4"), QStringLiteral("public.mpeg-4")},
        {QStringLiteral("audio/mp4"), QStringLiteral("public.mpeg-4-audio")},
        {QStringLiteral("audio/mpeg"), QStringLiteral("public.mp3")},
        {QStringLiteral("video/x-msvideo"), QStringLiteral("public.avi")},
        {QStringLiteral("audio/x-aiff"), QStringLiteral("public.aiff-audio")},
        {QStringLiteral("audio/x-wav"), QStringLiteral("com.microsoft.waveform-audio")},
        {QStringLiteral("audio/midi"), QStringLiteral("public.midi-audio")},
        {QStringLiteral("video/mpeg"), QStringLiteral("public.mpeg")},
        {QStringLiteral("video/mp2t"), QStringLiteral("public.mpeg-2-transport-stream")},
    };
    return known.value(mimeType);
}

} // namespace

QString forMimeType(const QString& mimeType) {
    // The table goes first because its entries are more specific than the prefixes: "video/mp4"
    // gives "public.mpeg-4", while an unlisted "video/webm" falls through to "public.movie".
    const QString identifier = listed(mimeType);
    if (!identifier.isEmpty())
        return identifier;
    if (mimeType.startsWith(QLatin1String("video/")))
        return QStringLiteral("public.movie");
    if (mimeType.startsWith(QLatin1String("audio/")))
        return QStringLiteral("public.audio");
    if (mimeType.startsWith(QLatin1String("image/")))
        return QStringLiteral("public.image");
    // The one identifier that isMedia() rejects, so a folder listing passes over files that end up
    // here, such as "text/plain".
    return QStringLiteral("public.data");
}

// Goes from the most exact match to the loosest, and the first hit wins: listed name, listed
// alias, audio or video ancestor, three container names, then the prefix of the name.
QString forType(const QMimeType& type) {
    // The shared MIME database may name a type by another spelling (audio/wav for
    // audio/x-wav, image/x-canon-cr2 for ...): the aliases find the listed one.
    if (const QString identifier = listed(type.name()); !identifier.isEmpty())
        return identifier;
    // Asks listed() and not forMimeType(), which gives no empty text and would end the search at
    // the first alias.
    for (const QString& alias : type.aliases())
        if (const QString identifier = listed(alias); !identifier.isEmpty())
            return identifier;
    // Containers registered under application/* (Ogg, Matroska, RealMedia, ASF) are still
    // audio or video and belong on a video page.
    if (!type.name().startsWith(QLatin1String("video/")) &&
        !type.name().startsWith(QLatin1String("audio/"))) {
        // Indirect parents count too. The ancestor's own identifier is returned, so a type derived
        // from "audio/mpeg" gives "public.mp3" and one from an unlisted video type gives
        // "public.movie".
        for (const QString& parent : type.allAncestors())
            if (parent.startsWith(QLatin1String("video/")) ||
                parent.startsWith(QLatin1String("audio/")))
                return forMimeType(parent);
        // Reached when no ancestor is audio or video. By prefix alone these names would give
        // "public.data" and drop out of folder listings.
        if (type.name() == QLatin1String("application/ogg") ||
            type.name() == QLatin1String("application/vnd.rn-realmedia") ||
            type.name() == QLatin1String("application/vnd.ms-asf"))
            return QStringLiteral("public.movie");
    }
    return forMimeType(type.name());
}

// When nothing matches, the database answers with its default type, "application/octet-stream",
// which ends as "public.data".
QString forFile(const QString& path) {
    return forType(QMimeDatabase().mimeTypeForFile(path));
}

QString forListedFile(const QString& path, const QString& fileName) {
    const QMimeDatabase database;
    // A name that only one type claims decides without touching the file; the content
    // joins in for the rest (no extension, or one that several types share).
    const QList<QMimeType> byName = database.mimeTypesForFileName(fileName);
    // The content has no say here: a text file named "a.jpg" counts as "public.jpeg" when only
    // image/jpeg claims that extension. An empty list, for an unknown or absent extension, goes on
    // to the content below.
    if (byName.size() == 1)
        return forType(byName.first());
    return forType(database.mimeTypeForFile(path));
}

bool isVideo(const QString& typeIdentifier) {
    // Some entries, such as "public.video", are not produced by forMimeType(); they match only
    // identifiers that come from elsewhere.
    static const QStringList audiovisual = {
        QStringLiteral("public.audiovisual-content"),
        QStringLiteral("public.movie"),
        QStringLiteral("public.video"),
        QStringLiteral("public.audio"),
        QStringLiteral("com.apple.quicktime-movie"),
        QStringLiteral("public.mpeg"),
        QStringLiteral("public.mpeg-2-video"),
        QStringLiteral("public.mpeg-2-transport-stream"),
        QStringLiteral("public.mp3"),
        QStringLiteral("public.mpeg-4"),
        QStringLiteral("public.mpeg-4-audio"),
        QStringLiteral("com.apple.protected-mpeg-4-audio"),
        QStringLiteral("com.apple.protected-mpeg-4-video"),
        QStringLiteral("public.avi"),
        QStringLiteral("public.aiff-audio"),
        QStringLiteral("com.microsoft.waveform-audio"),
        QStringLiteral("public.midi-audio"),
    };
    return audiovisual.contains(typeIdentifier);
}

// Decides by exclusion: any other text, even an empty one, counts as media, so ask it only about
// identifiers made by the functions above.
bool isMedia(const QString& typeIdentifier) {
    return typeIdentifier != QLatin1String("public.data");
}

} // namespace TypeIdentifier
