/*
 * Turns category names into decisions: which metadata entries a copy leaves out, and whether the
 * copy bears that out. parse() or location() fills m_names, which the other methods test against.
 * An entry goes when a key pattern of a chosen name fits it, or when it belongs to a finding the
 * selection covers. Once a copy has been read back, check() compares its findings with the
 * original's, and text() turns the result into a message for the user.
 */
#include "share/StripSelection.h"

#include "format/Localizer.h"
#include "share/PrivacySummary.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {

// The names a selection takes, in the order they are listed.
constexpr const char* kNames[] = {"place", "device",   "serial",        "person",
                                  "time",  "software", "hiddenPicture", "other"};

// Entries of a picture by the category they tell, by Exiv2 key. The privacy summary names
// most of them in its findings (which are taken too); these also cover what it reads through
// the property dictionary, and the neighbours of a finding that would tell the same (the GPS
// date beside the position).
struct KeyPattern {
    const char* name;
    const char* pattern;
};

// Several rows may carry the same name, and one key may fit rows of different names; a single
// fitting row with a chosen name is enough. Exif.GPSInfo.GPSDateStamp, for example, goes with
// "place" through the first row and with "time" through its own, so choosing "time" alone drops
// the GPS date but leaves the position. Matching is case-sensitive, and the anchors keep a row
// from catching longer keys.
const KeyPattern kImageKeys[] = {
    {"place", R"(^Exif\.GPSInfo\.)"},
    {"place", R"(^Xmp\.exif\.GPS)"},
    {"place",
     R"(^Iptc\.Application2\.(SubLocation|City|ProvinceState|CountryName|CountryCode|LocationName|LocationCode)$)"},
    {"place", R"(^Xmp\.photoshop\.(City|State|Country)$)"},
    {"place", R"(^Xmp\.iptc\.(Location|CountryCode)$)"},
    {"place", R"(^Xmp\.iptcExt\.(LocationCreated|LocationShown))"},
    {"serial", R"(^(Exif|Xmp)\.[\w-]+\.\w*Serial\w*$)"},
    {"device",
     R"(^Exif\.Image\.(Make|Model|HostComputer|UniqueCameraModel|LocalizedCameraModel)$)"},
    {"device", R"(^Exif\.Photo\.Lens(Make|Model|Specification)$)"},
    {"device", R"(^Xmp\.tiff\.(Make|Model)$|^Xmp\.aux\.|^Xmp\.exifEX\.Lens)"},
    {"person", R"(^Exif\.Image\.(Artist|Copyright|XPAuthor)$)"},
    {"person", R"(^Exif\.[\w-]+\.(Camera)?OwnerName$)"},
    {"person", R"(^Iptc\.Application2\.(Byline|BylineTitle|Writer|Copyright|Contact|Credit)$)"},
    {"person", R"(^Xmp\.dc\.(creator|rights|contributor)$)"},
    {"person", R"(^Xmp\.photoshop\.(AuthorsPosition|CaptionWriter|Credit)$)"},
    {"person", R"(^Xmp\.(tiff\.(Artist|Copyright)|pdf\.Author|exifEX\.CameraOwnerName)$)"},
    {"person", R"(^Xmp\.iptc\.CreatorContactInfo|^Xmp\.xmpRights\.|^Xmp\.plus\.)"},
    {"person", R"(^Xmp\.iptcExt\.PersonInImage|^Xmp\.mwg-rs\.Regions|^Xmp\.MP\.RegionInfo)"},
    {"time",
     R"(^Exif\.Image\.DateTime(Original)?$|^Exif\.Photo\.(DateTime(Original|Digitized)|OffsetTime\w*|SubSecTime\w*)$)"},
    {"time", R"(^Exif\.GPSInfo\.GPS(DateStamp|TimeStamp)$)"},
    {"time",
     R"(^Iptc\.Application2\.(DateCreated|TimeCreated|DigitizationDate|DigitizationTime)$)"},
    {"time",
     R"(^Xmp\.(exif\.DateTime(Original|Digitized)|xmp\.(CreateDate|ModifyDate|MetadataDate)|photoshop\.DateCreated|tiff\.DateTime)$)"},
    {"software", R"(^Exif\.Image\.(Software|ProcessingSoftware|DocumentName)$)"},
    {"software", R"(^Exif\.Photo\.ImageUniqueID$|^Iptc\.Application2\.Program(Version)?$)"},
    {"software",
     R"(^Xmp\.(xmp\.CreatorTool|tiff\.Software|crs\.RawFileName)$|^Xmp\.xmpMM\.|^Xmp\.photoshop\.DocumentAncestors)"},
    {"other",
     R"(^Comment$|^Exif\.Photo\.UserComment$|^Exif\.Image\.(ImageDescription|XPComment|XPKeywords|XPSubject|XPTitle)$)"},
    {"other",
     R"(^Iptc\.Application2\.(Caption|SpecialInstructions|Keywords|Headline|ObjectName)$)"},
    {"other",
     R"(^Xmp\.dc\.(description|subject|title)$|^Xmp\.(exif\.UserComment|lr\.hierarchicalSubject)$)"},
};

