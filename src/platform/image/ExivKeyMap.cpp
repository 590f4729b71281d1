/*
 * Holds the fixed tables that turn an Exiv2 key into a property group, key and value form. For an
 * Exif field readExif() asks ciffTargets() first (CRW files only), then specialTargets(), where a
 * match ends the search, and last the plain rules, in which the IFD0 name sets decide. IPTC
 * datasets go through iimKeys(), where an empty answer drops the field. Each table returned here
 * is a function-local static, built on the first call and never changed afterwards, so reading
 * threads share it without a lock.
 */
#include "platform/image/ExivKeyMap.h"

#include "metadata/PropertyGroups.h"

namespace {

// These are set during static initialisation and copied into the tables on their first use. A
// table asked for from another file's static initialiser could copy them while still empty, and
// put() drops a target with an empty group.
const QString kExif = PropertyGroups::kExif;
const QString kExifAux = PropertyGroups::kExifAux;
const QString kTiff = PropertyGroups::kTiff;
const QString kGps = PropertyGroups::kGps;
const QString kCanon = PropertyGroups::kMakerCanon;
const QString kNikon = PropertyGroups::kMakerNikon;
const QString kCiff = PropertyGroups::kCiff;
const QString kDng = PropertyGroups::kDng;

} // namespace

// A match replaces the plain mapping, so an entry has to name every place its value should reach.
// Exif groups other than Photo, GPSInfo and Image have no plain mapping at all: outside CRW files
// a maker note field appears only if it is listed here.
const ExivKeyMap::TargetMap& ExivKeyMap::specialTargets() {
    static const TargetMap map = [] {
        TargetMap m;
        auto add = [&m](const char* exivKey, const QString& group, const char* key,
                        unsigned flags = Plain) {
            // Appends rather than assigns: calling add() again with the same Exiv2 key gives that
            // key one more target, and readExif() fills them in this order.
            m[exivKey].push_back({group, QString::fromLatin1(key), flags});
        };
        // Exif IFD
        add("Exif.Photo.FocalLengthIn35mmFilm", kExif, "FocalLenIn35mmFilm");
        add("Exif.Photo.FlashpixVersion", kExif, "FlashPixVersion", VersionDigits);
        add("Exif.Photo.ExifVersion", kExif, "ExifVersion", VersionDigits);
        // Only the case of one letter differs, but keys are compared by case: without these
        // entries the plain mapping would store the three fields under Exiv2's spelling.
        add("Exif.Photo.SubSecTime", kExif, "SubsecTime");
        add("Exif.Photo.SubSecTimeOriginal", kExif, "SubsecTimeOriginal");
        add("Exif.Photo.SubSecTimeDigitized", kExif, "SubsecTimeDigitized");
        // readExif() passes the same flag for an ISOSpeedRatings found in IFD0, so the property is
        // a list whichever directory it came from.
        add("Exif.Photo.ISOSpeedRatings", kExif, "ISOSpeedRatings", AlwaysList);
        add("Exif.Photo.SubjectArea", kExif, "SubjectArea", AlwaysList);
        add("Exif.Photo.SubjectLocation", kExif, "SubjectLocation", AlwaysList);
        add("Exif.Photo.LensSpecification", kExif, "LensSpecification", AlwaysList);
        add("Exif.Photo.ComponentsConfiguration", kExif, "ComponentsConfiguration", ByteList);
        add("Exif.Photo.FileSource", kExif, "FileSource", ByteNumber);
        add("Exif.Photo.SceneType", kExif, "SceneType", ByteNumber);
        add("Exif.Photo.UserComment", kExif, "UserComment", PrefixedText);
        // The empty group makes put() return at once, yet the key still counts as found. Without
        // the entry the plain mapping would store the field in kExif as "ExifTag".
        add("Exif.Photo.ExifTag", {}, "");
        add("Exif.Photo.InteroperabilityTag", {}, "");
        // IFD0
        add("Exif.Image.TransferFunction", kTiff, "TransferFunction", AlwaysList);
        add("Exif.Image.WhitePoint", kTiff, "WhitePoint", AlwaysList);
        add("Exif.Image.PrimaryChromaticities", kTiff, "PrimaryChromaticities", AlwaysList);
        // Any value stored under kDng also makes ExivReader::read() report a Tiff container as
        // Raw, so adding a key to this group, or moving one out, can change how the file itself is
        // classified.
        add("Exif.Image.DNGVersion", kDng, "DNGVersion", AlwaysList);
        add("Exif.Image.DNGBackwardVersion", kDng, "DNGBackwardVersion", AlwaysList);
        add("Exif.Image.UniqueCameraModel", kDng, "UniqueCameraModel");
        add("Exif.Image.LocalizedCameraModel", kDng, "LocalizedCameraModel");
        add("Exif.Image.CameraSerialNumber", kDng, "CameraSerialNumber");
        add("Exif.Image.LensInfo", kDng, "LensInfo", AlwaysList);
        // GPS IFD
        add("Exif.GPSInfo.GPSVersionID", kGps, "GPSVersion", ByteList | AlwaysList);
        // The plain mapping would already cut "GPS" from the name; the entry is there for the
        // flag. 48 degrees, 30 minutes, 36 seconds become 48 + 30/60 + 36/3600 = 48.51. The
        // conversion is handed this value alone, so the hemisphere is not in the number:
        // GPSLatitudeRef arrives separately, by the plain mapping, as "LatitudeRef".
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
        // The second target of the same field, so one owner name lands in both groups. The key may
        // differ between the two: the serial number below is "CameraSerialNumber" in kCanon and
        // "SerialNumber" in kExifAux.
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
        add("Exif.CanonCs.DriveMode", kCanon, "ContinuousDrive", UnsetWhenAllOnes);
        add("Exif.CanonCs.MaxAperture", kCanon, "MaxAperture", UnsetWhenAllOnes);
        add("Exif.CanonCs.MinAperture", kCanon, "MinAperture", UnsetWhenAllOnes);
        add("Exif.CanonCs.ImageStabilization", kExifAux, "ImageStabilization", UnsetWhenAllOnes);
        add("Exif.CanonCs.FocusMode", kExifAux, "FocusMode", UnsetWhenAllOnes);
        // Gives the four-element shape that "LensInfo" has elsewhere: a 24-105 mm lens becomes
        // [24, 105, 0, 0].
        add("Exif.CanonCs.Lens", kExifAux, "LensInfo", LensRange);
        add("Exif.CanonSi.FlashBias", kCanon, "FlashExposureComp", UnsetWhenAllOnes);
        add("Exif.CanonSi.WhiteBalance", kCanon, "WhiteBalanceIndex", UnsetWhenAllOnes);
        // The flags are separate bits, so 256 | 512 = 768 asks for both tests: here 0 counts as
        // not measured, while for the other Canon settings it is a real value.
        add("Exif.CanonSi.CameraTemperature", kCanon, "CameraTemperatur",
            UnsetWhenAllOnes | UnsetWhenZero);
        add("Exif.CanonFi.FocusDistanceUpper", kCanon, "FocusDistanceUpper", UnsetWhenAllOnes);
        add("Exif.CanonFi.FocusDistanceLower", kCanon, "FocusDistanceLower", UnsetWhenAllOnes);
        // Nikon maker notes, all three layouts
        for (const char* g : {"Nikon1", "Nikon2", "Nikon3"}) {
            // Gives prefixes such as "Exif.Nikon3.". Every tag is registered for all three
            // layouts, whether or not a layout has it; a combination that no file holds is simply
            // never looked up.
            const std::string p = std::string("Exif.") + g + ".";
            // The joined string is a temporary that lives until add() returns, which is long
            // enough because add() copies it into the map's own std::string key.
            auto addN = [&](const char* tag, const QString& group, const char* key,
                            unsigned flags = Plain) { add((p + tag).c_str(), group, key, flags); };
            addN("ISOSettings", kNikon, "ISOSetting", AlwaysList);
            // Shares its property key with ISOSettings above, as FlashComp does with
            // FlashExposureComp and AuxiliaryLens with Adapter. readExif() replaces on every put,
            // so where a file holds both, the later field in Exiv2's order wins.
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
        // The lens data has Exiv2 groups of its own, apart from the three above; only the lens
        // number is taken from them.
        for (const char* g : {"NikonLd1", "NikonLd2", "NikonLd3"})
            add((std::string("Exif.") + g + ".LensIDNumber").c_str(), kExifAux, "LensID");
        return m;
    }();
    return map;
}

// Consulted in addition to the other rules, not instead of them: readExif() goes on to
// specialTargets() after a match. In a CRW file Exif.Canon.OwnerName therefore fills three places:
// this group, kCanon and kExifAux.
const ExivKeyMap::TargetMap& ExivKeyMap::ciffTargets() {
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
        add("Exif.CanonCs.DriveMode", "ContinuousDrive", UnsetWhenAllOnes);
        add("Exif.CanonCs.FocusMode", "FocusMode", UnsetWhenAllOnes);
        // Has no entry in specialTargets(), so the field shows up for CRW files only; the same
        // holds for EasyMode, SelfTimer, MeasuredEV and ImageType.
        add("Exif.CanonCs.MeteringMode", "MeteringMode", UnsetWhenAllOnes);
        add("Exif.CanonCs.EasyMode", "ShootingMode", UnsetWhenAllOnes);
        add("Exif.CanonCs.SelfTimer", "SelfTimingTime", UnsetWhenAllOnes);
        add("Exif.Canon.LensModel", "LensModel");
        add("Exif.CanonSi.FlashBias", "FlashExposureComp", UnsetWhenAllOnes);
        add("Exif.CanonSi.MeasuredEV", "MeasuredEV", UnsetWhenAllOnes);
        return m;
    }();
    return map;
}

