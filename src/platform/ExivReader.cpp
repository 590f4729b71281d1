#include "ExivReader.h"

#include <exiv2/bmffimage.hpp>
#include <exiv2/exiv2.hpp>
#include <exiv2/webpimage.hpp>

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <cmath>
#include <mutex>
#include <unordered_map>

namespace {

// How a value is turned into a property value beyond the default for its Exiv2 type.
enum Flag : unsigned {
    Plain = 0,
    AlwaysList = 1,    // arrays even with one element
    VersionDigits = 2, // "0232" -> [2, 3, 2]
    ByteList = 4,      // undefined bytes as a list of integers
    ByteNumber = 8,    // a single undefined byte as an integer
    Degrees = 16,      // degrees, minutes, seconds -> decimal degrees
    TimeText = 32,     // hours, minutes, seconds -> "hh:mm:ss"
    PrefixedText = 64, // undefined text that starts with an 8-byte character code
    LensRange = 128,   // Canon lens focal range -> LensInfo [short, long, 0, 0]
};

struct Target {
    QString group;
    QString key;
    unsigned flags = Plain;
};

const QString kExif = QStringLiteral("{Exif}");
const QString kExifAux = QStringLiteral("{ExifAux}");
const QString kTiff = QStringLiteral("{TIFF}");
const QString kGps = QStringLiteral("{GPS}");
const QString kIptc = QStringLiteral("{IPTC}");
const QString kCanon = QStringLiteral("{MakerCanon}");
const QString kNikon = QStringLiteral("{MakerNikon}");
const QString kCiff = QStringLiteral("{CIFF}");
const QString kDng = QStringLiteral("{DNG}");

using TargetMap = std::unordered_map<std::string, std::vector<Target>>;

// Exiv2 keys whose property key, group or value form differ from the plain mapping.
const TargetMap& specialTargets() {
    static const TargetMap map = [] {
        TargetMap m;
        auto add = [&m](const char* exivKey, const QString& group, const char* key,
                        unsigned flags = Plain) {
            m[exivKey].push_back({group, QString::fromLatin1(key), flags});
        };
        // Exif IFD
        add("Exif.Photo.FocalLengthIn35mmFilm", kExif, "FocalLenIn35mmFilm");
        add("Exif.Photo.FlashpixVersion", kExif, "FlashPixVersion", VersionDigits);
        add("Exif.Photo.ExifVersion", kExif, "ExifVersion", VersionDigits);
        add("Exif.Photo.SubSecTime", kExif, "SubsecTime");
        add("Exif.Photo.SubSecTimeOriginal", kExif, "SubsecTimeOriginal");
        add("Exif.Photo.SubSecTimeDigitized", kExif, "SubsecTimeDigitized");
        add("Exif.Photo.ISOSpeedRatings", kExif, "ISOSpeedRatings", AlwaysList);
        add("Exif.Photo.SubjectArea", kExif, "SubjectArea", AlwaysList);
        add("Exif.Photo.SubjectLocation", kExif, "SubjectLocation", AlwaysList);
        add("Exif.Photo.LensSpecification", kExif, "LensSpecification", AlwaysList);
        add("Exif.Photo.ComponentsConfiguration", kExif, "ComponentsConfiguration", ByteList);
        add("Exif.Photo.FileSource", kExif, "FileSource", ByteNumber);
        add("Exif.Photo.SceneType", kExif, "SceneType", ByteNumber);
        add("Exif.Photo.UserComment", kExif, "UserComment", PrefixedText);
        add("Exif.Photo.ExifTag", {}, "");
        add("Exif.Photo.InteroperabilityTag", {}, "");
        // IFD0
        add("Exif.Image.TransferFunction", kTiff, "TransferFunction", AlwaysList);
        add("Exif.Image.WhitePoint", kTiff, "WhitePoint", AlwaysList);
        add("Exif.Image.PrimaryChromaticities", kTiff, "PrimaryChromaticities", AlwaysList);
        add("Exif.Image.DNGVersion", kDng, "DNGVersion", AlwaysList);
        add("Exif.Image.DNGBackwardVersion", kDng, "DNGBackwardVersion", AlwaysList);
        add("Exif.Image.UniqueCameraModel", kDng, "UniqueCameraModel");
        add("Exif.Image.LocalizedCameraModel", kDng, "LocalizedCameraModel");
        add("Exif.Image.CameraSerialNumber", kDng, "CameraSerialNumber");
        add("Exif.Image.LensInfo", kDng, "LensInfo", AlwaysList);
        // GPS IFD
        add("Exif.GPSInfo.GPSVersionID", kGps, "GPSVersion", ByteList | AlwaysList);
        add("Exif.GPSInfo.GPSLatitude", kGps, "Latitude", Degrees);
        add("Exif.GPSInfo.GPSLongitude", kGps, "Longitude", Degrees);
        add("Exif.GPSInfo.GPSDestLatitude", kGps, "DestLatitude", Degrees);
        add("Exif.GPSInfo.GPSDestLongitude", kGps, "DestLongitude", Degrees);
        add("Exif.GPSInfo.GPSTimeStamp", kGps, "TimeStamp", TimeText);
        add("Exif.GPSInfo.GPSDifferential", kGps, "Differential");
        add("Exif.GPSInfo.GPSProcessingMethod", kGps, "ProcessingMethod", PrefixedText);
        add("Exif.GPSInfo.GPSAreaInformation", kGps, "AreaInformation", PrefixedText);
        // Canon maker note
        add("Exif.Canon.OwnerName", kCanon, "OwnerName");
        add("Exif.Canon.OwnerName", kExifAux, "OwnerName");
        add("Exif.Canon.SerialNumber", kCanon, "CameraSerialNumber");
        add("Exif.Canon.SerialNumber", kExifAux, "SerialNumber");
        add("Exif.Canon.FileNumber", kCanon, "ImageSerialNumber");
        add("Exif.Canon.FileNumber", kExifAux, "ImageNumber");
        add("Exif.Canon.LensModel", kCanon, "LensModel");
        add("Exif.Canon.LensModel", kExifAux, "LensModel");
        add("Exif.Canon.FirmwareVersion", kCanon, "Firmware");
        add("Exif.Canon.FirmwareVersion", kExifAux, "Firmware");
        add("Exif.Canon.ModelID", kCanon, "UniqueModelID");
        add("Exif.CanonCs.DriveMode", kCanon, "ContinuousDrive");
        add("Exif.CanonCs.MaxAperture", kCanon, "MaxAperture");
        add("Exif.CanonCs.MinAperture", kCanon, "MinAperture");
        add("Exif.CanonCs.ImageStabilization", kExifAux, "ImageStabilization");
        add("Exif.CanonCs.FocusMode", kExifAux, "FocusMode");
        add("Exif.CanonCs.Lens", kExifAux, "LensInfo", LensRange);
        add("Exif.CanonSi.FlashBias", kCanon, "FlashExposureComp");
        add("Exif.CanonSi.WhiteBalance", kCanon, "WhiteBalanceIndex");
        add("Exif.CanonSi.CameraTemperature", kCanon, "CameraTemperatur");
        add("Exif.CanonFi.FocusDistanceUpper", kCanon, "FocusDistanceUpper");
        add("Exif.CanonFi.FocusDistanceLower", kCanon, "FocusDistanceLower");
        // Nikon maker notes, all three layouts
        for (const char* g : {"Nikon1", "Nikon2", "Nikon3"}) {
            const std::string p = std::string("Exif.") + g + ".";
            auto addN = [&](const char* tag, const QString& group, const char* key,
                            unsigned flags = Plain) { add((p + tag).c_str(), group, key, flags); };
            addN("ISOSettings", kNikon, "ISOSetting", AlwaysList);
            addN("ISOSpeed", kNikon, "ISOSetting", AlwaysList);
            addN("ColorMode", kNikon, "ColorMode");
            addN("Quality", kNikon, "Quality");
            addN("WhiteBalance", kNikon, "WhiteBalanceMode");
            addN("Sharpening", kNikon, "SharpenMode");
            addN("Focus", kNikon, "FocusMode");
            addN("Focus", kExifAux, "FocusMode");
            addN("FlashSetting", kNikon, "FlashSetting");
            addN("ISOSelection", kNikon, "ISOSelection");
            addN("FlashComp", kNikon, "FlashExposureComp");
            addN("FlashExposureComp", kNikon, "FlashExposureComp");
            addN("ImageAdjustment", kNikon, "ImageAdjustment");
            addN("AuxiliaryLens", kNikon, "LensAdapter");
            addN("Adapter", kNikon, "LensAdapter");
            addN("LensType", kNikon, "LensType");
            addN("Lens", kNikon, "LensInfo", AlwaysList);
            addN("Lens", kExifAux, "LensInfo", AlwaysList);
            addN("FocusDistance", kNikon, "FocusDistance");
            addN("DigitalZoom", kNikon, "DigitalZoom");
            addN("ShootingMode", kNikon, "ShootingMode");
            addN("SerialNumber", kNikon, "CameraSerialNumber");
            addN("SerialNumber", kExifAux, "SerialNumber");
            addN("ShutterCount", kNikon, "ShutterCount");
        }
        for (const char* g : {"NikonLd1", "NikonLd2", "NikonLd3"})
            add((std::string("Exif.") + g + ".LensIDNumber").c_str(), kExifAux, "LensID");
        return m;
    }();
    return map;
}

// The CIFF group of a Canon CRW file, from the keys Exiv2 maps its records to.
const TargetMap& ciffTargets() {
    static const TargetMap map = [] {
        TargetMap m;
        auto add = [&m](const char* exivKey, const char* key, unsigned flags = Plain) {
            m[exivKey].push_back({kCiff, QString::fromLatin1(key), flags});
        };
        add("Exif.Image.ImageDescription", "Description");
        add("Exif.Canon.FirmwareVersion", "Firmware");
        add("Exif.Canon.OwnerName", "OwnerName");
        add("Exif.Canon.ImageType", "ImageName");
        add("Exif.Canon.SerialNumber", "CameraSerialNumber");
        add("Exif.Canon.FileNumber", "ImageSerialNumber");
        add("Exif.CanonCs.DriveMode", "ContinuousDrive");
        add("Exif.CanonCs.FocusMode", "FocusMode");
        add("Exif.CanonCs.MeteringMode", "MeteringMode");
        add("Exif.CanonCs.EasyMode", "ShootingMode");
        add("Exif.CanonCs.SelfTimer", "SelfTimingTime");
        add("Exif.Canon.LensModel", "LensModel");
        add("Exif.CanonSi.FlashBias", "FlashExposureComp");
        add("Exif.CanonSi.MeasuredEV", "MeasuredEV");
        return m;
    }();
    return map;
}

const QSet<QString>& tiffKeys() {
    static const QSet<QString> keys = {
        QStringLiteral("DateTime"),       QStringLiteral("Make"),
        QStringLiteral("Model"),          QStringLiteral("Orientation"),
        QStringLiteral("Compression"),    QStringLiteral("PhotometricInterpretation"),
        QStringLiteral("DocumentName"),   QStringLiteral("ImageDescription"),
        QStringLiteral("ResolutionUnit"), QStringLiteral("Software"),
        QStringLiteral("XResolution"),    QStringLiteral("YResolution"),
        QStringLiteral("Artist"),         QStringLiteral("HostComputer"),
        QStringLiteral("Copyright"),      QStringLiteral("TileWidth"),
        QStringLiteral("TileLength"),
    };
    return keys;
}

// IFD0 fields that describe the primary image's pixels (read for the top-level fields).
const QSet<QString>& structureKeys() {
    static const QSet<QString> keys = {
        QStringLiteral("ImageWidth"),     QStringLiteral("ImageLength"),
        QStringLiteral("BitsPerSample"),  QStringLiteral("SamplesPerPixel"),
        QStringLiteral("ExtraSamples"),   QStringLiteral("SampleFormat"),
        QStringLiteral("NewSubfileType"), QStringLiteral("PhotometricInterpretation"),
        QStringLiteral("XResolution"),    QStringLiteral("YResolution"),
        QStringLiteral("ResolutionUnit"), QStringLiteral("Orientation"),
        QStringLiteral("SubIFDs"),
    };
    return keys;
}

// Exif fields some files keep in IFD0 instead of the Exif IFD (TIFF and some RAW files).
const QSet<QString>& exifInIfd0Keys() {
    static const QSet<QString> keys = {
        QStringLiteral("ExposureTime"),
        QStringLiteral("FNumber"),
        QStringLiteral("ExposureProgram"),
        QStringLiteral("ISOSpeedRatings"),
        QStringLiteral("DateTimeOriginal"),
        QStringLiteral("FocalLength"),
        QStringLiteral("Flash"),
        QStringLiteral("MeteringMode"),
        QStringLiteral("ExposureBiasValue"),
    };
    return keys;
}

QString cleanText(const std::string& s) {
    const auto nul = s.find('\0');
    const std::string_view view(s.data(), nul == std::string::npos ? s.size() : nul);
    QString text = QString::fromUtf8(view.data(), qsizetype(view.size()));
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(view.data(), qsizetype(view.size()));
    return text.trimmed();
}

bool isIntegerType(Exiv2::TypeId t) {
    switch (t) {
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
    case Exiv2::signedByte:
    case Exiv2::signedShort:
    case Exiv2::signedLong:
    case Exiv2::tiffIfd:
        return true;
    default:
        return false;
    }
}

bool isRationalType(Exiv2::TypeId t) {
    return t == Exiv2::unsignedRational || t == Exiv2::signedRational;
}

// A rational element as a real; Exiv2's toRational() would read unsigned values above 2^31
// as negative. Invalid for a zero denominator.
QVariant rationalAt(const Exiv2::Value& v, long i) {
    if (v.typeId() == Exiv2::unsignedRational) {
        if (const auto* u = dynamic_cast<const Exiv2::URationalValue*>(&v)) {
            if (i < 0 || size_t(i) >= u->value_.size() || u->value_[size_t(i)].second == 0)
                return {};
            return double(u->value_[size_t(i)].first) / double(u->value_[size_t(i)].second);
        }
    }
    const Exiv2::Rational r = v.toRational(i);
    if (r.second == 0)
        return {};
    return double(r.first) / double(r.second);
}

// One element as a number; invalid for a rational with a zero denominator.
QVariant numberAt(const Exiv2::Value& v, long i) {
    const Exiv2::TypeId t = v.typeId();
    if (isIntegerType(t))
        return QVariant(qlonglong(v.toLong(i)));
    if (isRationalType(t))
        return rationalAt(v, i);
    if (t == Exiv2::tiffFloat || t == Exiv2::tiffDouble) {
        const double d = v.toFloat(i);
        return std::isfinite(d) ? QVariant(d) : QVariant();
    }
    return {};
}

QByteArray rawBytes(const Exiv2::Value& v) {
    QByteArray bytes(qsizetype(v.size()), Qt::Uninitialized);
    if (!bytes.isEmpty())
        v.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::bigEndian);
    return bytes;
}

