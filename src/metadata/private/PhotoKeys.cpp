/*
 * Holds the key texts that decide which stored metadata fields get a row on an image's page. Each
 * table is built on the first call of its function and lives until the program ends; callers share
 * it by reference. Photo passes a table to its row maker together with the matching group, and an
 * entry whose key is missing from that table gets no row there. Keys are compared exactly,
 * including case, hyphens and slashes, so a text here must equal the one the reader stores. GPS
 * has no table here, because Photo names those keys itself. The last function merges the tables
 * into one list without repeats.
 */
#include "metadata/private/PhotoKeys.h"

namespace PhotoKeys {

// One line per key: the tables are read and compared key by key.
// clang-format off

const QStringList& common()
{
    // The order of these lines is visible to the user, because Photo::commonList() does not sort
    // its rows. An image with PixelWidth, PixelHeight and Depth shows Depth, PixelHeight,
    // PixelWidth, as listed here and not as stored. The keys are looked up at the top level of the
    // dictionary, where the named groups also sit as entries; a group such as "{Exif}" gets no row
    // in this section because its key is not listed.
    static const QStringList keys = {
        QStringLiteral("ColorModel"),
        QStringLiteral("Depth"),
        QStringLiteral("Orientation"),
        QStringLiteral("DPIHeight"),
        QStringLiteral("DPIWidth"),
        QStringLiteral("PixelHeight"),
        QStringLiteral("PixelWidth"),
        QStringLiteral("IsFloat"),
        QStringLiteral("IsIndexed"),
        QStringLiteral("HasAlpha"),
        QStringLiteral("ProfileName"),
        QStringLiteral("PrimaryImage"),
        QStringLiteral("RGB"),
        QStringLiteral("Gray"),
        QStringLiteral("CMYK"),
        QStringLiteral("Lab"),
    };
    // Callers must receive the static list itself, not a copy. Photo keeps one position table for
    // each list address, so the address has to stay the same for as long as the program runs.
    return keys;
}

const QStringList& tiff()
{
    // Looked up in "{TIFF}" and sorted by title afterwards, so the order of lines does not affect
    // the page: Artist comes first and YResolution last when both are present. Orientation is
    // listed in common() as well. The two lookups read different maps, the top level here against
    // the group there, so an image that stores both shows the field in both sections, each with
    // its own value.
    static const QStringList keys = {
        QStringLiteral("DateTime"),
        QStringLiteral("Make"),
        QStringLiteral("Model"),
        QStringLiteral("Orientation"),
        QStringLiteral("Compression"),
        QStringLiteral("PhotometricInterpretation"),
        QStringLiteral("DocumentName"),
        QStringLiteral("ImageDescription"),
        QStringLiteral("ResolutionUnit"),
        QStringLiteral("Software"),
        QStringLiteral("XResolution"),
        QStringLiteral("YResolution"),
        QStringLiteral("TransferFunction"),
        QStringLiteral("Artist"),
        QStringLiteral("HostComputer"),
        QStringLiteral("Copyright"),
        QStringLiteral("WhitePoint"),
        QStringLiteral("PrimaryChromaticities"),
        QStringLiteral("TileWidth"),
        QStringLiteral("TileLength"),
    };
    // A key added above shows up in the TIFF section without any other change, as long as the
    // reader stores it directly in that group.
    return keys;
}

const QStringList& exif()
{
    // The length of this table costs little per image. Photo turns it into a position table once
    // per thread and then walks the entries of the image's "{Exif}" group, not these lines. The
    // page order comes from the title sort: ISOSpeed, ISOSpeedLatitudeyyy, ISOSpeedLatitudezzz,
    // ISOSpeedRatings, although ISOSpeedRatings is listed first here. A text that is a prefix of
    // another comes before it, so Flash precedes FlashEnergy and FlashPixVersion.
    static const QStringList keys = {
        QStringLiteral("ApertureValue"),
        QStringLiteral("BrightnessValue"),
        QStringLiteral("ColorSpace"),
        QStringLiteral("ComponentsConfiguration"),
        QStringLiteral("DateTimeOriginal"),
        QStringLiteral("DateTimeDigitized"),
        QStringLiteral("ExifVersion"),
        QStringLiteral("ExposureBiasValue"),
        QStringLiteral("ExposureMode"),
        QStringLiteral("ExposureProgram"),
        QStringLiteral("ExposureTime"),
        QStringLiteral("FNumber"),
        QStringLiteral("Flash"),
        QStringLiteral("FlashPixVersion"),
        QStringLiteral("FlashEnergy"),
        QStringLiteral("FocalLenIn35mmFilm"),
        QStringLiteral("FocalLength"),
        QStringLiteral("FocalPlaneXResolution"),
        QStringLiteral("FocalPlaneYResolution"),
        QStringLiteral("FocalPlaneResolutionUnit"),
        QStringLiteral("ISOSpeedRatings"),
        QStringLiteral("ISOSpeed"),
        QStringLiteral("ISOSpeedLatitudeyyy"),
        QStringLiteral("ISOSpeedLatitudezzz"),
        QStringLiteral("LensSpecification"),
        QStringLiteral("LensMake"),
        QStringLiteral("LensModel"),
        QStringLiteral("LensSerialNumber"),
        QStringLiteral("SpectralSensitivity"),
        QStringLiteral("OECF"),
        QStringLiteral("SensitivityType"),
        QStringLiteral("StandardOutputSensitivity"),
        QStringLiteral("RecommendedExposureIndex"),
        QStringLiteral("CompressedBitsPerPixel"),
        QStringLiteral("ShutterSpeedValue"),
        QStringLiteral("MaxApertureValue"),
        QStringLiteral("SubjectDistance"),
        QStringLiteral("MeteringMode"),
        QStringLiteral("LightSource"),
        QStringLiteral("SubjectArea"),
        QStringLiteral("MakerNote"),
        QStringLiteral("UserComment"),
        QStringLiteral("SubsecTime"),
        QStringLiteral("SubsecTimeOriginal"),
        QStringLiteral("SubsecTimeDigitized"),
        QStringLiteral("PixelXDimension"),
        QStringLiteral("PixelYDimension"),
        QStringLiteral("RelatedSoundFile"),
        QStringLiteral("SpatialFrequencyResponse"),
        QStringLiteral("SubjectLocation"),
        QStringLiteral("ExposureIndex"),
        QStringLiteral("SensingMethod"),
        QStringLiteral("FileSource"),
        QStringLiteral("SceneType"),
        QStringLiteral("CFAPattern"),
        QStringLiteral("CustomRendered"),
        QStringLiteral("DigitalZoomRatio"),
        QStringLiteral("SceneCaptureType"),
        QStringLiteral("GainControl"),
        QStringLiteral("Contrast"),
        QStringLiteral("Saturation"),
        QStringLiteral("Sharpness"),
        QStringLiteral("DeviceSettingDescription"),
        QStringLiteral("ImageUniqueID"),
        QStringLiteral("CameraOwnerName"),
        QStringLiteral("BodySerialNumber"),
        QStringLiteral("Gamma"),
        QStringLiteral("WhiteBalance"),
    };
    // Taking a key out of this table hides its row in the Exif section but leaves the value in the
    // dictionary, and so in the JSON form and the copies made from it.
    return keys;
}

const QStringList& exifAux()
{
    // These keys belong to "{ExifAux}" but have no section of their own: Photo::exifList() puts
    // their sorted rows below the sorted Exif rows. LensModel and LensSerialNumber are also in
    // exif(). When both groups store LensModel, the Exif section shows two rows with that title,
    // one in each run. The rows depend on the Exif setting, as they are made along with that
    // section.
    static const QStringList keys = {
        QStringLiteral("LensInfo"),
        QStringLiteral("LensModel"),
        QStringLiteral("SerialNumber"),
        QStringLiteral("LensID"),
        QStringLiteral("LensSerialNumber"),
        QStringLiteral("ImageNumber"),
        QStringLiteral("FlashCompensation"),
        QStringLiteral("OwnerName"),
        QStringLiteral("Firmware"),
        QStringLiteral("ImageStabilization"),
        QStringLiteral("FocusMode"),
    };
    return keys;
}

const QStringList& png()
{
    static const QStringList keys = {
        QStringLiteral("Author"),
        QStringLiteral("Chromaticities"),
        QStringLiteral("Comment"),
        QStringLiteral("Disclaimer"),
        QStringLiteral("Source"),
        QStringLiteral("Warning"),
        QStringLiteral("Copyright"),
        QStringLiteral("CreationTime"),
        QStringLiteral("Description"),
        QStringLiteral("Gamma"),
        QStringLiteral("InterlaceType"),
        QStringLiteral("ModificationTime"),
        QStringLiteral("Software"),
        QStringLiteral("sRGBIntent"),
        QStringLiteral("Title"),
        QStringLiteral("XPixelsPerMeter"),
        QStringLiteral("YPixelsPerMeter"),
        QStringLiteral("LoopCount"),
        QStringLiteral("DelayTime"),
        QStringLiteral("UnclampedDelayTime"),
    };
    return keys;
}

const QStringList& jfif()
{
    // With all five present, the title sort gives DensityUnit, IsProgressive, JFIFVersion,
    // XDensity, YDensity. The density unit therefore appears apart from the two densities it is
    // listed beside here.
    static const QStringList keys = {
        QStringLiteral("JFIFVersion"),
        QStringLiteral("XDensity"),
        QStringLiteral("YDensity"),
        QStringLiteral("DensityUnit"),
        QStringLiteral("IsProgressive"),
    };
    return keys;
}

const QStringList& ciff()
{
    // Looked up in "{CIFF}" under a setting of its own. Names such as OwnerName, Firmware and
    // LensModel are in makerCanon() too, but that table is read from "{MakerCanon}" under another
    // setting, so switching one section off leaves the other in place. After the sort the lens
    // rows stand as LensMaxMM, LensMinMM, LensModel, decided by the letter after "LensM".
    static const QStringList keys = {
        QStringLiteral("Description"),
        QStringLiteral("Firmware"),
        QStringLiteral("OwnerName"),
        QStringLiteral("ImageName"),
        QStringLiteral("ImageFileName"),
        QStringLiteral("ReleaseMethod"),
        QStringLiteral("ReleaseTiming"),
        QStringLiteral("RecordID"),
        QStringLiteral("SelfTimingTime"),
        QStringLiteral("CameraSerialNumber"),
        QStringLiteral("ImageSerialNumber"),
        QStringLiteral("ContinuousDrive"),
        QStringLiteral("FocusMode"),
        QStringLiteral("MeteringMode"),
        QStringLiteral("ShootingMode"),
        QStringLiteral("LensModel"),
        QStringLiteral("LensMaxMM"),
        QStringLiteral("LensMinMM"),
        QStringLiteral("FlashExposureComp"),
        QStringLiteral("MeasuredEV"),
    };
    return keys;
}

const QStringList& makerCanon()
{
    // LensModel is listed twice, at positions 5 and 11 counted from 0. It still gives one row:
    // Photo walks the entries of the group, where a key occurs once, and its position table keeps
    // the first place. CameraTemperatur is matched letter for letter as it stands, so changing the
    // spelling here alone would hide a value stored under this text.
    static const QStringList keys = {
        QStringLiteral("OwnerName"),
        QStringLiteral("CameraSerialNumber"),
        QStringLiteral("ImageSerialNumber"),
        QStringLiteral("FlashExposureComp"),
        QStringLiteral("ContinuousDrive"),
        QStringLiteral("LensModel"),
        QStringLiteral("Firmware"),
        QStringLiteral("AspectRatioInfo"),
        QStringLiteral("CameraTemperatur"),
        QStringLiteral("FocusDistanceUpper"),
        QStringLiteral("FocusDistanceLower"),
        QStringLiteral("LensModel"),
        QStringLiteral("MaxAperture"),
        QStringLiteral("MinAperture"),
        QStringLiteral("UniqueModelID"),
        QStringLiteral("WhiteBalanceIndex"),
    };
    return keys;
}

const QStringList& makerNikon()
{
    // Gated by the same setting as makerCanon(), and its section is added before the Canon one.
    // CameraSerialNumber and FlashExposureComp are in both tables, each read from its own maker
    // group. Sorting puts CameraSerialNumber first and WhiteBalanceMode last, and ISOSelection
    // before ISOSetting, because "l" comes before "t".
    static const QStringList keys = {
        QStringLiteral("ISOSetting"),
        QStringLiteral("ColorMode"),
        QStringLiteral("Quality"),
        QStringLiteral("WhiteBalanceMode"),
        QStringLiteral("SharpenMode"),
        QStringLiteral("FocusMode"),
        QStringLiteral("FlashSetting"),
        QStringLiteral("ISOSelection"),
        QStringLiteral("FlashExposureComp"),
        QStringLiteral("ImageAdjustment"),
        QStringLiteral("LensAdapter"),
        QStringLiteral("LensType"),
        QStringLiteral("LensInfo"),
        QStringLiteral("FocusDistance"),
        QStringLiteral("DigitalZoom"),
        QStringLiteral("ShootingMode"),
        QStringLiteral("CameraSerialNumber"),
        QStringLiteral("ShutterCount"),
    };
    return keys;
}

const QStringList& imb()
{
    // Read from the "{8BIM}" group, whose section is the last one Photo adds. One of the two keys
    // is enough for a section with a single row; with neither there is no section, whatever else
    // the group holds.
    static const QStringList keys = {
        QStringLiteral("LayerNames"),
        QStringLiteral("Version"),
    };
    return keys;
}

const QStringList& iptc()
{
    // Photo::iptcList() joins this table with iptcExtension() into a single list, this one first:
    // its 48 keys take positions 0 to 47 and AboutCvTerm follows at 48. The hyphens and slashes
    // belong to the keys, as in "Caption/Abstract". CreatorContactInfo is special: besides the row
    // it gets from this table, its value is opened when it is a map, and the entries named in
    // iptcContact() become rows as well.
    static const QStringList keys = {
        QStringLiteral("By-line"),
        QStringLiteral("By-lineTitle"),
        QStringLiteral("CopyrightNotice"),
        QStringLiteral("Contact"),
        QStringLiteral("Caption/Abstract"),
        QStringLiteral("Writer/Editor"),
        QStringLiteral("Keywords"),
        QStringLiteral("ObjectName"),
        QStringLiteral("EditStatus"),
        QStringLiteral("EditorialUpdate"),
        QStringLiteral("Urgency"),
        QStringLiteral("Category"),
        QStringLiteral("SupplementalCategory"),
        QStringLiteral("FixtureIdentifier"),
        QStringLiteral("ContentLocationCode"),
        QStringLiteral("ContentLocationName"),
        QStringLiteral("ReleaseDate"),
        QStringLiteral("ReleaseTime"),
        QStringLiteral("ExpirationDate"),
        QStringLiteral("ExpirationTime"),
        QStringLiteral("SpecialInstructions"),
        QStringLiteral("ActionAdvised"),
        QStringLiteral("ReferenceService"),
        QStringLiteral("ReferenceDate"),
        QStringLiteral("ReferenceNumber"),
        QStringLiteral("DateCreated"),
        QStringLiteral("TimeCreated"),
        QStringLiteral("DigitalCreationDate"),
        QStringLiteral("DigitalCreationTime"),
        QStringLiteral("OriginatingProgram"),
        QStringLiteral("ProgramVersion"),
        QStringLiteral("ObjectCycle"),
        QStringLiteral("City"),
        QStringLiteral("SubLocation"),
        QStringLiteral("Province/State"),
        QStringLiteral("Country/PrimaryLocationCode"),
        QStringLiteral("Country/PrimaryLocationName"),
        QStringLiteral("OriginalTransmissionReference"),
        QStringLiteral("Headline"),
        QStringLiteral("Credit"),
        QStringLiteral("Source"),
        QStringLiteral("ImageType"),
        QStringLiteral("ImageOrientation"),
        QStringLiteral("LanguageIdentifier"),
        QStringLiteral("StarRating"),
        QStringLiteral("CreatorContactInfo"),
        QStringLiteral("RightsUsageTerms"),
        QStringLiteral("Scene"),
    };
    // The joined list is made once, on the first IPTC lookup, and kept. A table that changed while
    // the program runs would not reach it, so these lists have to be treated as constants.
    return keys;
}

const QStringList& iptcExtension()
{
    // These keys are looked up directly in "{IPTC}", side by side with those of iptc(). The row
    // maker does not descend into nested values: LocationCity gets a row when the group itself
    // holds that key, not when it sits in a map or list stored under LocationCreated. Rows from
    // both tables are sorted together, so ArtworkTitle appears above By-line although its table
    // comes second in the joined list.
    static const QStringList keys = {
        QStringLiteral("AboutCvTerm"),
        QStringLiteral("AboutCvTermCvId"),
        QStringLiteral("AboutCvTermId"),
        QStringLiteral("AboutCvTermName"),
        QStringLiteral("AboutCvTermRefinedAbout"),
        QStringLiteral("AddlModelInfo"),
        QStringLiteral("ArtworkOrObject"),
        QStringLiteral("ArtworkCircaDateCreated"),
        QStringLiteral("ArtworkContentDescription"),
        QStringLiteral("ArtworkContributionDescription"),
        QStringLiteral("ArtworkCopyrightNotice"),
        QStringLiteral("ArtworkCreator"),
        QStringLiteral("ArtworkCreatorID"),
        QStringLiteral("ArtworkCopyrightOwnerID"),
        QStringLiteral("ArtworkCopyrightOwnerName"),
        QStringLiteral("ArtworkLicensorID"),
        QStringLiteral("ArtworkLicensorName"),
        QStringLiteral("ArtworkDateCreated"),
        QStringLiteral("ArtworkPhysicalDescription"),
        QStringLiteral("ArtworkSource"),
        QStringLiteral("ArtworkSourceInventoryNo"),
        QStringLiteral("ArtworkSourceInvURL"),
        QStringLiteral("ArtworkStylePeriod"),
        QStringLiteral("ArtworkTitle"),
        QStringLiteral("AudioBitrate"),
        QStringLiteral("AudioBitrateMode"),
        QStringLiteral("AudioChannelCount"),
        QStringLiteral("CircaDateCreated"),
        QStringLiteral("ContainerFormat"),
        QStringLiteral("ContainerFormatIdentifier"),
        QStringLiteral("ContainerFormatName"),
        QStringLiteral("Contributor"),
        QStringLiteral("ContributorIdentifier"),
        QStringLiteral("ContributorName"),
        QStringLiteral("ContributorRole"),
        QStringLiteral("CopyrightYear"),
        QStringLiteral("Creator"),
        QStringLiteral("CreatorIdentifier"),
        QStringLiteral("CreatorName"),
        QStringLiteral("CreatorRole"),
        QStringLiteral("ControlledVocabularyTerm"),
        QStringLiteral("DataOnScreen"),
        QStringLiteral("DataOnScreenRegion"),
        QStringLiteral("DataOnScreenRegionD"),
        QStringLiteral("DataOnScreenRegionH"),
        QStringLiteral("DataOnScreenRegionText"),
        QStringLiteral("DataOnScreenRegionUnit"),
        QStringLiteral("DataOnScreenRegionW"),
        QStringLiteral("DataOnScreenRegionX"),
        QStringLiteral("DataOnScreenRegionY"),
        QStringLiteral("DigitalImageGUID"),
        QStringLiteral("DigitalSourceFileType"),
        QStringLiteral("DigitalSourceType"),
        QStringLiteral("Dopesheet"),
        QStringLiteral("DopesheetLink"),
        QStringLiteral("DopesheetLinkLink"),
        QStringLiteral("DopesheetLinkLinkQualifier"),
        QStringLiteral("EmbdEncRightsExpr"),
        QStringLiteral("EmbeddedEncodedRightsExpr"),
        QStringLiteral("EmbeddedEncodedRightsExprType"),
        QStringLiteral("EmbeddedEncodedRightsExprLangID"),
        QStringLiteral("Episode"),
        QStringLiteral("EpisodeIdentifier"),
        QStringLiteral("EpisodeName"),
        QStringLiteral("EpisodeNumber"),
        QStringLiteral("Event"),
        QStringLiteral("ShownEvent"),
        QStringLiteral("ShownEventIdentifier"),
        QStringLiteral("ShownEventName"),
        QStringLiteral("ExternalMetadataLink"),
        QStringLiteral("FeedIdentifier"),
        QStringLiteral("Genre"),
        QStringLiteral("GenreCvId"),
        QStringLiteral("GenreCvTermId"),
        QStringLiteral("GenreCvTermName"),
        QStringLiteral("GenreCvTermRefinedAbout"),
        QStringLiteral("IPTCLastEdited"),
        QStringLiteral("LinkedEncRightsExpr"),
        QStringLiteral("LinkedEncodedRightsExpr"),
        QStringLiteral("LinkedEncodedRightsExprType"),
        QStringLiteral("LinkedEncodedRightsExprLangID"),
        QStringLiteral("LocationCreated"),
        QStringLiteral("LocationCity"),
        QStringLiteral("LocationCountryCode"),
        QStringLiteral("LocationCountryName"),
        QStringLiteral("LocationGPSAltitude"),
        QStringLiteral("LocationGPSLatitude"),
        QStringLiteral("LocationGPSLongitude"),
        QStringLiteral("LocationIdentifier"),
        QStringLiteral("LocationLocationId"),
        QStringLiteral("LocationLocationName"),
        QStringLiteral("LocationProvinceState"),
        QStringLiteral("LocationSublocation"),
        QStringLiteral("LocationWorldRegion"),
        QStringLiteral("LocationShown"),
        QStringLiteral("MaxAvailHeight"),
        QStringLiteral("MaxAvailWidth"),
        QStringLiteral("ModelAge"),
        QStringLiteral("OrganisationInImageCode"),
        QStringLiteral("OrganisationInImageName"),
        QStringLiteral("PersonHeard"),
        QStringLiteral("PersonHeardIdentifier"),
        QStringLiteral("PersonHeardName"),
        QStringLiteral("PersonInImage"),
        QStringLiteral("PersonInImageWDetails"),
        QStringLiteral("PersonInImageCharacteristic"),
        QStringLiteral("PersonInImageCvTermCvId"),
        QStringLiteral("PersonInImageCvTermId"),
        QStringLiteral("PersonInImageCvTermName"),
        QStringLiteral("PersonInImageCvTermRefinedAbout"),
        QStringLiteral("PersonInImageDescription"),
        QStringLiteral("PersonInImageId"),
        QStringLiteral("PersonInImageName"),
        QStringLiteral("ProductInImage"),
        QStringLiteral("ProductInImageDescription"),
        QStringLiteral("ProductInImageGTIN"),
        QStringLiteral("ProductInImageName"),
        QStringLiteral("PublicationEvent"),
        QStringLiteral("PublicationEventDate"),
        QStringLiteral("PublicationEventIdentifier"),
        QStringLiteral("PublicationEventName"),
        QStringLiteral("Rating"),
        QStringLiteral("RatingRatingRegion"),
        QStringLiteral("RatingRegionCity"),
        QStringLiteral("RatingRegionCountryCode"),
        QStringLiteral("RatingRegionCountryName"),
        QStringLiteral("RatingRegionGPSAltitude"),
        QStringLiteral("RatingRegionGPSLatitude"),
        QStringLiteral("RatingRegionGPSLongitude"),
        QStringLiteral("RatingRegionIdentifier"),
        QStringLiteral("RatingRegionLocationId"),
        QStringLiteral("RatingRegionLocationName"),
        QStringLiteral("RatingRegionProvinceState"),
        QStringLiteral("RatingRegionSublocation"),
        QStringLiteral("RatingRegionWorldRegion"),
        QStringLiteral("RatingScaleMaxValue"),
        QStringLiteral("RatingScaleMinValue"),
        QStringLiteral("RatingSourceLink"),
        QStringLiteral("RatingValue"),
        QStringLiteral("RatingValueLogoLink"),
        QStringLiteral("RegistryID"),
        QStringLiteral("RegistryEntryRole"),
        QStringLiteral("RegistryItemID"),
        QStringLiteral("RegistryOrganisationID"),
        QStringLiteral("ReleaseReady"),
        QStringLiteral("Season"),
        QStringLiteral("SeasonIdentifier"),
        QStringLiteral("SeasonName"),
        QStringLiteral("SeasonNumber"),
        QStringLiteral("Series"),
        QStringLiteral("SeriesIdentifier"),
        QStringLiteral("SeriesName"),
        QStringLiteral("StorylineIdentifier"),
        QStringLiteral("StreamReady"),
        QStringLiteral("StylePeriod"),
        QStringLiteral("SupplyChainSource"),
        QStringLiteral("SupplyChainSourceIdentifier"),
        QStringLiteral("SupplyChainSourceName"),
        QStringLiteral("TemporalCoverage"),
        QStringLiteral("TemporalCoverageFrom"),
        QStringLiteral("TemporalCoverageTo"),
        QStringLiteral("Transcript"),
        QStringLiteral("TranscriptLink"),
        QStringLiteral("TranscriptLinkLink"),
        QStringLiteral("TranscriptLinkLinkQualifier"),
        QStringLiteral("VideoBitrate"),
        QStringLiteral("VideoBitrateMode"),
        QStringLiteral("VideoDisplayAspectRatio"),
        QStringLiteral("VideoEncodingProfile"),
        QStringLiteral("VideoShotType"),
        QStringLiteral("VideoShotTypeIdentifier"),
        QStringLiteral("VideoShotTypeName"),
        QStringLiteral("VideoStreamsCount"),
        QStringLiteral("VisualColor"),
        QStringLiteral("WorkflowTag"),
        QStringLiteral("WorkflowTagCvId"),
        QStringLiteral("WorkflowTagCvTermId"),
        QStringLiteral("WorkflowTagCvTermName"),
        QStringLiteral("WorkflowTagCvTermRefinedAbout"),
    };
    // A key that stood both here and in iptc() would still give one row, since the group holds it
    // once and the first position counts.
    return keys;
}

const QStringList& iptcContact()
{
    // These keys are looked up inside the CreatorContactInfo map, not in "{IPTC}" itself, so a
    // CiAdrCity stored directly in the group gets no row. The rows carry the bare key as title and
    // are sorted in with the rest: CiAdrCity to CiUrlWork come after Category and before
    // CircaDateCreated and City, because upper-case letters sort before lower-case ones at the
    // third character.
    static const QStringList keys = {
        QStringLiteral("CiAdrCity"),
        QStringLiteral("CiAdrCtry"),
        QStringLiteral("CiAdrExtadr"),
        QStringLiteral("CiAdrPcode"),
        QStringLiteral("CiAdrRegion"),
        QStringLiteral("CiEmailWork"),
        QStringLiteral("CiTelWork"),
        QStringLiteral("CiUrlWork"),
    };
    return keys;
}

QStringList all()
{
    // Each call builds a new list, and each key is compared with those already taken, so the work
    // grows quickly with the number of keys. A caller that needs the list often should keep the
    // result.
    QStringList keys;
    // The order of the tables decides where a shared key lands, as its first occurrence wins.
    // LensModel and LensSerialNumber are already taken from exif() when exifAux() is reached, so
    // that table adds LensInfo, SerialNumber, LensID, ImageNumber and so on. The second LensModel
    // of makerCanon() is skipped in the same way. A new table has to be entered here by hand, or
    // its keys will be missing from the result.
    for (const QStringList* list :
         {&common(), &tiff(), &exif(), &exifAux(), &png(), &jfif(), &ciff(), &makerCanon(),
          &makerNikon(), &imb(), &iptc(), &iptcExtension(), &iptcContact()})
        for (const QString& key : *list)
            if (!keys.contains(key))
                keys << key;
    // Returned by value, unlike the tables above. The result has no lasting address, so it does
    // not suit Photo's row maker, which expects one of the static lists.
    return keys;
}

// clang-format on

} // namespace PhotoKeys