// Bare tag names, compared only for fields of the Image group that specialTargets() did not take.
// A name may also stand in structureKeys(), and then both places are filled: Orientation is one.
// An IFD0 field found in none of the three sets is dropped.
const QSet<QString>& ExivKeyMap::tiffKeys() {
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

// These go to Result::imageFields instead of a group, and ExivReader::read() decides by some of
// them. An odd NewSubfileType such as 1, or the mere presence of SubIFDs, turns a Tiff container
// into Raw; an Orientation here keeps the XMP one from being used. A key given an entry in
// specialTargets() would no longer get this far.
const QSet<QString>& ExivKeyMap::structureKeys() {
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

// Stored in kExif without replacing, while fields of the Exif IFD do replace, so the Exif IFD's
// value wins in whichever order the two come. tiffKeys() is tested first: a name added to both
// sets would never reach kExif.
const QSet<QString>& ExivKeyMap::exifInIfd0Keys() {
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

// Looked up by the bare dataset name, "Byline" giving "By-line". A name missing here yields an
// empty string, on which ExivIptcReader skips the dataset. Whether a field becomes a list is not
// decided here: the reader asks Exiv2 whether the dataset is repeatable.
const QHash<QString, QString>& ExivKeyMap::iimKeys() {
    static const QHash<QString, QString> keys = [] {
        struct IptcName {
            const char* exiv;
            const char* key;
        };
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
        // A repeated name would silently keep its last row, so each Exiv2 name has just one.
        for (const IptcName& n : names)
            h.insert(QString::fromLatin1(n.exiv), QString::fromLatin1(n.key));
        return h;
    }();
    return keys;
}

// Looked up by the full Exiv2 key, unlike iimKeys(). Where both formats carry a field the property
// key is spelled the same, as "Keywords" for Xmp.dc.subject and for the Keywords dataset. "Scene",
// "RightsUsageTerms" and "StarRating" come from XMP alone.
const QHash<QString, QString>& ExivKeyMap::xmpIptcKeys() {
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

// Expects the property key, not Exiv2's name: "By-line" is true, "Byline" false, and so is any key
// not in the set. The IIM reader does not use this set, so a change here leaves its lists as they
// are.
bool ExivKeyMap::iptcListKey(const QString& key) {
    static const QSet<QString> keys = {
        QStringLiteral("By-line"),       QStringLiteral("Keywords"),
        QStringLiteral("Writer/Editor"), QStringLiteral("SupplementalCategory"),
        QStringLiteral("Scene"),         QStringLiteral("SubjectReference"),
        QStringLiteral("By-lineTitle"),
    };
    return keys.contains(key);
}