QVariant convert(const Exiv2::Value& v, unsigned flags) {
    const Exiv2::TypeId t = v.typeId();
    const long count = v.count();
    if (count <= 0)
        return {};

    if (flags & VersionDigits) {
        const QByteArray raw = t == Exiv2::undefined ? rawBytes(v) : QByteArray();
        if (raw.size() == 4 &&
            std::all_of(raw.begin(), raw.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            QVariantList list{(raw[0] - '0') * 10 + (raw[1] - '0'), raw[2] - '0'};
            if (raw[3] != '0')
                list.append(raw[3] - '0');
            return list;
        }
    }
    if (flags & Degrees) {
        if (!isRationalType(t))
            return {};
        double total = 0;
        for (long i = 0; i < count && i < 3; ++i)
            total += rationalAt(v, i).toDouble() / std::pow(60.0, double(i));
        return std::fabs(total);
    }
    if (flags & TimeText) {
        if (!isRationalType(t) || count < 3)
            return {};
        double parts[3];
        for (long i = 0; i < 3; ++i) {
            parts[i] = rationalAt(v, i).toDouble();
            if (!std::isfinite(parts[i]) || parts[i] < 0 || parts[i] > 1e6)
                return {};
        }
        const double seconds = parts[2];
        QString text =
            QString::asprintf("%02d:%02d:%02d", int(parts[0]), int(parts[1]), int(seconds));
        const double fraction = seconds - std::floor(seconds);
        if (fraction > 0.0005)
            text = QString::asprintf("%02d:%02d:%06.3f", int(parts[0]), int(parts[1]), seconds);
        return text;
    }
    if (flags & LensRange) {
        // Canon: long end, short end, focal units per mm
        if (count < 3 || !isIntegerType(t))
            return {};
        const double units = v.toLong(2) > 0 ? double(v.toLong(2)) : 1.0;
        if (v.toLong(0) <= 0)
            return {};
        return QVariantList{double(v.toLong(1)) / units, double(v.toLong(0)) / units, 0.0, 0.0};
    }

    switch (t) {
    case Exiv2::asciiString:
    case Exiv2::string:
    case Exiv2::date:
    case Exiv2::time:
    case Exiv2::xmpText: {
        const QString text = cleanText(v.toString());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Exiv2::comment: {
        const auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&v);
        const QString text = cleanText(comment ? comment->comment() : v.toString());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Exiv2::undefined: {
        const QByteArray raw = rawBytes(v);
        if (flags & ByteNumber)
            return raw.isEmpty() ? QVariant() : QVariant(qlonglong(uchar(raw[0])));
        if (flags & ByteList) {
            QVariantList list;
            for (char c : raw)
                list.append(qlonglong(uchar(c)));
            return list;
        }
        if (flags & PrefixedText) {
            const QByteArray body = raw.size() >= 8 ? raw.mid(8) : QByteArray();
            const QString text =
                raw.startsWith("UNICODE")
                    ? QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData()),
                                         body.size() / 2)
                    : cleanText(body.toStdString());
            return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
        }
        return raw;
    }
    default:
        break;
    }

    if (count == 1 && !(flags & AlwaysList))
        return numberAt(v, 0);
    QVariantList list;
    list.reserve(count);
    for (long i = 0; i < count; ++i) {
        QVariant n = numberAt(v, i);
        if (!n.isValid()) {
            if (!isRationalType(t))
                return {};
            n = 0.0;
        }
        list.append(n);
    }
    return list;
}