// A movie's container and stream entries, by their keys as the container names them.
const KeyPattern kMovieKeys[] = {
    {"place", R"(location|iso6709|xyz|gps)"},
    {"serial", R"(serial)"},
    {"device", R"(make|model|lens|camera|serial|manufacturer)"},
    {"person", R"(artist|author|creator|composer|copyright|owner|performer|publisher)"},
    {"time", R"(creation_?time|creationdate|^date$|^year$|\.date$)"},
    {"software", R"(encoder|encoded_by|software)"},
    {"other", R"(comment|description|keyword|synopsis|cmt)"},
};

using Patterns = QList<std::pair<QString, QRegularExpression>>;

// Keeps the table's order and its repeated names, so each row stays a pair of its own. The options
// apply to the whole table: none for picture keys, case-insensitive for movie keys.
Patterns compiled(const KeyPattern* begin, const KeyPattern* end,
                  QRegularExpression::PatternOptions options) {
    Patterns list;
    for (const KeyPattern* p = begin; p != end; ++p)
        list.append(
            {QLatin1String(p->name), QRegularExpression(QLatin1String(p->pattern), options)});
    return list;
}

// The name is tested first, so expressions of categories that were not chosen are never run. With
// no names at all, nothing matches.
bool matches(const Patterns& patterns, const QStringList& names, const QString& key) {
    return std::any_of(patterns.begin(), patterns.end(), [&](const auto& entry) {
        return names.contains(entry.first) && entry.second.match(key).hasMatch();
    });
}

// A finding's key as the summary lists it ("Xmp.xmpMM.History[]/stEvt:action") read as a
// pattern of the keys it stands for.
bool findingKeyMatches(const QString& findingKey, const QString& key) {
    // A key without "[]" stands for exactly one entry and is compared as a whole, ignoring case.
    if (!findingKey.contains(QLatin1String("[]")))
        return findingKey.compare(key, Qt::CaseInsensitive) == 0;
    // Escaping comes first, so that dots and other special characters match literally; the empty
    // brackets then read "\[\]" and are replaced by a pattern for an index.
    // "Xmp.xmpMM.History[]/stEvt:action" thus matches "Xmp.xmpMM.History[1]/stEvt:action" and the
    // same field under index 12, but not a key without an index. This branch is case-sensitive.
    QString pattern = QRegularExpression::escape(findingKey);
    pattern.replace(QStringLiteral("\\[\\]"), QStringLiteral("\\[\\d+\\]"));
    return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(key).hasMatch();
}

} // namespace

// Stops at the first unknown word and gives up the whole selection rather than returning part of
// it. `error` must not be null; it is written only on failure. "Serial, place PLACE" splits into
// three words, becomes "serial" and "place", and is sorted to "place,serial".
std::optional<StripSelection> StripSelection::parse(const QString& names, QString* error) {
    StripSelection selection;
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& word : names.split(separators, Qt::SkipEmptyParts)) {
        const auto known =
            std::find_if(std::begin(kNames), std::end(kNames), [&word](const char* name) {
                return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            });
        if (known == std::end(kNames)) {
            QStringList all;
            for (const char* name : kNames)
                all.append(QLatin1String(name));
            *error = Localizer::text(QStringLiteral("PartialUnknownName"))
                         .arg(word, all.join(QStringLiteral(", ")));
            return std::nullopt;
        }
        // Stores the spelling from kNames, not the user's, because contains() compares
        // case-sensitively. A name given twice is kept once.
        if (!selection.m_names.contains(QLatin1String(*known)))
            selection.m_names.append(QLatin1String(*known));
    }
    // Reached with an empty input or one of separators only, since an unknown word has already
    // returned.
    if (selection.m_names.isEmpty()) {
        *error = Localizer::text(QStringLiteral("PartialNoNames"));
        return std::nullopt;
    }
    // Sorting by position in kNames makes toString() independent of the order the user typed.
    // "place" ranks 0 and "serial" 2, so "place" comes first. Every name here came from kNames, so
    // the search in rank always finds it.
    std::sort(
        selection.m_names.begin(), selection.m_names.end(), [](const QString& a, const QString& b) {
            const auto rank = [](const QString& name) {
                return std::distance(
                    std::begin(kNames),
                    std::find_if(std::begin(kNames), std::end(kNames),
                                 [&name](const char* n) { return name == QLatin1String(n); }));
            };
            return rank(a) < rank(b);
        });
    return selection;
}

StripSelection StripSelection::location() {
    StripSelection selection;
    selection.m_names.append(QStringLiteral("place"));
    return selection;
}

QString StripSelection::toString() const {
    return m_names.join(QLatin1Char(','));
}

// "serial" is recognized by the end of the finding's id, not by its category, so it can select a
// serial number without selecting the other findings of that category. Failing that, the
// category's own name must be among those chosen.
bool StripSelection::covers(const PrivacyFinding& finding) const {
    if (contains(QStringLiteral("serial")) && finding.id.endsWith(QLatin1String("SerialNumber")))
        return true;
    return contains(PrivacySummary::categoryId(finding.category));
}

