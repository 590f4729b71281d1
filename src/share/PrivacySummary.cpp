/*
 * Turns the metadata of a picture or a movie into an ordered list of what it gives away, and
 * renders such lists as text. Both findings() overloads file entries in a Collector under the ids
 * of kKinds; at the end it walks that table to build the localized findings in table order.
 * Pictures are read from two sides, the property dictionary and the flat field list, while movie
 * items pass through one chain of tests. merged() and withSidecar() insert into an existing list
 * and count on its order, as lines() does when it groups by category.
 */
#include "share/PrivacySummary.h"

#include "format/Localizer.h"
#include "metadata/PropertyGroups.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace {

using Category = PrivacyFinding::Category;

// What can be found, in the order the findings are listed: the category, the localization
// key of its noun ("camera") and how many values the text shows after it ("camera (Lumen
// Pocket 11)"); 0 shows none, where the value is long, opaque or better not repeated.
struct Kind {
    // Collector files entries under this id and merged() ranks by it, so the spelling must match
    // the source tables and the literals passed to add().
    const char* id;
    Category category;
    // Empty for hiddenPicture, whose text is made from a count; noun() tests for that.
    const char* noun;
    int values;
};

// The row order matters in three places: Collector lists findings by it, merged() ranks by it, and
// withSidecar() and lines() need the categories to stand together in the order of the enum. An id
// without a row here can be collected but is never listed.
constexpr Kind kKinds[] = {
    {"position", Category::Place, "PrivacyPosition", 1},
    {"locationName", Category::Place, "PrivacyLocationName", 3},
    {"locationTrack", Category::Place, "PrivacyLocationTrack", 0},
    {"camera", Category::Device, "PrivacyCamera", 2},
    {"lens", Category::Device, "PrivacyLens", 1},
    {"cameraSerialNumber", Category::Device, "PrivacyCameraSerialNumber", 0},
    {"lensSerialNumber", Category::Device, "PrivacyLensSerialNumber", 0},
    {"internalSerialNumber", Category::Device, "PrivacyInternalSerialNumber", 0},
    {"accessorySerialNumber", Category::Device, "PrivacyAccessorySerialNumber", 0},
    {"computer", Category::Device, "PrivacyComputer", 1},
    {"profileDevice", Category::Device, "PrivacyProfileDevice", 1},
    {"author", Category::Person, "PrivacyAuthor", 2},
    {"copyright", Category::Person, "PrivacyCopyright", 1},
    {"contact", Category::Person, "PrivacyContact", 0},
    {"owner", Category::Person, "PrivacyOwner", 0},
    {"people", Category::Person, "PrivacyPeople", 5},
    {"dateTaken", Category::Time, "PrivacyDateTaken", 1},
    {"software", Category::Software, "PrivacySoftware", 2},
    {"history", Category::Software, "PrivacyHistory", 0},
    {"documentId", Category::Software, "PrivacyDocumentId", 0},
    {"sourceFile", Category::Software, "PrivacySourceFile", 2},
    {"hiddenPicture", Category::HiddenPicture, "", 0},
    {"comment", Category::Other, "PrivacyComment", 0},
    {"keywords", Category::Other, "PrivacyKeywords", 3},
    {"makerNotes", Category::Other, "PrivacyMakerNotes", 0},
    {"profileText", Category::Other, "PrivacyProfileText", 1},
    {"coverPicture", Category::Other, "PrivacyCoverPicture", 0},
    {"streamUserData", Category::Other, "PrivacyStreamUserData", 1},
};

// A value as one line of text: lists and maps by their items, numbers and dates as written,
// data (pictures, maker-note blocks) as nothing.
QString textOf(const QVariant& value) {
    // Missing dictionary entries arrive as invalid variants and fall through to the default, which
    // gives an empty text; callers can therefore look up a key without first testing that it
    // exists.
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().simplified();
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap: {
        const QVariantList items =
            value.typeId() == QMetaType::QVariantList ? value.toList() : value.toMap().values();
        // Each text once, found by a set: a file may hold tens of thousands of keywords.
        QStringList texts;
        QSet<QString> seen;
        for (const QVariant& item : items) {
            const QString text = textOf(item);
            if (!text.isEmpty() && !seen.contains(text)) {
                seen.insert(text);
                texts.append(text);
            }
        }
        // Repeats are dropped per level only, since a nested list counts as one text: ["a", "a",
        // "b"] gives "a, b", but ["a", ["a", "b"]] gives "a, a, b".
        return texts.join(QStringLiteral(", "));
    }
    // The empty text makes Collector::add() skip the entry, unless it is taken by presence alone.
    case QMetaType::QByteArray:
        return {};
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODate);
    default:
        return value.toString();
    }
}