void put(QHash<QString, QVariantMap>& groups, const Target& target, const QVariant& value,
         bool replace = true) {
    if (!value.isValid() || target.group.isEmpty())
        return;
    QVariantMap& group = groups[target.group];
    if (replace || !group.contains(target.key))
        group.insert(target.key, value);
}

void readExif(const Exiv2::ExifData& exif, bool isCrw, QHash<QString, QVariantMap>& groups,
              QVariantMap& structure) {
    const TargetMap& special = specialTargets();
    const TargetMap& ciff = ciffTargets();
    for (const Exiv2::Exifdatum& datum : exif) {
        const std::string key = datum.key();
        if (isCrw) {
            if (auto it = ciff.find(key); it != ciff.end())
                for (const Target& target : it->second)
                    put(groups, target, convert(datum.value(), target.flags));
        }
        if (auto it = special.find(key); it != special.end()) {
            for (const Target& target : it->second)
                put(groups, target, convert(datum.value(), target.flags));
            continue;
        }
        const std::string group = datum.groupName();
        const std::string tag = datum.tagName();
        if (tag.rfind("0x", 0) == 0)
            continue; // unknown to Exiv2: no published key text
        const QString name = QString::fromLatin1(tag.data(), qsizetype(tag.size()));
        if (group == "Photo") {
            put(groups, {kExif, name}, convert(datum.value(), Plain));
        } else if (group == "GPSInfo") {
            put(groups, {kGps, name.startsWith(QLatin1String("GPS")) ? name.mid(3) : name},
                convert(datum.value(), Plain));
        } else if (group == "Image") {
            if (structureKeys().contains(name))
                structure.insert(name, convert(datum.value(), Plain));
            if (tiffKeys().contains(name))
                put(groups, {kTiff, name}, convert(datum.value(), Plain));
            else if (exifInIfd0Keys().contains(name))
                put(groups, {kExif, name},
                    convert(datum.value(),
                            name == QLatin1String("ISOSpeedRatings") ? AlwaysList : Plain),
                    false);
        }
    }
}

