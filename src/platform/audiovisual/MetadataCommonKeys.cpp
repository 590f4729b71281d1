/*
 * Translates the native keys of four tag systems into the shared AVMetadataCommonKey names. The
 * four lookups are independent of one another: each holds a constant hash table built on its first
 * call, brings the key into the table's form where needed, and answers an empty string on a miss.
 * The QuickTime and container lookups fold the name to lower case, while the atom and ID3 lookups
 * match exactly. Several native keys may lead to one common key, so the mapping cannot be run
 * backwards.
 */
#include "platform/audiovisual/MetadataCommonKeys.h"

#include "platform/AVFoundationKeys.h"

#include <QHash>

namespace MetadataCommonKeys {

namespace {

// The array reference takes four characters and the closing NUL, so a literal of another length
// does not compile.
constexpr quint32 fourCC(const char (&code)[5]) {
    // The first character lands in the top byte: "cprt" gives 0x63707274. Going through quint8
    // first keeps a byte of 0x80 or more from spreading its sign over the other bytes.
    return (quint32(quint8(code[0])) << 24) | (quint32(quint8(code[1])) << 16) |
           (quint32(quint8(code[2])) << 8) | quint32(quint8(code[3]));
}

// "\xA9nam" written with its copyright sign as the first byte.
constexpr quint32 copyrightAtom(const char (&rest)[4]) {
    // "nam" gives 0xA96E616D. The 0xA9 is added as a number because in a literal such as "\xA9alb"
    // the escape would swallow the following hex digit "a".
    return (0xA9u << 24) | (quint32(quint8(rest[0])) << 16) | (quint32(quint8(rest[1])) << 8) |
           quint32(quint8(rest[2]));
}

} // namespace

QString forQuickTimeKey(const QString& key) {
    static const QHash<QString, QString> names = {
        {QStringLiteral("title"), AVMetadataCommonKeyTitle},
        {QStringLiteral("displayname"), AVMetadataCommonKeyTitle},
        {QStringLiteral("author"), AVMetadataCommonKeyAuthor},
        {QStringLiteral("artist"), AVMetadataCommonKeyArtist},
        {QStringLiteral("album"), AVMetadataCommonKeyAlbumName},
        {QStringLiteral("copyright"), AVMetadataCommonKeyCopyrights},
        {QStringLiteral("creationdate"), AVMetadataCommonKeyCreationDate},
        {QStringLiteral("description"), AVMetadataCommonKeyDescription},
        {QStringLiteral("publisher"), AVMetadataCommonKeyPublisher},
        {QStringLiteral("software"), AVMetadataCommonKeySoftware},
        {QStringLiteral("make"), AVMetadataCommonKeyMake},
        {QStringLiteral("model"), AVMetadataCommonKeyModel},
        {QStringLiteral("location"), AVMetadataCommonKeyLocation},
        {QStringLiteral("artwork"), AVMetadataCommonKeyArtwork},
        {QStringLiteral("producer"), AVMetadataCommonKeyCreator},
    };
    // The prefix is compared with its case as written; only the name after it is folded to lower
    // case.
    static const QString prefix = QStringLiteral("com.apple.quicktime.");
    if (!key.startsWith(prefix))
        return {};
    // The first name part after the prefix: "location.ISO6709" is a location.
    const QString name = key.mid(prefix.size()).section(QLatin1Char('.'), 0, 0).toLower();
    // An unlisted name gives a default QString: "com.apple.quicktime.camera.identifier" is cut to
    // "camera", which is not in the table, so the result is empty.
    return names.value(name);
}

// The code must have its first character in the top byte, as fourCC builds it; a byte-swapped code
// finds nothing.
QString forAtom(quint32 code) {
    static const QHash<quint32, QString> atoms = {
        {copyrightAtom("nam"), AVMetadataCommonKeyTitle},
        {copyrightAtom("ART"), AVMetadataCommonKeyArtist},
        {copyrightAtom("alb"), AVMetadataCommonKeyAlbumName},
        {copyrightAtom("day"), AVMetadataCommonKeyCreationDate},
        {copyrightAtom("xyz"), AVMetadataCommonKeyLocation},
        {copyrightAtom("mak"), AVMetadataCommonKeyMake},
        {copyrightAtom("mod"), AVMetadataCommonKeyModel},
        {copyrightAtom("swr"), AVMetadataCommonKeySoftware},
        {copyrightAtom("too"), AVMetadataCommonKeySoftware},
        {copyrightAtom("aut"), AVMetadataCommonKeyAuthor},
        {copyrightAtom("cpy"), AVMetadataCommonKeyCopyrights},
        {copyrightAtom("des"), AVMetadataCommonKeyDescription},
        {copyrightAtom("wrt"), AVMetadataCommonKeyCreator},
        {copyrightAtom("pub"), AVMetadataCommonKeyPublisher},
        {fourCC("cprt"), AVMetadataCommonKeyCopyrights},
        {fourCC("covr"), AVMetadataCommonKeyArtwork},
        {fourCC("desc"), AVMetadataCommonKeyDescription},
    };
    return atoms.value(code);
}

QString forId3Frame(const QString& frameId) {
    // Three-letter and four-letter ids can share the table because their lengths keep them apart.
    // The case must match: "tit2" finds nothing.
    static const QHash<QString, QString> frames = {
        {QStringLiteral("TIT2"), AVMetadataCommonKeyTitle},
        {QStringLiteral("TT2"), AVMetadataCommonKeyTitle},
        {QStringLiteral("TPE1"), AVMetadataCommonKeyArtist},
        {QStringLiteral("TP1"), AVMetadataCommonKeyArtist},
        {QStringLiteral("TALB"), AVMetadataCommonKeyAlbumName},
        {QStringLiteral("TAL"), AVMetadataCommonKeyAlbumName},
        {QStringLiteral("TDRC"), AVMetadataCommonKeyCreationDate},
        {QStringLiteral("TYER"), AVMetadataCommonKeyCreationDate},
        {QStringLiteral("TYE"), AVMetadataCommonKeyCreationDate},
        {QStringLiteral("APIC"), AVMetadataCommonKeyArtwork},
        {QStringLiteral("PIC"), AVMetadataCommonKeyArtwork},
        {QStringLiteral("TCOP"), AVMetadataCommonKeyCopyrights},
        {QStringLiteral("TCR"), AVMetadataCommonKeyCopyrights},
        {QStringLiteral("TPUB"), AVMetadataCommonKeyPublisher},
        {QStringLiteral("TPB"), AVMetadataCommonKeyPublisher},
        {QStringLiteral("TLAN"), AVMetadataCommonKeyLanguage},
        {QStringLiteral("TLA"), AVMetadataCommonKeyLanguage},
        {QStringLiteral("TCOM"), AVMetadataCommonKeyCreator},
        {QStringLiteral("TCM"), AVMetadataCommonKeyCreator},
        {QStringLiteral("TSSE"), AVMetadataCommonKeySoftware},
        {QStringLiteral("TSS"), AVMetadataCommonKeySoftware},
    };
    return frames.value(frameId);
}

QString forContainerTag(const QString& name) {
    static const QHash<QString, QString> tags = {
        {QStringLiteral("title"), AVMetadataCommonKeyTitle},
        {QStringLiteral("artist"), AVMetadataCommonKeyArtist},
        {QStringLiteral("album"), AVMetadataCommonKeyAlbumName},
        {QStringLiteral("date"), AVMetadataCommonKeyCreationDate},
        {QStringLiteral("creation_time"), AVMetadataCommonKeyCreationDate},
        {QStringLiteral("copyright"), AVMetadataCommonKeyCopyrights},
        {QStringLiteral("publisher"), AVMetadataCommonKeyPublisher},
        {QStringLiteral("language"), AVMetadataCommonKeyLanguage},
        {QStringLiteral("location"), AVMetadataCommonKeyLocation},
        {QStringLiteral("make"), AVMetadataCommonKeyMake},
        {QStringLiteral("model"), AVMetadataCommonKeyModel},
        {QStringLiteral("software"), AVMetadataCommonKeySoftware},
        {QStringLiteral("encoder"), AVMetadataCommonKeySoftware},
        {QStringLiteral("author"), AVMetadataCommonKeyAuthor},
        {QStringLiteral("composer"), AVMetadataCommonKeyCreator},
        {QStringLiteral("description"), AVMetadataCommonKeyDescription},
    };
    // The table's names are lower case, so "TITLE" has to be folded to find "title". The whole
    // name must match; a suffixed one such as "title-eng" gives an empty key.
    return tags.value(name.toLower());
}

} // namespace MetadataCommonKeys