// Values that say nothing: blanks, and the zeros cameras write for "not set".
bool meaningful(const QString& text) {
    // One character outside this set is enough. "0000:00:00 00:00:00" and the empty text are
    // meaningless, "2024:05:01" is not; "+00:00" also counts as a value because of its sign.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c != QLatin1Char('0') && c != QLatin1Char(' ') && c != QLatin1Char(':') &&
               c != QLatin1Char('-') && c != QLatin1Char('.');
    });
}

QString shortened(const QString& text) {
    // The ellipsis is part of the limit: 48 characters stay whole, while 49 become the first 47
    // and the ellipsis, 48 again.
    constexpr int kLongest = 48;
    return text.size() <= kLongest ? text : text.left(kLongest - 1) + QChar(0x2026);
}

// The findings of one file, gathered by kind: the keys each comes from and its values.
class Collector {
public:
    // What add() takes of an entry: its key and value when the value says something, only
    // the key then (the value is told otherwise), or the key whenever it is there.
    enum class Take { Value, Key, Presence };

    // The test comes before the entry is looked up, because operator[] creates it: a blank value
    // must not leave an empty entry behind that has() would report. With Take::Presence the value
    // is ignored, so callers pass an empty one.
    void add(const char* id, const QString& key, const QString& value, Take take = Take::Value) {
        if (take != Take::Presence && !meaningful(value))
            return;
        Entry& entry = m_entries[QLatin1String(id)];
        if (!entry.keys.contains(key))
            entry.keys.append(key);
        if (take == Take::Value)
            addValue(id, value);
    }

    // Creates the entry if the id is new, and does not ask whether the value is meaningful; add()
    // does that before it gets here. Values that differ only in case count as one and the first
    // spelling stays.
    void addValue(const char* id, const QString& value) {
        Entry& entry = m_entries[QLatin1String(id)];
        if (!entry.values.contains(value, Qt::CaseInsensitive))
            entry.values.append(value);
    }

    bool has(const char* id) const { return m_entries.contains(QLatin1String(id)); }
    // An entry can exist with keys alone, after Take::Key or Take::Presence, so this is not the
    // same as has().
    bool hasValue(const char* id) const {
        return has(id) && !m_entries.value(QLatin1String(id)).values.isEmpty();
    }