struct IptcName {
    const char* exiv;
    const char* key;
};

const QHash<QString, QString>& iimKeys() {
    static const QHash<QString, QString> keys = [] {
        static const IptcName names[] = {
            {"ObjectName", "ObjectName"},
            {"EditStatus", "EditStatus"},
            {"EditorialUpdate", "EditorialUpdate"},
            {"Urgency", "Urgency"},
            {"Subject", "SubjectReference"},
            {"Category", "Category"},
            {"SuppCategory", "SupplementalCategory"},
            {"FixtureId", "FixtureIdentifier"},
            {"Keywords", "Keywords"},
            {"LocationCode", "ContentLocationCode"},
            {"LocationName", "ContentLocationName"},
            {"ReleaseDate", "ReleaseDate"},
            {"ReleaseTime", "ReleaseTime"},
            {"ExpirationDate", "ExpirationDate"},
            {"ExpirationTime", "ExpirationTime"},
            {"SpecialInstructions", "SpecialInstructions"},
            {"ActionAdvised", "ActionAdvised"},
            {"ReferenceService", "ReferenceService"},
            {"ReferenceDate", "ReferenceDate"},
            {"ReferenceNumber", "ReferenceNumber"},
            {"DateCreated", "DateCreated"},
            {"TimeCreated", "TimeCreated"},
            {"DigitizationDate", "DigitalCreationDate"},
            {"DigitizationTime", "DigitalCreationTime"},
            {"Program", "OriginatingProgram"},
            {"ProgramVersion", "ProgramVersion"},
            {"ObjectCycle", "ObjectCycle"},
            {"Byline", "By-line"},
            {"BylineTitle", "By-lineTitle"},
            {"City", "City"},
            {"SubLocation", "SubLocation"},
            {"ProvinceState", "Province/State"},
            {"CountryCode", "Country/PrimaryLocationCode"},
            {"CountryName", "Country/PrimaryLocationName"},
            {"TransmissionReference", "OriginalTransmissionReference"},
            {"Headline", "Headline"},
            {"Credit", "Credit"},
            {"Source", "Source"},
            {"Copyright", "CopyrightNotice"},
            {"Contact", "Contact"},
            {"Caption", "Caption/Abstract"},
            {"Writer", "Writer/Editor"},
            {"ImageType", "ImageType"},
            {"ImageOrientation", "ImageOrientation"},
            {"Language", "LanguageIdentifier"},
        };
        QHash<QString, QString> h;
        for (const IptcName& n : names)
            h.insert(QString::fromLatin1(n.exiv), QString::fromLatin1(n.key));
        return h;
    }();
    return keys;
}

