/*
 * Turns the storage forms of a genre into a name. Binary data is tried first, then a number, then
 * text, and the first form present decides the result. All numbers end in one table lookup counted
 * from 0, so numbers from the iTunes key space are lowered by one beforehand.
 */
#include "av/private/THGenreMetadataConverter.h"

#include "platform/AVFoundationKeys.h"

#include <QRegularExpression>

QString THGenreMetadataConverter::genreName(int id3Index) {
    // The position in this array is the genre number, so entries must not be reordered or removed.
    static const char* const names[] = {
        "Blues",
        "Classic Rock",
        "Country",
        "Dance",
        "Disco",
        "Funk",
        "Grunge",
        "Hip-Hop",
        "Jazz",
        "Metal",
        "New Age",
        "Oldies",
        "Other",
        "Pop",
        "R&B",
        "Rap",
        "Reggae",
        "Rock",
        "Techno",
        "Industrial",
        "Alternative",
        "Ska",
        "Death Metal",
        "Pranks",
        "Soundtrack",
        "Euro-Techno",
        "Ambient",
        "Trip-Hop",
        "Vocal",
        "Jazz+Funk",
        "Fusion",
        "Trance",
        "Classical",
        "Instrumental",
        "Acid",
        "House",
        "Game",
        "Sound Clip",
        "Gospel",
        "Noise",
        "AlternRock",
        "Bass",
        "Soul",
        "Punk",
        "Space",
        "Meditative",
        "Instrumental Pop",
        "Instrumental Rock",
        "Ethnic",
        "Gothic",
        "Darkwave",
        "Techno-Industrial",
        "Electronic",
        "Pop-Folk",
        "Eurodance",
        "Dream",
        "Southern Rock",
        "Comedy",
        "Cult",
        "Gangsta",
        "Top 40",
        "Christian Rap",
        "Pop/Funk",
        "Jungle",
        "Native American",
        "Cabaret",
        "New Wave",
        "Psychadelic",
        "Rave",
        "Showtunes",
        "Trailer",
        "Lo-Fi",
        "Tribal",
        "Acid Punk",
        "Acid Jazz",
        "Polka",
        "Retro",
        "Musical",
        "Rock & Roll",
        "Hard Rock",
    };
    // Also catches the -1 that an iTunes number of 0 becomes; the empty name then turns into an
    // invalid QVariant in the caller.
    if (id3Index < 0 || id3Index >= int(std::size(names)))
        return {};
    return QString::fromLatin1(names[id3Index]);
}

QVariant THGenreMetadataConverter::displayValueFromMetadataItem(const AVMetadataItem& item) const {
    // iTunes "gnre" counts from 1; ID3 numbers count from 0.
    const bool countsFromOne = item.keySpace() == AVMetadataKeySpaceiTunes;
    if (const auto data = item.dataValue()) {
        if (data->size() < 2)
            return {};
        // Big-endian: the iTunes bytes 00 12 give 18, lowered to 17, which is "Rock".
        const int number = (quint8(data->at(0)) << 8) | quint8(data->at(1));
        const QString name = genreName(countsFromOne ? number - 1 : number);
        return name.isEmpty() ? QVariant() : QVariant(name);
    }
    if (item.numberValue()) {
        const int number = int(*item.numberValue());
        const QString name = genreName(countsFromOne ? number - 1 : number);
        return name.isEmpty() ? QVariant() : QVariant(name);
    }
    const auto text = item.stringValue();
    if (!text)
        return {};
    static const QRegularExpression numbered(QStringLiteral("^\\(?(\\d+)\\)?$"));
    const auto match = numbered.match(text->trimmed());
    if (match.hasMatch()) {
        // A number inside text counts from 0 whatever the key space, so "(17)" is "Rock" too. A
        // number past the table, such as "(99)", falls through and is shown as written.
        const QString name = genreName(match.captured(1).toInt());
        if (!name.isEmpty())
            return name;
    }
    return *text;
}