    // Walks the table rather than the hash, whose order is arbitrary, so equal input gives the
    // same list each time.
    QList<PrivacyFinding> findings(int hiddenPictures) const {
        QList<PrivacyFinding> list;
        for (const Kind& kind : kKinds) {
            const QString id = QLatin1String(kind.id);
            // Hidden pictures are counted by the caller and never enter m_entries, so this row is
            // handled before the lookup. The finding carries no keys.
            if (id == QLatin1String("hiddenPicture")) {
                if (hiddenPictures > 0)
                    list.append({kind.category,
                                 id,
                                 hiddenPictures == 1
                                     ? Localizer::text(QStringLiteral("PrivacyHiddenPicture"))
                                     : Localizer::text(QStringLiteral("PrivacyHiddenPictureCount"))
                                           .arg(hiddenPictures),
                                 {}});
                continue;
            }
            const auto it = m_entries.constFind(id);
            if (it == m_entries.cend())
                continue;
            QString text = Localizer::text(QLatin1String(kind.noun));
            // The values shown are the first ones added, and an ellipsis marks that more exist.
            // For keywords the limit is 3: a, b, c, d becomes "(a, b, c, …)", while three values
            // are shown without the ellipsis.
            if (kind.values > 0 && !it->values.isEmpty()) {
                QStringList shown;
                // The place is ours (an address or a coordinate), shown whole.
                for (const QString& value : it->values.mid(0, kind.values))
                    shown.append(id == QLatin1String("position") ? value : shortened(value));
                if (it->values.size() > kind.values)
                    shown.append(QString(QChar(0x2026)));
                text += QStringLiteral(" (") + shown.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
            list.append({kind.category, id, text, it->keys});
        }
        return list;
    }

private:
    // The two lists do not run in parallel: a key may have no value, and a value may come from
    // several keys or be put together from them.
    struct Entry {
        QStringList keys;
        QStringList values;
    };
    QHash<QString, Entry> m_entries;
};

using Take = Collector::Take;

// Five decimals of a degree are about one metre of latitude. arg() writes them with a decimal
// point whatever the user's language: 48.858370 and 2.294481 give "48.85837, 2.29448".
QString coordinateText(const Coordinate& c) {
    return QStringLiteral("%1, %2").arg(c.latitude, 0, 'f', 5).arg(c.longitude, 0, 'f', 5);
}

// Make and model as one name, without saying the make twice ("Canon Canon EOS 5D").
QString cameraName(const QString& make, const QString& model) {
    if (model.isEmpty())
        return make;
    // Only the first word of the make is compared, ignoring case: "Lumen Works" and "LUMEN Pocket
    // 11" give the model alone, "Lumen Works" and "Pocket 11" give "Lumen Works Pocket 11".
    if (make.isEmpty() ||
        model.startsWith(make.section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive))
        return model;
    return make + QLatin1Char(' ') + model;
}

// ---- Images ----------------------------------------------------------------------------------

// Entries of the property dictionary by the kind they tell.
struct PropertySource {
    const char* id;
    QLatin1String group;
    const char* key;
};

// Rows of one id are read from top to bottom, so their order decides which values fit the limit in
// kKinds. With sublocation, city, province and country all set and different, locationName shows
// the first three and an ellipsis.
const PropertySource kPropertySources[] = {
    {"locationName", PropertyGroups::kIptc, "SubLocation"},
    {"locationName", PropertyGroups::kIptc, "City"},
    {"locationName", PropertyGroups::kIptc, "Province/State"},
    {"locationName", PropertyGroups::kIptc, "Country/PrimaryLocationName"},
    {"locationName", PropertyGroups::kIptc, "Country/PrimaryLocationCode"},
    {"locationName", PropertyGroups::kIptc, "ContentLocationName"},
    {"locationName", PropertyGroups::kIptc, "LocationCreated"},
    {"locationName", PropertyGroups::kIptc, "LocationShown"},
    {"locationName", PropertyGroups::kGps, "AreaInformation"},
    {"lens", PropertyGroups::kExif, "LensModel"},
    {"lens", PropertyGroups::kExifAux, "LensModel"},
    {"lens", PropertyGroups::kMakerCanon, "LensModel"},
    {"lens", PropertyGroups::kCiff, "LensModel"},
    {"cameraSerialNumber", PropertyGroups::kExif, "BodySerialNumber"},
    {"cameraSerialNumber", PropertyGroups::kExifAux, "SerialNumber"},
    {"cameraSerialNumber", PropertyGroups::kMakerCanon, "CameraSerialNumber"},
    {"cameraSerialNumber", PropertyGroups::kMakerNikon, "CameraSerialNumber"},
    {"cameraSerialNumber", PropertyGroups::kCiff, "CameraSerialNumber"},
    {"cameraSerialNumber", PropertyGroups::kDng, "CameraSerialNumber"},
    {"lensSerialNumber", PropertyGroups::kExif, "LensSerialNumber"},
    {"lensSerialNumber", PropertyGroups::kExifAux, "LensSerialNumber"},
    {"computer", PropertyGroups::kTiff, "HostComputer"},
    {"author", PropertyGroups::kTiff, "Artist"},
    {"author", PropertyGroups::kIptc, "By-line"},
    {"author", PropertyGroups::kIptc, "Writer/Editor"},
    {"author", PropertyGroups::kPng, "Author"},
    {"copyright", PropertyGroups::kTiff, "Copyright"},
    {"copyright", PropertyGroups::kIptc, "CopyrightNotice"},
    {"copyright", PropertyGroups::kPng, "Copyright"},
    {"contact", PropertyGroups::kIptc, "CreatorContactInfo"},
    {"contact", PropertyGroups::kIptc, "Contact"},
    {"owner", PropertyGroups::kExif, "CameraOwnerName"},
    {"owner", PropertyGroups::kExifAux, "OwnerName"},
    {"owner", PropertyGroups::kMakerCanon, "OwnerName"},
    {"owner", PropertyGroups::kCiff, "OwnerName"},
    {"people", PropertyGroups::kIptc, "PersonInImage"},
    {"software", PropertyGroups::kTiff, "Software"},
    {"software", PropertyGroups::kIptc, "OriginatingProgram"},
    {"software", PropertyGroups::kPng, "Software"},
    {"documentId", PropertyGroups::kExif, "ImageUniqueID"},
    {"sourceFile", PropertyGroups::kTiff, "DocumentName"},
    {"comment", PropertyGroups::kExif, "UserComment"},
    {"comment", PropertyGroups::kTiff, "ImageDescription"},
    {"comment", PropertyGroups::kIptc, "Caption/Abstract"},
    {"comment", PropertyGroups::kIptc, "SpecialInstructions"},
    {"comment", PropertyGroups::kPng, "Comment"},
    {"comment", PropertyGroups::kPng, "Description"},
    {"keywords", PropertyGroups::kIptc, "Keywords"},
};

// The fields the dictionary leaves out (XMP, maker notes, the file comment), by Exiv2 key.
struct FieldSource {
    const char* id;
    const char* pattern;
};

// A key is tried against every pattern and may match several: the softwareAgent of a history step
// counts as software and as history. Most ends are anchored on purpose.
// "Exif.Photo.BodySerialNumber" is a camera's number, but "LensSerialNumber" must not match that
// row, as it has one of its own.
const FieldSource kFieldSources[] = {
    // Coordinates written only in XMP, also where the IPTC Extension places what was shown.
    {"position",
     R"(^Xmp\.exif\.GPS(Latitude|Longitude)$|^Xmp\.iptcExt\.Location(Created|Shown)(\[\d+\])?/(exif|Iptc4xmpExt):GPS(Latitude|Longitude)$)"},
    {"locationName",
     R"(^Xmp\.iptcExt\.Location(Created|Shown)(\[\d+\])?/Iptc4xmpExt:(City|CountryName|CountryCode|ProvinceState|Sublocation|LocationName)|^Xmp\.photoshop\.(City|State|Country)$|^Xmp\.iptc\.(Location|CountryCode)$|^AFCP\.IPTC\.(City|SubLocation|Province/State|Country/PrimaryLocation(Name|Code))$)"},
    {"lens", R"(^Xmp\.exifEX\.LensModel$)"},
    {"cameraSerialNumber",
     R"(^Exif\.\w+\.(Body|Camera)?Serial(Number|NO)$|^Xmp\.(exifEX\.BodySerialNumber|aux\.SerialNumber)$|^MakerNote\.\w+\.SerialNumber$|^PictureInfo\.SerialNumber$)"},
    {"lensSerialNumber",
     R"(^Exif\.\w+\.LensSerialNumber$|^Xmp\.(exifEX|aux)\.LensSerialNumber$|^MakerNote\.\w+\.LensSerialNumber$)"},
    {"internalSerialNumber",
     R"(^Exif\.\w+\.InternalSerialNumber$|^MakerNote\.\w+\.InternalSerialNumber$)"},
    {"accessorySerialNumber",
     R"(^Exif\.\w+\.(Extender|Flash|Filter|Sensor|Storage)SerialNumber$|^MakerNote\.\w+\.(Extender|Flash|Filter|Sensor|Storage)SerialNumber$)"},
    {"author",
     R"(^Xmp\.dc\.creator$|^Xmp\.pdf\.Author$|^Xmp\.photoshop\.CaptionWriter$|^Xmp\.plus\.ImageCreator\[\d+\]/plus:ImageCreatorName$|^Exif\.Image\.XPAuthor$|^AFCP\.IPTC\.(By-line|Writer/Editor)$)"},
    {"copyright",
     R"(^Xmp\.dc\.rights$|^Xmp\.plus\.CopyrightOwner\[\d+\]/plus:CopyrightOwnerName$|^Ducky\.Copyright$|^AFCP\.IPTC\.CopyrightNotice$)"},
    {"contact", R"(^Xmp\.iptc\.CreatorContactInfo/|^AFCP\.IPTC\.Contact$)"},
    {"owner",
     R"(^Exif\.\w+\.(Camera)?OwnerName$|^Xmp\.(exifEX\.CameraOwnerName|aux\.OwnerName)$|^CIFF\.OwnerName$)"},
    {"people",
     R"(^Xmp\.mwg-rs\.Regions/mwg-rs:RegionList\[\d+\]/mwg-rs:Name$|^Xmp\.MP\.RegionInfo/MPRI:Regions\[\d+\]/MPReg:PersonDisplayName$|^Xmp\.iptcExt\.PersonInImageWDetails\[\d+\]/iptcExt:PersonName$|^Xmp\.iptcExt\.PersonInImage$)"},
    {"software", R"(^Xmp\.xmp\.CreatorTool$|^Xmp\.xmpMM\.History\[\d+\]/stEvt:softwareAgent$)"},
    {"history", R"(^Xmp\.xmpMM\.History\[\d+\]/)"},
    {"documentId",
     R"(^Xmp\.xmpMM\.(OriginalDocumentID|DocumentID|InstanceID|DerivedFrom/stRef:(documentID|originalDocumentID|instanceID))$|^Xmp\.photoshop\.DocumentAncestors)"},
    {"sourceFile",
     R"(^Xmp\.crs\.RawFileName$|^Xmp\.xmpMM\.PreservedFileName$|^Xmp\.xmpMM\.(DerivedFrom|Ingredients\[\d+\])/stRef:filePath$)"},
    {"comment",
     R"(^Comment$|^Xmp\.dc\.description$|^Xmp\.exif\.UserComment$|^Exif\.Image\.XP(Comment|Title|Subject)$|^Ducky\.Comment$|^AFCP\.IPTC\.Caption/Abstract$)"},
    {"keywords",
     R"(^Xmp\.dc\.subject$|^Xmp\.lr\.hierarchicalSubject$|^Exif\.Image\.XPKeywords$|^AFCP\.IPTC\.Keywords$)"},
    // A colour profile made for one device: the display it names, its own texts.
    {"profileDevice", R"(^ICC\.(DeviceModelDesc|DeviceMfgDesc|MakeAndModel)$)"},
    {"profileText", R"(^ICC\.Profile(Description|Copyright)$)"},
};

// "Xmp.xmpMM.History[3]/stEvt:action" is listed once for every step, as "History[]".
QString fieldKey(const QString& key) {
    // Replaces every index in the key, not just the last. Collector keeps a key once, so a history
    // of a hundred steps adds only one key for each field name.
    static const QRegularExpression index(QStringLiteral(R"(\[\d+\])"));
    QString general = key;
    return general.replace(index, QStringLiteral("[]"));
}

QString propertyKey(const QString& group, const QString& key) {
    return group + key;
}

// The capture time: the first date of the list, with the time of day or the offset from UTC
// beside it (the offset tells the time zone, and so roughly where the photographer was or
// lives). Every date the file holds is named among the keys.
void addTime(const ImageProperties& properties, const QList<std::pair<QString, QString>>& fields,
             Collector& found) {
    // The time has a group of its own because it may be stored apart from its date: the TIFF
    // DateTime finds its offset in the Exif group. A null `time` means that there is nothing to
    // look up.
    struct Stamp {
        QLatin1String group;
        const char* date;
        QLatin1String timeGroup;
        const char* time;
    };
    static const Stamp stamps[] = {
        {PropertyGroups::kExif, "DateTimeOriginal", PropertyGroups::kExif, "OffsetTimeOriginal"},
        {PropertyGroups::kExif, "DateTimeDigitized", PropertyGroups::kExif, "OffsetTimeDigitized"},
        {PropertyGroups::kIptc, "DateCreated", PropertyGroups::kIptc, "TimeCreated"},
        {PropertyGroups::kIptc, "DigitalCreationDate", PropertyGroups::kIptc,
         "DigitalCreationTime"},
        {PropertyGroups::kTiff, "DateTime", PropertyGroups::kExif, "OffsetTime"},
        {PropertyGroups::kPng, "CreationTime", PropertyGroups::kPng, nullptr},
        {PropertyGroups::kPng, "ModificationTime", PropertyGroups::kPng, nullptr},
        {PropertyGroups::kGps, "DateStamp", PropertyGroups::kGps, "TimeStamp"},
    };
    // The order is the order of preference for the date shown. The loop does not stop at the first
    // hit, because the keys of the later dates are wanted too.
    for (const Stamp& stamp : stamps) {
        const QString date = textOf(properties.group(stamp.group).value(QLatin1String(stamp.date)));
        if (!meaningful(date))
            continue;
        QString time;
        if (stamp.time) {
            time = textOf(properties.group(stamp.timeGroup).value(QLatin1String(stamp.time)));
            // Must be Take::Key: as a value, the time would make hasValue() true and the date
            // below would never be shown.
            found.add("dateTaken", propertyKey(stamp.timeGroup, QLatin1String(stamp.time)), time,
                      Take::Key);
        }
        // "2024:05:01 10:00:00" with the offset "+02:00" is shown as "2024:05:01 10:00:00 +02:00".
        // A time of "00:00:00" is not meaningful, so such a date stands alone and the key of its
        // time is not listed.
        if (!found.hasValue("dateTaken"))
            found.addValue("dateTaken", meaningful(time) ? date + QLatin1Char(' ') + time : date);
        found.add("dateTaken", propertyKey(stamp.group, QLatin1String(stamp.date)), date,
                  Take::Key);
    }
    static const QRegularExpression xmpDates(QStringLiteral(
        R"(^Xmp\.(exif\.DateTimeOriginal|xmp\.CreateDate|photoshop\.DateCreated)$)"));
    for (const auto& [key, value] : fields) {
        // Runs after the dictionary, so an XMP date is shown only when no stamp above gave one;
        // its key is listed either way.
        if (xmpDates.match(key).hasMatch() && meaningful(value)) {
            if (!found.hasValue("dateTaken"))
                found.addValue("dateTaken", value);
            found.add("dateTaken", key, value, Take::Key);
        }
    }
}

// ---- Movies ----------------------------------------------------------------------------------

} // namespace