void readIptc(const Exiv2::IptcData& iptc, QHash<QString, QVariantMap>& groups) {
    for (const Exiv2::Iptcdatum& datum : iptc) {
        if (datum.record() != Exiv2::IptcDataSets::application2)
            continue;
        const std::string tag = datum.tagName();
        const QString key = iimKeys().value(QString::fromLatin1(tag.data(), qsizetype(tag.size())));
        if (key.isEmpty())
            continue;
        // Dates and times as stored (CCYYMMDD, HHMMSS±HHMM), not reformatted.
        const Exiv2::Value& v = datum.value();
        const QString text = (v.typeId() == Exiv2::date || v.typeId() == Exiv2::time)
                                 ? cleanText(rawBytes(v).toStdString())
                                 : cleanText(v.toString());
        if (text.isEmpty())
            continue;
        QVariantMap& group = groups[kIptc];
        if (Exiv2::IptcDataSets::dataSetRepeatable(datum.tag(), datum.record())) {
            QVariantList list = group.value(key).toList();
            list.append(text);
            group.insert(key, list);
        } else {
            group.insert(key, text);
        }
    }
}

QVariant xmpValue(const Exiv2::Value& v) {
    if (v.typeId() == Exiv2::langAlt) {
        const auto& alt = static_cast<const Exiv2::LangAltValue&>(v);
        auto it = alt.value_.find("x-default");
        if (it == alt.value_.end())
            it = alt.value_.begin();
        if (it == alt.value_.end())
            return {};
        const QString text = cleanText(it->second);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (v.typeId() == Exiv2::xmpBag || v.typeId() == Exiv2::xmpSeq || v.typeId() == Exiv2::xmpAlt) {
        QVariantList items;
        for (long i = 0; i < v.count(); ++i) {
            const QString item = cleanText(v.toString(i));
            if (!item.isEmpty())
                items.append(item);
        }
        return items.isEmpty() ? QVariant() : QVariant(items);
    }
    const QString text = cleanText(v.toString());
    return text.isEmpty() ? QVariant() : QVariant(text);
}

double parseRational(const QString& text, bool* ok) {
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return text.toDouble(ok);
    bool okA = false, okB = false;
    const double a = text.left(slash).toDouble(&okA);
    const double b = text.mid(slash + 1).toDouble(&okB);
    *ok = okA && okB && b != 0;
    return *ok ? a / b : 0.0;
}

const QHash<QString, QString>& xmpIptcKeys() {
    static const QHash<QString, QString> keys = {
        {QStringLiteral("Xmp.dc.creator"), QStringLiteral("By-line")},
        {QStringLiteral("Xmp.dc.description"), QStringLiteral("Caption/Abstract")},
        {QStringLiteral("Xmp.dc.subject"), QStringLiteral("Keywords")},
        {QStringLiteral("Xmp.dc.rights"), QStringLiteral("CopyrightNotice")},
        {QStringLiteral("Xmp.dc.title"), QStringLiteral("ObjectName")},
        {QStringLiteral("Xmp.photoshop.AuthorsPosition"), QStringLiteral("By-lineTitle")},
        {QStringLiteral("Xmp.photoshop.CaptionWriter"), QStringLiteral("Writer/Editor")},
        {QStringLiteral("Xmp.photoshop.Category"), QStringLiteral("Category")},
        {QStringLiteral("Xmp.photoshop.City"), QStringLiteral("City")},
        {QStringLiteral("Xmp.photoshop.Country"), QStringLiteral("Country/PrimaryLocationName")},
        {QStringLiteral("Xmp.photoshop.Credit"), QStringLiteral("Credit")},
        {QStringLiteral("Xmp.photoshop.DateCreated"), QStringLiteral("DateCreated")},
        {QStringLiteral("Xmp.photoshop.Headline"), QStringLiteral("Headline")},
        {QStringLiteral("Xmp.photoshop.Instructions"), QStringLiteral("SpecialInstructions")},
        {QStringLiteral("Xmp.photoshop.Source"), QStringLiteral("Source")},
        {QStringLiteral("Xmp.photoshop.State"), QStringLiteral("Province/State")},
        {QStringLiteral("Xmp.photoshop.SupplementalCategories"),
         QStringLiteral("SupplementalCategory")},
        {QStringLiteral("Xmp.photoshop.TransmissionReference"),
         QStringLiteral("OriginalTransmissionReference")},
        {QStringLiteral("Xmp.photoshop.Urgency"), QStringLiteral("Urgency")},
        {QStringLiteral("Xmp.iptc.CountryCode"), QStringLiteral("Country/PrimaryLocationCode")},
        {QStringLiteral("Xmp.iptc.Location"), QStringLiteral("SubLocation")},
        {QStringLiteral("Xmp.iptc.Scene"), QStringLiteral("Scene")},
        {QStringLiteral("Xmp.iptc.SubjectCode"), QStringLiteral("SubjectReference")},
        {QStringLiteral("Xmp.xmpRights.UsageTerms"), QStringLiteral("RightsUsageTerms")},
        {QStringLiteral("Xmp.xmp.Rating"), QStringLiteral("StarRating")},
    };
    return keys;
}

// IIM fields that may repeat: XMP gives them as lists too.
bool iptcListKey(const QString& key) {
    static const QSet<QString> keys = {
        QStringLiteral("By-line"),       QStringLiteral("Keywords"),
        QStringLiteral("Writer/Editor"), QStringLiteral("SupplementalCategory"),
        QStringLiteral("Scene"),         QStringLiteral("SubjectReference"),
        QStringLiteral("By-lineTitle"),
    };
    return keys.contains(key);
}

// "Iptc4xmpExt:City" -> "City"; "Name[2]" -> "Name"
QString stripQualifier(QString part) {
    const int colon = part.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        part = part.mid(colon + 1);
    const int bracket = part.indexOf(QLatin1Char('['));
    return bracket >= 0 ? part.left(bracket) : part;
}

void readXmp(const Exiv2::XmpData& xmp, QHash<QString, QVariantMap>& groups) {
    QVariantMap contact;
    for (const Exiv2::Xmpdatum& datum : xmp) {
        const std::string stdKey = datum.key();
        const QString key = QString::fromUtf8(stdKey.data(), qsizetype(stdKey.size()));
        if (key.startsWith(QLatin1String("Xmp.aux."))) {
            const QString name = key.mid(8);
            const QVariant v = xmpValue(datum.value());
            if (!v.isValid())
                continue;
            QVariantMap& aux = groups[kExifAux];
            if (name == QLatin1String("LensInfo")) {
                QVariantList list;
                for (const QString& part :
                     v.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    bool ok = false;
                    list.append(parseRational(part, &ok));
                }
                aux.insert(name, list);
            } else if (name == QLatin1String("Lens")) {
                aux.insert(QStringLiteral("LensModel"), v);
            } else if (name == QLatin1String("LensID") || name == QLatin1String("ImageNumber")) {
                bool ok = false;
                const qlonglong n = v.toString().toLongLong(&ok);
                aux.insert(name, ok ? QVariant(n) : v);
            } else if (name == QLatin1String("FlashCompensation")) {
                bool ok = false;
                const double d = parseRational(v.toString(), &ok);
                aux.insert(name, ok ? QVariant(d) : v);
            } else if (!name.contains(QLatin1Char('/'))) {
                aux.insert(name, v);
            }
            continue;
        }
        if (key.startsWith(QLatin1String("Xmp.iptc.CreatorContactInfo/"))) {
            const QVariant v = xmpValue(datum.value());
            if (v.isValid())
                contact.insert(stripQualifier(key.section(QLatin1Char('/'), 1)), v);
            continue;
        }
        if (key.startsWith(QLatin1String("Xmp.iptcExt."))) {
            // Top-level property name; structures nest as maps, arrays of them as lists.
            const QString path = key.mid(12);
            const QString top = stripQualifier(path.section(QLatin1Char('/'), 0, 0));
            const QVariant v = xmpValue(datum.value());
            if (top.isEmpty())
                continue;
            QVariantMap& iptc = groups[kIptc];
            if (!path.contains(QLatin1Char('/'))) {
                if (v.isValid() && !path.contains(QLatin1Char('[')))
                    iptc.insert(top, v);
                continue;
            }
            if (!v.isValid())
                continue;
            const QString first = path.section(QLatin1Char('/'), 0, 0);
            const QString field = stripQualifier(path.section(QLatin1Char('/'), -1));
            const int open = first.indexOf(QLatin1Char('['));
            if (open >= 0) {
                const int index = first.mid(open + 1, first.size() - open - 2).toInt() - 1;
                if (index < 0 || index > 1000)
                    continue;
                QVariantList list = iptc.value(top).toList();
                while (list.size() <= index)
                    list.append(QVariantMap());
                QVariantMap entry = list[index].toMap();
                entry.insert(field, v);
                list[index] = entry;
                iptc.insert(top, list);
            } else {
                QVariantMap entry = iptc.value(top).toMap();
                entry.insert(field, v);
                iptc.insert(top, entry);
            }
            continue;
        }
        const auto it = xmpIptcKeys().constFind(key);
        if (it == xmpIptcKeys().constEnd())
            continue;
        QVariant v = xmpValue(datum.value());
        if (!v.isValid())
            continue;
        QVariantMap& iptc = groups[kIptc];
        if (iptc.contains(it.value()))
            continue; // the IIM dataset wins
        if (iptcListKey(it.value()) && v.typeId() != QMetaType::QVariantList)
            v = QVariantList{v};
        if (it.value() == QLatin1String("StarRating")) {
            bool ok = false;
            const qlonglong n = v.toString().toLongLong(&ok);
            if (ok)
                v = n;
        }
        iptc.insert(it.value(), v);
    }
    if (!contact.isEmpty())
        groups[kIptc].insert(QStringLiteral("CreatorContactInfo"), contact);
}

ExivReader::Container containerOf(int type) {
    switch (type) {
    case Exiv2::ImageType::jpeg:
        return ExivReader::Container::Jpeg;
    case Exiv2::ImageType::png:
        return ExivReader::Container::Png;
    case Exiv2::ImageType::gif:
        return ExivReader::Container::Gif;
    case Exiv2::ImageType::tiff:
        return ExivReader::Container::Tiff;
    case Exiv2::ImageType::crw:
        return ExivReader::Container::Crw;
    case Exiv2::ImageType::cr2:
    case Exiv2::ImageType::orf:
    case Exiv2::ImageType::rw2:
    case Exiv2::ImageType::raf:
    case Exiv2::ImageType::mrw:
        return ExivReader::Container::Raw;
    case Exiv2::ImageType::webp:
        return ExivReader::Container::WebP;
    case Exiv2::ImageType::bmff:
        return ExivReader::Container::Bmff;
    case Exiv2::ImageType::none:
        return ExivReader::Container::Unknown;
    default:
        return ExivReader::Container::Other;
    }
}

std::mutex& xmpMutex() {
    static std::mutex m;
    return m;
}

void xmpLock(void*, bool lock) {
    if (lock)
        xmpMutex().lock();
    else
        xmpMutex().unlock();
}

// Exiv2's own reading of an open image; exceptions propagate to the caller.
Exiv2::Image::AutoPtr openImage(const uchar* data, qint64 size) {
    if (!data || size <= 0 || size > std::numeric_limits<long>::max())
        return Exiv2::Image::AutoPtr();
    Exiv2::Image::AutoPtr image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(data), long(size));
    if (image.get())
        image->readMetadata();
    return image;
}

} // namespace