// Asks the key patterns first and the findings second, so an entry no pattern knows still goes
// when a covered finding lists its key. With the default empty findings the patterns decide alone.
bool StripSelection::removesImageKey(const QString& key,
                                     const QList<PrivacyFinding>& findings) const {
    // Compiled on the first call and shared by all selections; the chosen names are applied later,
    // in matches().
    static const Patterns patterns =
        compiled(std::begin(kImageKeys), std::end(kImageKeys), QRegularExpression::NoPatternOption);
    if (matches(patterns, m_names, key))
        return true;
    return std::any_of(findings.begin(), findings.end(), [&](const PrivacyFinding& finding) {
        return covers(finding) &&
               std::any_of(finding.keys.begin(), finding.keys.end(),
                           [&key](const QString& k) { return findingKeyMatches(k, key); });
    });
}

bool StripSelection::removesMakerNotes() const {
    return contains(QStringLiteral("device")) || contains(QStringLiteral("other"));
}

bool StripSelection::removesThumbnail() const {
    return contains(QStringLiteral("hiddenPicture"));
}

// Works like removesImageKey(), but a finding's key must equal the entry's key apart from case:
// "[]" has no special meaning here. "com.apple.quicktime.location.ISO6709" goes with "place"
// because the pattern may fit anywhere in the key.
bool StripSelection::removesMovieKey(const QString& key,
                                     const QList<PrivacyFinding>& findings) const {
    static const Patterns patterns = compiled(std::begin(kMovieKeys), std::end(kMovieKeys),
                                              QRegularExpression::CaseInsensitiveOption);
    if (matches(patterns, m_names, key))
        return true;
    return std::any_of(findings.begin(), findings.end(), [&](const PrivacyFinding& finding) {
        return covers(finding) && finding.keys.contains(key, Qt::CaseInsensitive);
    });
}

// Findings are paired by id alone, so one whose value changed but whose id is still in the copy
// counts as remaining, not as removed. With "place" chosen, an original with a place and a camera
// and a copy with only the camera give removed = place, kept = camera. A finding outside the
// selection that is missing from the copy appears in none of the lists.
StripSelection::Check StripSelection::check(const QList<PrivacyFinding>& original,
                                            const QList<PrivacyFinding>& copy) const {
    Check result;
    for (const PrivacyFinding& finding : copy)
        (covers(finding) ? result.remaining : result.kept).append(finding);
    for (const PrivacyFinding& finding : original) {
        const bool inCopy = std::any_of(copy.begin(), copy.end(),
                                        [&finding](const auto& f) { return f.id == finding.id; });
        if (!inCopy && covers(finding))
            result.removed.append(finding);
    }
    return result;
}

// What remains despite the selection takes precedence: if there is any, the message names only
// that and says nothing of what was removed or kept.
QString StripSelection::text(const Check& check) {
    // Fields the reader finds where Exiv2 reads nothing (an APP12 segment, a maker note it
    // cannot take apart, a JPEG's trailer) are not rewritten by Exiv2's writer either: only a
    // copy without any metadata leaves them out.
    static const QRegularExpression ownField(
        QStringLiteral("^(MakerNote|Ducky|CIFF|AFCP|PictureInfo)\\."));
    // Both emptiness tests matter, because all_of is true for an empty list: without them, no
    // remaining findings, or a finding without keys, would count as fields of the reader's own.
    // One key outside these prefixes is enough to give the general message instead.
    const bool readerOwn =
        !check.remaining.isEmpty() &&
        std::all_of(check.remaining.begin(), check.remaining.end(), [](const auto& finding) {
            return !finding.keys.isEmpty() &&
                   std::all_of(finding.keys.begin(), finding.keys.end(),
                               [](const QString& key) { return ownField.match(key).hasMatch(); });
        });
    if (readerOwn)
        return Localizer::text(QStringLiteral("PartialCannotRemove"))
            .arg(PrivacySummary::list(check.remaining));
    if (!check.remaining.isEmpty())
        return Localizer::text(QStringLiteral("PrivacyStillInCopy"))
            .arg(PrivacySummary::list(check.remaining));
    // Kept findings are named without their values and each noun once, so two findings with the
    // same noun take one place in the list. Removed ones are listed in full below.
    QStringList kept;
    for (const PrivacyFinding& finding : check.kept) {
        const QString noun = PrivacySummary::noun(finding);
        if (!kept.contains(noun))
            kept.append(noun);
    }
    const QString keptText = kept.join(QStringLiteral(", "));
    if (check.removed.isEmpty())
        return kept.isEmpty()
                   ? Localizer::text(QStringLiteral("PrivacyCopyClean"))
                   : Localizer::text(QStringLiteral("PartialNothingRemoved")).arg(keptText);
    const QString removed = PrivacySummary::list(check.removed);
    return kept.isEmpty()
               ? Localizer::text(QStringLiteral("PrivacyRemoved")).arg(removed)
               : Localizer::text(QStringLiteral("PartialRemovedKept")).arg(removed, keptText);
}