// Gives movie tags from different containers one name. A common key set on the item wins;
// otherwise the part after the last dot is cut at its first dash and lowered:
// "com.example.CreationDate-eng" becomes "creationdate", which the table turns into
// "creationDate". A name that is not in the table is returned as it is, in lower case.
QString PrivacySummary::commonKeyOf(const MovieItem& item) {
    if (!item.commonKey.isEmpty())
        return item.commonKey;
    static const QHash<QString, QString> names = {
        {QStringLiteral("creation_time"), QStringLiteral("creationDate")},
        {QStringLiteral("date"), QStringLiteral("creationDate")},
        {QStringLiteral("creationdate"), QStringLiteral("creationDate")},
        {QStringLiteral("copyright"), QStringLiteral("copyrights")},
        {QStringLiteral("encoder"), QStringLiteral("software")},
        {QStringLiteral("composer"), QStringLiteral("creator")},
    };
    const QString name =
        item.key.section(QLatin1Char('.'), -1).section(QLatin1Char('-'), 0, 0).toLower();
    return names.value(name, name);
}

QList<PrivacyFinding> PrivacySummary::findings(const Image& image) {
    const ImageProperties& properties = image.properties;
    Collector found;

    // The coordinate has been worked out by the caller, so the GPS entries are listed by presence
    // and their values are not read. The address, if there is one, replaces the numbers in the
    // text.
    if (image.position) {
        const QVariantMap gps = properties.group(PropertyGroups::kGps);
        for (const char* key : {"Latitude", "Longitude", "Altitude"})
            if (gps.contains(QLatin1String(key)))
                found.add("position", propertyKey(PropertyGroups::kGps, QLatin1String(key)),
                          QString(), Take::Presence);
        found.addValue("position",
                       image.address.isEmpty() ? coordinateText(*image.position) : image.address);
    }

    const QVariantMap tiff = properties.group(PropertyGroups::kTiff);
    const QString make = textOf(tiff.value(QStringLiteral("Make")));
    const QString model = textOf(tiff.value(QStringLiteral("Model")));
    // Make and model are recorded as keys only, since the text shows them joined into one name.
    // The DNG model is a fallback for when neither says anything, so one camera is not named
    // twice.
    if (meaningful(make) || meaningful(model)) {
        for (const char* key : {"Make", "Model"})
            found.add("camera", propertyKey(PropertyGroups::kTiff, QLatin1String(key)),
                      textOf(tiff.value(QLatin1String(key))), Take::Key);
        found.addValue("camera", cameraName(make, model));
    } else {
        const QString unique = textOf(
            properties.group(PropertyGroups::kDng).value(QStringLiteral("UniqueCameraModel")));
        found.add("camera", propertyKey(PropertyGroups::kDng, QStringLiteral("UniqueCameraModel")),
                  unique);
    }

    // Needs no test for absent entries: they give an empty text, which add() skips. These values
    // go in before those of the field list, so their spelling is kept when XMP repeats them in
    // another case.
    for (const PropertySource& source : kPropertySources) {
        const QString key = QLatin1String(source.key);
        found.add(source.id, propertyKey(source.group, key),
                  textOf(properties.group(source.group).value(key)));
    }

    // Compiled once, on the first call; the initialization of a local static is safe when several
    // threads arrive together.
    static const QList<std::pair<const char*, QRegularExpression>> patterns = [] {
        QList<std::pair<const char*, QRegularExpression>> list;
        for (const FieldSource& source : kFieldSources)
            list.append({source.id, QRegularExpression(QLatin1String(source.pattern))});
        return list;
    }();
    QStringList xmpPosition;
    for (const auto& [key, value] : image.fields) {
        // No break after a match, so one field can count for several kinds.
        for (const auto& [id, pattern] : patterns) {
            if (!pattern.match(key).hasMatch())
                continue;
            // The steps of an edit history are told by their number, not their texts.
            if (qstrcmp(id, "history") == 0) {
                found.add(id, fieldKey(key), QString(), Take::Presence);
            } else if (qstrcmp(id, "position") == 0) {
                // "48,51.504N": a zero coordinate is no place, as everywhere else.
                QString number = value;
                // The hemisphere letter would make any value meaningful. Without letters and comma
                // "0,0.000N" is "00.000", which is dropped, and "48,51.504N" is "4851.504", which
                // stays.
                number.remove(QRegularExpression(QStringLiteral("[NSEWnsew,]")));
                if (meaningful(number)) {
                    found.add(id, fieldKey(key), value, Take::Key);
                    xmpPosition.append(value.simplified());
                }
            } else {
                found.add(id, fieldKey(key), value.simplified());
            }
        }
    }
    // Reached when the position is known from XMP alone. The first two values, normally a latitude
    // and a longitude, are joined into one, because the table shows a single value for a position:
    // "48,51.504N, 2,17.670E".
    if (found.has("position") && !found.hasValue("position"))
        found.addValue("position", xmpPosition.mid(0, 2).join(QStringLiteral(", ")));

    addTime(properties, image.fields, found);

    // Maker notes: present, and opaque to anyone but the maker.
    for (auto it = properties.map().cbegin(); it != properties.map().cend(); ++it) {
        // Each maker group is listed by its own name, without looking at its contents; the raw
        // Exif block below is a further key of the same finding.
        if (it.key().startsWith(QLatin1String("{Maker")))
            found.add("makerNotes", it.key(), QString(), Take::Presence);
    }
    if (properties.group(PropertyGroups::kExif).contains(QStringLiteral("MakerNote")))
        found.add("makerNotes", propertyKey(PropertyGroups::kExif, QStringLiteral("MakerNote")),
                  QString(), Take::Presence);

    return found.findings(image.hiddenPictures);
}