void ExivReader::initialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(xmpLock, nullptr);
        Exiv2::enableBMFF(true);
    });
}

ExivReader::Result ExivReader::read(const uchar* data, qint64 size) {
    initialize();
    Result result;
    try {
        Exiv2::Image::AutoPtr image = openImage(data, size);
        if (!image.get()) {
            result.error = QStringLiteral("unknown image format");
            return result;
        }
        result.container = containerOf(image->imageType());
        result.pixelWidth = image->pixelWidth();
        result.pixelHeight = image->pixelHeight();

        QHash<QString, QVariantMap> groups;
        readExif(image->exifData(), result.container == Container::Crw, groups, result.imageFields);
        readIptc(image->iptcData(), groups);
        readXmp(image->xmpData(), groups);
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            if (!it.value().isEmpty())
                result.groups.insert(it.key(), it.value());

        if (image->iccProfileDefined()) {
            const Exiv2::DataBuf* icc = image->iccProfile();
            result.iccProfile =
                QByteArray(reinterpret_cast<const char*>(icc->pData_), qsizetype(icc->size_));
        }
        if (result.container == Container::Tiff) {
            // TIFF-based camera formats (NEF, ARW, DNG, PEF, ...) hold the picture as raw
            // sensor data, in sub-images or behind a reduced first image; their viewable
            // image is an embedded preview.
            const QVariant subfile = result.imageFields.value(QStringLiteral("NewSubfileType"));
            const double subfileType = subfile.toDouble();
            const bool reduced =
                subfileType >= 1 && subfileType < 4294967296.0 && (qint64(subfileType) & 1);
            const bool subImages = result.imageFields.contains(QStringLiteral("SubIFDs"));
            if (result.groups.contains(kDng) || reduced || subImages)
                result.container = Container::Raw;
        }
        result.ok = true;
    } catch (const Exiv2::AnyError& e) {
        result.error = e.code() == Exiv2::kerMemoryContainsUnknownImageType
                           ? QStringLiteral("not a recognised image format")
                           : QString::fromLocal8Bit(e.what());
    } catch (const std::exception& e) {
        result.error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        result.error = QStringLiteral("unreadable metadata");
    }
    return result;
}

QVariantMap ExivReader::readBlocks(const QByteArray& exif, const QByteArray& xmp) {
    initialize();
    QVariantMap result;
    try {
        QHash<QString, QVariantMap> groups;
        QVariantMap structure;
        if (!exif.isEmpty()) {
            Exiv2::ExifData exifData;
            Exiv2::ExifParser::decode(exifData,
                                      reinterpret_cast<const Exiv2::byte*>(exif.constData()),
                                      uint32_t(exif.size()));
            readExif(exifData, false, groups, structure);
        }
        if (!xmp.isEmpty()) {
            Exiv2::XmpData xmpData;
            if (Exiv2::XmpParser::decode(xmpData, xmp.toStdString()) == 0)
                readXmp(xmpData, groups);
        }
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            if (!it.value().isEmpty())
                result.insert(it.key(), it.value());
        if (structure.contains(QStringLiteral("Orientation")))
            result.insert(QStringLiteral("Orientation"),
                          structure.value(QStringLiteral("Orientation")));
    } catch (...) {
        return {};
    }
    return result;
}

QByteArray ExivReader::largestPreview(const uchar* data, qint64 size) {
    initialize();
    try {
        Exiv2::Image::AutoPtr image = openImage(data, size);
        if (!image.get())
            return {};
        Exiv2::PreviewManager previews(*image);
        const Exiv2::PreviewPropertiesList list = previews.getPreviewProperties();
        const Exiv2::PreviewProperties* best = nullptr;
        for (const Exiv2::PreviewProperties& p : list) {
            if (!best || quint64(p.width_) * p.height_ > quint64(best->width_) * best->height_ ||
                (p.width_ == best->width_ && p.height_ == best->height_ && p.size_ > best->size_))
                best = &p;
        }
        if (!best)
            return {};
        const Exiv2::PreviewImage preview = previews.getPreviewImage(*best);
        return QByteArray(reinterpret_cast<const char*>(preview.pData()),
                          qsizetype(preview.size()));
    } catch (...) {
        return {};
    }
}