QList<PrivacyFinding> PrivacySummary::findings(const Movie& movie) {
    Collector found;
    static const QRegularExpression locationName(QStringLiteral(R"(location\.(name|note))"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression serial(QStringLiteral("serial"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lens(QStringLiteral("lens"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression owner(QStringLiteral("owner"),
                                          QRegularExpression::CaseInsensitiveOption);
    // COMM is anchored because the search ignores case and would otherwise hit any longer key with
    // these letters in it, such as "recommended".
    static const QRegularExpression comment(QStringLiteral("comment|\u00A9cmt|^COMM$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keywords(QStringLiteral("keyword"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString make;
    QString model;
    // The first branch that fits takes the item, so the order of the tests is part of the rules,
    // and an item that fits none is left out.
    for (const MovieItem& item : movie.items) {
        const QString common = commonKeyOf(item);
        const QString& key = item.key;
        if (locationName.match(key).hasMatch()) {
            found.add("locationName", key, item.value);
        } else if (common == QLatin1String("location")) {
            // The key is listed even if the value is blank. Several location items share the
            // movie's address or coordinate, which addValue() keeps once; the item's own text is
            // the last resort.
            found.add("position", key, QString(), Take::Presence);
            found.addValue("position", !movie.address.isEmpty() ? movie.address
                                       : movie.position         ? coordinateText(*movie.position)
                                                                : item.value);
        } else if (common == QLatin1String("make") || common == QLatin1String("model")) {
            // The two items may come in either order, so they are only remembered here and joined
            // after the loop. If a tag occurs twice, the later one gives the name.
            found.add("camera", key, item.value, Take::Key);
            (common == QLatin1String("make") ? make : model) = item.value.simplified();
        } else if (serial.match(key).hasMatch()) {
            // Serial numbers are tested before lenses: "LensSerialNumber" fits both, and as a
            // plain lens its number would be shown in the text, whereas the serial kinds show no
            // value.
            found.add(lens.match(key).hasMatch() ? "lensSerialNumber" : "cameraSerialNumber", key,
                      item.value);
        } else if (lens.match(key).hasMatch()) {
            found.add("lens", key, item.value);
        } else if (owner.match(key).hasMatch()) {
            found.add("owner", key, item.value);
        } else if (common == QLatin1String("creator") || common == QLatin1String("author") ||
                   common == QLatin1String("artist")) {
            found.add("author", key, item.value);
        } else if (common == QLatin1String("copyrights")) {
            found.add("copyright", key, item.value);
        } else if (common == QLatin1String("creationDate")) {
            // Dates are added as values, so a second, different one appears as an ellipsis after
            // the first.
            found.add("dateTaken", key, item.value);
        } else if (common == QLatin1String("software")) {
            // The bare library name that FFmpeg's bit-exact output carries (Matroska must
            // name its muxer) tells nothing; a version or another program does.
            if (item.value != QLatin1String("Lavf"))
                found.add("software", key, item.value);
        } else if (common == QLatin1String("description") || comment.match(key).hasMatch()) {
            found.add("comment", key, item.value);
        } else if (keywords.match(key).hasMatch()) {
            found.add("keywords", key, item.value);
        } else if (common == QLatin1String("artwork")) {
            found.add("coverPicture", key, QString(), Take::Presence);
        } else if (key.startsWith(QLatin1String("sei:userData"))) {
            // Free text is shown (it may be anything); binary data only named.
            found.add("streamUserData", key, item.value,
                      meaningful(item.value) ? Take::Value : Take::Presence);
        }
    }
    // The entry exists only if a make or a model said something.
    if (found.has("camera"))
        found.addValue("camera", cameraName(make, model));
    // The codec name stands in for a metadata key, as a track has none.
    for (const QString& codec : movie.metadataTracks)
        found.add("locationTrack", codec, QString(), Take::Presence);
    return found.findings(0);
}

QList<PrivacyFinding> PrivacySummary::merged(const QList<PrivacyFinding>& findings,
                                             const QList<PrivacyFinding>& more) {
    // The position in kKinds, so position is 0, camera 3 and author 11. An id that is not in the
    // table gets the table's length and sorts after all known ones.
    const auto rank = [](const PrivacyFinding& finding) {
        const auto it = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& kind) {
            return finding.id == QLatin1String(kind.id);
        });
        return std::distance(std::begin(kKinds), it);
    };
    QList<PrivacyFinding> all = findings;
    for (const PrivacyFinding& finding : more) {
        const auto same = std::find_if(all.begin(), all.end(),
                                       [&](const PrivacyFinding& f) { return f.id == finding.id; });
        // Only the keys are joined. Text and category stay those of the first list, even if the
        // second one knows more values.
        if (same != all.end()) {
            for (const QString& key : finding.keys)
                if (!same->keys.contains(key))
                    same->keys.append(key);
            continue;
        }
        // Looked up anew for each finding, since insert() invalidates iterators. Inserting before
        // the first higher rank is right only if `findings` is in table order: camera (3) goes
        // between position (0) and author (11).
        const auto after = std::find_if(all.begin(), all.end(), [&](const PrivacyFinding& f) {
            return rank(f) > rank(finding);
        });
        all.insert(after, finding);
    }
    return all;
}

// Unlike merged(), this keeps a sidecar finding apart even when the file has one with the same id,
// so the user sees which of the two tells what. Call merged() first: it joins by id alone and
// could add a picture's keys to a sidecar's finding.
QList<PrivacyFinding> PrivacySummary::withSidecar(const QList<PrivacyFinding>& findings,
                                                  const QList<PrivacyFinding>& sidecar,
                                                  const QString& sidecarName) {
    QList<PrivacyFinding> all = findings;
    const QString text = Localizer::text(QStringLiteral("PrivacyInSidecar"));
    for (PrivacyFinding finding : sidecar) {
        // Both arguments go into one arg() call, which fills the places in a single pass; with two
        // calls, a "%2" inside the finding's text would be replaced as well.
        finding.text = text.arg(finding.text, sidecarName);
        for (QString& key : finding.keys)
            key.prepend(QStringLiteral("sidecar:"));
        // Goes behind everything of its own category: a sidecar's place added to a place and a
        // date lands between them. Sidecar findings of one category keep their order, as each is
        // put after the one before.
        const auto after = std::find_if(all.begin(), all.end(), [&](const PrivacyFinding& f) {
            return f.category > finding.category;
        });
        all.insert(after, finding);
    }
    return all;
}

// One is enough, and an empty list gives false. A camera's name alone does not identify, its
// serial number does.
bool PrivacySummary::identifies(const QList<PrivacyFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const PrivacyFinding& f) { return f.identifies(); });
}

QString PrivacySummary::categoryName(PrivacyFinding::Category category) {
    // Indexed by the enum's value without a range check, so a new category needs an entry here and
    // in categoryId(), at the same position.
    static const char* const keys[] = {"PrivacyPlace", "PrivacyDevice",  "PrivacyPerson",
                                       "PrivacyTime",  "PrivacyEditing", "PrivacyHiddenPictures",
                                       "PrivacyOther"};
    return Localizer::text(QLatin1String(keys[int(category)]));
}

QString PrivacySummary::categoryId(PrivacyFinding::Category category) {
    // Fixed words that do not change with the user's language, unlike categoryName().
    static const char* const ids[] = {"place",    "device",        "person", "time",
                                      "software", "hiddenPicture", "other"};
    return QLatin1String(ids[int(category)]);
}

QString PrivacySummary::categories(const QList<PrivacyFinding>& findings) {
    QStringList names;
    // Compares the translated names, and keeps them in the order in which they first occur.
    for (const PrivacyFinding& finding : findings) {
        const QString name = categoryName(finding.category);
        if (!names.contains(name))
            names.append(name);
    }
    return names.join(QStringLiteral(" \u00B7 "));
}

// The finding's name without its values: "camera (Lumen Pocket 11)" becomes "camera". Hidden
// pictures, which have no noun, and unknown ids keep their full text.
QString PrivacySummary::noun(const PrivacyFinding& finding) {
    for (const Kind& kind : kKinds)
        if (finding.id == QLatin1String(kind.id) && *kind.noun)
            return Localizer::text(QLatin1String(kind.noun));
    return finding.text;
}

QString PrivacySummary::list(const QList<PrivacyFinding>& findings) {
    QStringList texts;
    for (const PrivacyFinding& finding : findings)
        texts.append(finding.text);
    return texts.join(QStringLiteral(", "));
}

QStringList PrivacySummary::lines(const QList<PrivacyFinding>& findings) {
    QStringList lines;
    // The outer loop has no step of its own: the inner one takes at least the finding at `i`, so
    // it always moves on. Only neighbours are grouped, so place, place, device gives two lines,
    // but place, device, place would give three.
    for (qsizetype i = 0; i < findings.size();) {
        const PrivacyFinding::Category category = findings.at(i).category;
        QList<PrivacyFinding> same;
        for (; i < findings.size() && findings.at(i).category == category; ++i)
            same.append(findings.at(i));
        lines.append(categoryName(category) + QStringLiteral(": ") + list(same));
    }
    return lines;
}
