<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Localizable</name>
    <message>
        <source>Common</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>Exif</translation>
    </message>
    <message>
        <source>ExifAux</source>
        <translation>Exif (ergänzend)</translation>
    </message>
    <message>
        <source>TIFF</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>JFIF</source>
        <translation>JFIF</translation>
    </message>
    <message>
        <source>IPTC</source>
        <translation>IPTC</translation>
    </message>
    <message>
        <source>CIFF</source>
        <translation>CIFF</translation>
    </message>
    <message>
        <source>MakerCanon</source>
        <translation>Canon-Herstellerdaten</translation>
    </message>
    <message>
        <source>MakerNikon</source>
        <translation>Nikon-Herstellerdaten</translation>
    </message>
    <message>
        <source>8BIM</source>
        <translation>8BIM</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>DNG</source>
        <translation>DNG</translation>
    </message>
    <message>
        <source>XMPSidecar</source>
        <translation>XMP-Begleitdatei</translation>
    </message>
    <message>
        <source>SidecarFile</source>
        <translation>Begleitdatei</translation>
    </message>
    <message>
        <source>ColorModel</source>
        <translation>Farbmodell</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Bittiefe</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>DPIHeight</source>
        <translation>Vertikale Auflösung (dpi)</translation>
    </message>
    <message>
        <source>DPIWidth</source>
        <translation>Horizontale Auflösung (dpi)</translation>
    </message>
    <message>
        <source>PixelHeight</source>
        <translation>Höhe (Pixel)</translation>
    </message>
    <message>
        <source>PixelWidth</source>
        <translation>Breite (Pixel)</translation>
    </message>
    <message>
        <source>IsFloat</source>
        <translation>Gleitkomma-Pixel</translation>
    </message>
    <message>
        <source>IsIndexed</source>
        <translation>Indizierte Farben</translation>
    </message>
    <message>
        <source>HasAlpha</source>
        <translation>Alphakanal</translation>
    </message>
    <message>
        <source>ProfileName</source>
        <translation>Farbprofil</translation>
    </message>
    <message>
        <source>PrimaryImage</source>
        <translation>Hauptbild</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMYK</translation>
    </message>
    <message>
        <source>Lab</source>
        <translation>Lab</translation>
    </message>
    <message>
        <source>FileSize</source>
        <translation>Dateigröße</translation>
    </message>
    <message>
        <source>DateTime</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>Kamerahersteller</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Kameramodell</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Komprimierung</translation>
    </message>
    <message>
        <source>PhotometricInterpretation</source>
        <translation>Photometrische Interpretation</translation>
    </message>
    <message>
        <source>DocumentName</source>
        <translation>Dokumentname</translation>
    </message>
    <message>
        <source>ImageDescription</source>
        <translation>Bildbeschreibung</translation>
    </message>
    <message>
        <source>ResolutionUnit</source>
        <translation>Auflösungseinheit</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>XResolution</source>
        <translation>Horizontale Auflösung</translation>
    </message>
    <message>
        <source>YResolution</source>
        <translation>Vertikale Auflösung</translation>
    </message>
    <message>
        <source>TransferFunction</source>
        <translation>Übertragungsfunktion</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Urheber</translation>
    </message>
    <message>
        <source>HostComputer</source>
        <translation>Host-Computer</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>WhitePoint</source>
        <translation>Weißpunkt</translation>
    </message>
    <message>
        <source>PrimaryChromaticities</source>
        <translation>Primärvalenzen</translation>
    </message>
    <message>
        <source>TileWidth</source>
        <translation>Kachelbreite</translation>
    </message>
    <message>
        <source>TileLength</source>
        <translation>Kachelhöhe</translation>
    </message>
    <message>
        <source>ImageWidth</source>
        <translation>Bildbreite</translation>
    </message>
    <message>
        <source>ImageLength</source>
        <translation>Bildhöhe</translation>
    </message>
    <message>
        <source>BitsPerSample</source>
        <translation>Bits pro Kanal</translation>
    </message>
    <message>
        <source>SamplesPerPixel</source>
        <translation>Kanäle pro Pixel</translation>
    </message>
    <message>
        <source>PlanarConfiguration</source>
        <translation>Ebenenanordnung</translation>
    </message>
    <message>
        <source>YCbCrPositioning</source>
        <translation>YCbCr-Positionierung</translation>
    </message>
    <message>
        <source>YCbCrSubSampling</source>
        <translation>YCbCr-Unterabtastung</translation>
    </message>
    <message>
        <source>ApertureValue</source>
        <translation>Blendenwert</translation>
    </message>
    <message>
        <source>BrightnessValue</source>
        <translation>Helligkeitswert</translation>
    </message>
    <message>
        <source>ColorSpace</source>
        <translation>Farbraum</translation>
    </message>
    <message>
        <source>ComponentsConfiguration</source>
        <translation>Komponentenkonfiguration</translation>
    </message>
    <message>
        <source>DateTimeOriginal</source>
        <translation>Aufnahmedatum</translation>
    </message>
    <message>
        <source>DateTimeDigitized</source>
        <translation>Digitalisierungsdatum</translation>
    </message>
    <message>
        <source>ExifVersion</source>
        <translation>Exif-Version</translation>
    </message>
    <message>
        <source>ExposureBiasValue</source>
        <translation>Belichtungskorrektur</translation>
    </message>
    <message>
        <source>ExposureMode</source>
        <translation>Belichtungsmodus</translation>
    </message>
    <message>
        <source>ExposureProgram</source>
        <translation>Belichtungsprogramm</translation>
    </message>
    <message>
        <source>ExposureTime</source>
        <translation>Belichtungszeit</translation>
    </message>
    <message>
        <source>FNumber</source>
        <translation>Blendenzahl</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>FlashPixVersion</source>
        <translation>FlashPix-Version</translation>
    </message>
    <message>
        <source>FlashEnergy</source>
        <translation>Blitzenergie</translation>
    </message>
    <message>
        <source>FocalLenIn35mmFilm</source>
        <translation>Brennweite (Kleinbild)</translation>
    </message>
    <message>
        <source>FocalLength</source>
        <translation>Brennweite</translation>
    </message>
    <message>
        <source>FocalPlaneXResolution</source>
        <translation>Bildebenenauflösung X</translation>
    </message>
    <message>
        <source>FocalPlaneYResolution</source>
        <translation>Bildebenenauflösung Y</translation>
    </message>
    <message>
        <source>FocalPlaneResolutionUnit</source>
        <translation>Einheit der Bildebenenauflösung</translation>
    </message>
    <message>
        <source>ISOSpeedRatings</source>
        <translation>ISO-Empfindlichkeit</translation>
    </message>
    <message>
        <source>ISOSpeed</source>
        <translation>ISO-Wert</translation>
    </message>
    <message>
        <source>ISOSpeedLatitudeyyy</source>
        <translation>ISO-Spielraum yyy</translation>
    </message>
    <message>
        <source>ISOSpeedLatitudezzz</source>
        <translation>ISO-Spielraum zzz</translation>
    </message>
    <message>
        <source>LensSpecification</source>
        <translation>Objektivdaten</translation>
    </message>
    <message>
        <source>LensMake</source>
        <translation>Objektivhersteller</translation>
    </message>
    <message>
        <source>LensModel</source>
        <translation>Objektivmodell</translation>
    </message>
    <message>
        <source>LensSerialNumber</source>
        <translation>Seriennummer des Objektivs</translation>
    </message>
    <message>
        <source>SpectralSensitivity</source>
        <translation>Spektrale Empfindlichkeit</translation>
    </message>
    <message>
        <source>OECF</source>
        <translation>Optoelektronische Übertragungsfunktion</translation>
    </message>
    <message>
        <source>SensitivityType</source>
        <translation>Art der Empfindlichkeitsangabe</translation>
    </message>
    <message>
        <source>StandardOutputSensitivity</source>
        <translation>Standardausgabeempfindlichkeit</translation>
    </message>
    <message>
        <source>RecommendedExposureIndex</source>
        <translation>Empfohlener Belichtungsindex</translation>
    </message>
    <message>
        <source>CompressedBitsPerPixel</source>
        <translation>Komprimierte Bits pro Pixel</translation>
    </message>
    <message>
        <source>ShutterSpeedValue</source>
        <translation>Verschlusszeitwert</translation>
    </message>
    <message>
        <source>MaxApertureValue</source>
        <translation>Größter Blendenwert</translation>
    </message>
    <message>
        <source>SubjectDistance</source>
        <translation>Motiventfernung</translation>
    </message>
    <message>
        <source>MeteringMode</source>
        <translation>Messmethode</translation>
    </message>
    <message>
        <source>LightSource</source>
        <translation>Lichtquelle</translation>
    </message>
    <message>
        <source>SubjectArea</source>
        <translation>Motivbereich</translation>
    </message>
    <message>
        <source>MakerNote</source>
        <translation>Herstellerdaten</translation>
    </message>
    <message>
        <source>UserComment</source>
        <translation>Benutzerkommentar</translation>
    </message>
    <message>
        <source>SubsecTime</source>
        <translation>Sekundenbruchteile</translation>
    </message>
    <message>
        <source>SubsecTimeOriginal</source>
        <translation>Sekundenbruchteile (Aufnahme)</translation>
    </message>
    <message>
        <source>SubsecTimeDigitized</source>
        <translation>Sekundenbruchteile (Digitalisierung)</translation>
    </message>
    <message>
        <source>PixelXDimension</source>
        <translation>Bildbreite</translation>
    </message>
    <message>
        <source>PixelYDimension</source>
        <translation>Bildhöhe</translation>
    </message>
    <message>
        <source>RelatedSoundFile</source>
        <translation>Zugehörige Audiodatei</translation>
    </message>
    <message>
        <source>SpatialFrequencyResponse</source>
        <translation>Ortsfrequenzgang</translation>
    </message>
    <message>
        <source>SubjectLocation</source>
        <translation>Motivposition</translation>
    </message>
    <message>
        <source>ExposureIndex</source>
        <translation>Belichtungsindex</translation>
    </message>
    <message>
        <source>SensingMethod</source>
        <translation>Sensorart</translation>
    </message>
    <message>
        <source>FileSource</source>
        <translation>Dateiquelle</translation>
    </message>
    <message>
        <source>SceneType</source>
        <translation>Szenentyp</translation>
    </message>
    <message>
        <source>CFAPattern</source>
        <translation>Farbfiltermuster (CFA)</translation>
    </message>
    <message>
        <source>CustomRendered</source>
        <translation>Benutzerdefinierte Bildverarbeitung</translation>
    </message>
    <message>
        <source>DigitalZoomRatio</source>
        <translation>Digitalzoomfaktor</translation>
    </message>
    <message>
        <source>SceneCaptureType</source>
        <translation>Motivprogramm</translation>
    </message>
    <message>
        <source>GainControl</source>
        <translation>Verstärkungsregelung</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>DeviceSettingDescription</source>
        <translation>Geräteeinstellungen</translation>
    </message>
    <message>
        <source>ImageUniqueID</source>
        <translation>Eindeutige Bild-ID</translation>
    </message>
    <message>
        <source>CameraOwnerName</source>
        <translation>Kamerabesitzer</translation>
    </message>
    <message>
        <source>BodySerialNumber</source>
        <translation>Seriennummer des Gehäuses</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>WhiteBalance</source>
        <translation>Weißabgleich</translation>
    </message>
    <message>
        <source>SubjectDistRange</source>
        <translation>Entfernungsbereich</translation>
    </message>
    <message>
        <source>OffsetTime</source>
        <translation>Zeitzonenversatz</translation>
    </message>
    <message>
        <source>OffsetTimeOriginal</source>
        <translation>Zeitzonenversatz (Aufnahme)</translation>
    </message>
    <message>
        <source>OffsetTimeDigitized</source>
        <translation>Zeitzonenversatz (Digitalisierung)</translation>
    </message>
    <message>
        <source>CompositeImage</source>
        <translation>Zusammengesetztes Bild</translation>
    </message>
    <message>
        <source>SourceImageNumberOfCompositeImage</source>
        <translation>Quellbilder des zusammengesetzten Bildes</translation>
    </message>
    <message>
        <source>SourceExposureTimesOfCompositeImage</source>
        <translation>Belichtungszeiten der Quellbilder</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Luftfeuchtigkeit</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Luftdruck</translation>
    </message>
    <message>
        <source>WaterDepth</source>
        <translation>Wassertiefe</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>Beschleunigung</translation>
    </message>
    <message>
        <source>CameraElevationAngle</source>
        <translation>Neigungswinkel der Kamera</translation>
    </message>
    <message>
        <source>InteropIndex</source>
        <translation>Interoperabilitätsindex</translation>
    </message>
    <message>
        <source>LensInfo</source>
        <translation>Objektivinformationen</translation>
    </message>
    <message>
        <source>SerialNumber</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>LensID</source>
        <translation>Objektiv-ID</translation>
    </message>
    <message>
        <source>ImageNumber</source>
        <translation>Bildnummer</translation>
    </message>
    <message>
        <source>FlashCompensation</source>
        <translation>Blitzbelichtungskorrektur</translation>
    </message>
    <message>
        <source>OwnerName</source>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>ImageStabilization</source>
        <translation>Bildstabilisierung</translation>
    </message>
    <message>
        <source>FocusMode</source>
        <translation>Fokusmodus</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Chromaticities</source>
        <translation>Farbwertanteile</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Haftungsausschluss</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnhinweis</translation>
    </message>
    <message>
        <source>CreationTime</source>
        <translation>Erstellungszeit</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>InterlaceType</source>
        <translation>Zeilensprungverfahren</translation>
    </message>
    <message>
        <source>ModificationTime</source>
        <translation>Änderungszeit</translation>
    </message>
    <message>
        <source>sRGBIntent</source>
        <translation>sRGB-Rendering-Intent</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>XPixelsPerMeter</source>
        <translation>Horizontale Pixel pro Meter</translation>
    </message>
    <message>
        <source>YPixelsPerMeter</source>
        <translation>Vertikale Pixel pro Meter</translation>
    </message>
    <message>
        <source>LoopCount</source>
        <translation>Anzahl der Wiederholungen</translation>
    </message>
    <message>
        <source>DelayTime</source>
        <translation>Bildverzögerung</translation>
    </message>
    <message>
        <source>UnclampedDelayTime</source>
        <translation>Bildverzögerung (unbegrenzt)</translation>
    </message>
    <message>
        <source>HasGlobalColorMap</source>
        <translation>Globale Farbtabelle</translation>
    </message>
    <message>
        <source>CanvasPixelWidth</source>
        <translation>Leinwandbreite</translation>
    </message>
    <message>
        <source>CanvasPixelHeight</source>
        <translation>Leinwandhöhe</translation>
    </message>
    <message>
        <source>JFIFVersion</source>
        <translation>JFIF-Version</translation>
    </message>
    <message>
        <source>XDensity</source>
        <translation>Horizontale Dichte</translation>
    </message>
    <message>
        <source>YDensity</source>
        <translation>Vertikale Dichte</translation>
    </message>
    <message>
        <source>DensityUnit</source>
        <translation>Dichteeinheit</translation>
    </message>
    <message>
        <source>IsProgressive</source>
        <translation>Progressiv</translation>
    </message>
    <message>
        <source>ImageName</source>
        <translation>Bildname</translation>
    </message>
    <message>
        <source>ImageFileName</source>
        <translation>Bilddateiname</translation>
    </message>
    <message>
        <source>ReleaseMethod</source>
        <translation>Auslösemethode</translation>
    </message>
    <message>
        <source>ReleaseTiming</source>
        <translation>Auslösezeitpunkt</translation>
    </message>
    <message>
        <source>RecordID</source>
        <translation>Datensatz-ID</translation>
    </message>
    <message>
        <source>SelfTimingTime</source>
        <translation>Selbstauslöser-Vorlaufzeit</translation>
    </message>
    <message>
        <source>CameraSerialNumber</source>
        <translation>Seriennummer der Kamera</translation>
    </message>
    <message>
        <source>ImageSerialNumber</source>
        <translation>Seriennummer des Bildes</translation>
    </message>
    <message>
        <source>ContinuousDrive</source>
        <translation>Serienaufnahme</translation>
    </message>
    <message>
        <source>ShootingMode</source>
        <translation>Aufnahmemodus</translation>
    </message>
    <message>
        <source>LensMaxMM</source>
        <translation>Längste Brennweite</translation>
    </message>
    <message>
        <source>LensMinMM</source>
        <translation>Kürzeste Brennweite</translation>
    </message>
    <message>
        <source>FlashExposureComp</source>
        <translation>Blitzbelichtungskorrektur</translation>
    </message>
    <message>
        <source>MeasuredEV</source>
        <translation>Gemessener Lichtwert</translation>
    </message>
    <message>
        <source>AspectRatioInfo</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>CameraTemperatur</source>
        <translation>Kameratemperatur</translation>
    </message>
    <message>
        <source>FocusDistanceUpper</source>
        <translation>Fokusentfernung (obere)</translation>
    </message>
    <message>
        <source>FocusDistanceLower</source>
        <translation>Fokusentfernung (untere)</translation>
    </message>
    <message>
        <source>MaxAperture</source>
        <translation>Größte Blendenöffnung</translation>
    </message>
    <message>
        <source>MinAperture</source>
        <translation>Kleinste Blendenöffnung</translation>
    </message>
    <message>
        <source>UniqueModelID</source>
        <translation>Eindeutige Modell-ID</translation>
    </message>
    <message>
        <source>WhiteBalanceIndex</source>
        <translation>Weißabgleich-Index</translation>
    </message>
    <message>
        <source>ISOSetting</source>
        <translation>ISO-Einstellung</translation>
    </message>
    <message>
        <source>ColorMode</source>
        <translation>Farbmodus</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>WhiteBalanceMode</source>
        <translation>Weißabgleich-Modus</translation>
    </message>
    <message>
        <source>SharpenMode</source>
        <translation>Scharfzeichnung</translation>
    </message>
    <message>
        <source>FlashSetting</source>
        <translation>Blitzeinstellung</translation>
    </message>
    <message>
        <source>ISOSelection</source>
        <translation>ISO-Auswahl</translation>
    </message>
    <message>
        <source>ImageAdjustment</source>
        <translation>Bildoptimierung</translation>
    </message>
    <message>
        <source>LensAdapter</source>
        <translation>Objektivadapter</translation>
    </message>
    <message>
        <source>LensType</source>
        <translation>Objektivtyp</translation>
    </message>
    <message>
        <source>FocusDistance</source>
        <translation>Fokusentfernung</translation>
    </message>
    <message>
        <source>DigitalZoom</source>
        <translation>Digitalzoom</translation>
    </message>
    <message>
        <source>ShutterCount</source>
        <translation>Anzahl der Auslösungen</translation>
    </message>
    <message>
        <source>LayerNames</source>
        <translation>Ebenennamen</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>DNGVersion</source>
        <translation>DNG-Version</translation>
    </message>
    <message>
        <source>DNGBackwardVersion</source>
        <translation>DNG-Abwärtsversion</translation>
    </message>
    <message>
        <source>UniqueCameraModel</source>
        <translation>Eindeutiges Kameramodell</translation>
    </message>
    <message>
        <source>LocalizedCameraModel</source>
        <translation>Lokalisiertes Kameramodell</translation>
    </message>
    <message>
        <source>BlackLevel</source>
        <translation>Schwarzwert</translation>
    </message>
    <message>
        <source>WhiteLevel</source>
        <translation>Weißwert</translation>
    </message>
    <message>
        <source>CalibrationIlluminant1</source>
        <translation>Kalibrierlichtart 1</translation>
    </message>
    <message>
        <source>CalibrationIlluminant2</source>
        <translation>Kalibrierlichtart 2</translation>
    </message>
    <message>
        <source>ColorMatrix1</source>
        <translation>Farbmatrix 1</translation>
    </message>
    <message>
        <source>ColorMatrix2</source>
        <translation>Farbmatrix 2</translation>
    </message>
    <message>
        <source>CameraCalibration1</source>
        <translation>Kamerakalibrierung 1</translation>
    </message>
    <message>
        <source>CameraCalibration2</source>
        <translation>Kamerakalibrierung 2</translation>
    </message>
    <message>
        <source>AsShotNeutral</source>
        <translation>Neutralwert bei Aufnahme</translation>
    </message>
    <message>
        <source>AsShotWhiteXY</source>
        <translation>Weißpunkt bei Aufnahme</translation>
    </message>
    <message>
        <source>BaselineExposure</source>
        <translation>Basisbelichtung</translation>
    </message>
    <message>
        <source>BaselineNoise</source>
        <translation>Basisrauschen</translation>
    </message>
    <message>
        <source>BaselineSharpness</source>
        <translation>Basisschärfe</translation>
    </message>
    <message>
        <source>OriginalRawFileName</source>
        <translation>Ursprünglicher Raw-Dateiname</translation>
    </message>
    <message>
        <source>CameraCalibrationSignature</source>
        <translation>Signatur der Kamerakalibrierung</translation>
    </message>
    <message>
        <source>ProfileCalibrationSignature</source>
        <translation>Signatur der Profilkalibrierung</translation>
    </message>
    <message>
        <source>NoiseProfile</source>
        <translation>Rauschprofil</translation>
    </message>
    <message>
        <source>By-line</source>
        <translation>Urheber</translation>
    </message>
    <message>
        <source>By-lineTitle</source>
        <translation>Position des Urhebers</translation>
    </message>
    <message>
        <source>CopyrightNotice</source>
        <translation>Copyright-Vermerk</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Caption/Abstract</source>
        <translation>Bildunterschrift</translation>
    </message>
    <message>
        <source>Writer/Editor</source>
        <translation>Verfasser der Beschreibung</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>ObjectName</source>
        <translation>Objektname</translation>
    </message>
    <message>
        <source>EditStatus</source>
        <translation>Bearbeitungsstatus</translation>
    </message>
    <message>
        <source>EditorialUpdate</source>
        <translation>Redaktionelle Aktualisierung</translation>
    </message>
    <message>
        <source>Urgency</source>
        <translation>Dringlichkeit</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>SupplementalCategory</source>
        <translation>Weitere Kategorien</translation>
    </message>
    <message>
        <source>FixtureIdentifier</source>
        <translation>Rubrikkennung</translation>
    </message>
    <message>
        <source>ContentLocationCode</source>
        <translation>Code des abgebildeten Ortes</translation>
    </message>
    <message>
        <source>ContentLocationName</source>
        <translation>Name des abgebildeten Ortes</translation>
    </message>
    <message>
        <source>ReleaseDate</source>
        <translation>Freigabedatum</translation>
    </message>
    <message>
        <source>ReleaseTime</source>
        <translation>Freigabezeit</translation>
    </message>
    <message>
        <source>ExpirationDate</source>
        <translation>Ablaufdatum</translation>
    </message>
    <message>
        <source>ExpirationTime</source>
        <translation>Ablaufzeit</translation>
    </message>
    <message>
        <source>SpecialInstructions</source>
        <translation>Anweisungen</translation>
    </message>
    <message>
        <source>ActionAdvised</source>
        <translation>Empfohlene Aktion</translation>
    </message>
    <message>
        <source>ReferenceService</source>
        <translation>Referenzdienst</translation>
    </message>
    <message>
        <source>ReferenceDate</source>
        <translation>Referenzdatum</translation>
    </message>
    <message>
        <source>ReferenceNumber</source>
        <translation>Referenznummer</translation>
    </message>
    <message>
        <source>DateCreated</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>TimeCreated</source>
        <translation>Erstellungszeit</translation>
    </message>
    <message>
        <source>DigitalCreationDate</source>
        <translation>Datum der Digitalisierung</translation>
    </message>
    <message>
        <source>DigitalCreationTime</source>
        <translation>Uhrzeit der Digitalisierung</translation>
    </message>
    <message>
        <source>OriginatingProgram</source>
        <translation>Ursprungsprogramm</translation>
    </message>
    <message>
        <source>ProgramVersion</source>
        <translation>Programmversion</translation>
    </message>
    <message>
        <source>ObjectCycle</source>
        <translation>Objektzyklus</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <source>SubLocation</source>
        <translation>Ortsteil</translation>
    </message>
    <message>
        <source>Province/State</source>
        <translation>Bundesland/Provinz</translation>
    </message>
    <message>
        <source>Country/PrimaryLocationCode</source>
        <translation>Ländercode</translation>
    </message>
    <message>
        <source>Country/PrimaryLocationName</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>OriginalTransmissionReference</source>
        <translation>Auftragskennung</translation>
    </message>
    <message>
        <source>Headline</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>Bildnachweis</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Bildtyp</translation>
    </message>
    <message>
        <source>ImageOrientation</source>
        <translation>Bildausrichtung</translation>
    </message>
    <message>
        <source>LanguageIdentifier</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>StarRating</source>
        <translation>Sternebewertung</translation>
    </message>
    <message>
        <source>CreatorContactInfo</source>
        <translation>Kontaktdaten des Urhebers</translation>
    </message>
    <message>
        <source>RightsUsageTerms</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Szenencode</translation>
    </message>
    <message>
        <source>CiAdrCity</source>
        <translation>Ort (Kontakt)</translation>
    </message>
    <message>
        <source>CiAdrCtry</source>
        <translation>Land (Kontakt)</translation>
    </message>
    <message>
        <source>CiAdrExtadr</source>
        <translation>Adresse (Kontakt)</translation>
    </message>
    <message>
        <source>CiAdrPcode</source>
        <translation>Postleitzahl (Kontakt)</translation>
    </message>
    <message>
        <source>CiAdrRegion</source>
        <translation>Bundesland/Provinz (Kontakt)</translation>
    </message>
    <message>
        <source>CiEmailWork</source>
        <translation>E-Mail (Kontakt)</translation>
    </message>
    <message>
        <source>CiTelWork</source>
        <translation>Telefon (Kontakt)</translation>
    </message>
    <message>
        <source>CiUrlWork</source>
        <translation>Website (Kontakt)</translation>
    </message>
    <message>
        <source>AboutCvTerm</source>
        <translation>Vokabularbegriff zum Bild</translation>
    </message>
    <message>
        <source>AboutCvTermCvId</source>
        <translation>Vokabularbegriff: Vokabular-ID</translation>
    </message>
    <message>
        <source>AboutCvTermId</source>
        <translation>Vokabularbegriff: Begriffs-ID</translation>
    </message>
    <message>
        <source>AboutCvTermName</source>
        <translation>Vokabularbegriff: Name</translation>
    </message>
    <message>
        <source>AboutCvTermRefinedAbout</source>
        <translation>Vokabularbegriff: Präzisierung</translation>
    </message>
    <message>
        <source>AddlModelInfo</source>
        <translation>Weitere Angaben zum Model</translation>
    </message>
    <message>
        <source>ArtworkOrObject</source>
        <translation>Kunstwerk oder Objekt im Bild</translation>
    </message>
    <message>
        <source>ArtworkCircaDateCreated</source>
        <translation>Kunstwerk: ungefähres Entstehungsdatum</translation>
    </message>
    <message>
        <source>ArtworkContentDescription</source>
        <translation>Kunstwerk: Inhaltsbeschreibung</translation>
    </message>
    <message>
        <source>ArtworkContributionDescription</source>
        <translation>Kunstwerk: Beschreibung des Beitrags</translation>
    </message>
    <message>
        <source>ArtworkCopyrightNotice</source>
        <translation>Kunstwerk: Copyright-Vermerk</translation>
    </message>
    <message>
        <source>ArtworkCreator</source>
        <translation>Kunstwerk: Urheber</translation>
    </message>
    <message>
        <source>ArtworkCreatorID</source>
        <translation>Kunstwerk: Urheber-ID</translation>
    </message>
    <message>
        <source>ArtworkCopyrightOwnerID</source>
        <translation>Kunstwerk: ID des Rechteinhabers</translation>
    </message>
    <message>
        <source>ArtworkCopyrightOwnerName</source>
        <translation>Kunstwerk: Rechteinhaber</translation>
    </message>
    <message>
        <source>ArtworkLicensorID</source>
        <translation>Kunstwerk: Lizenzgeber-ID</translation>
    </message>
    <message>
        <source>ArtworkLicensorName</source>
        <translation>Kunstwerk: Lizenzgeber</translation>
    </message>
    <message>
        <source>ArtworkDateCreated</source>
        <translation>Kunstwerk: Entstehungsdatum</translation>
    </message>
    <message>
        <source>ArtworkPhysicalDescription</source>
        <translation>Kunstwerk: physische Beschreibung</translation>
    </message>
    <message>
        <source>ArtworkSource</source>
        <translation>Kunstwerk: Quelle</translation>
    </message>
    <message>
        <source>ArtworkSourceInventoryNo</source>
        <translation>Kunstwerk: Inventarnummer</translation>
    </message>
    <message>
        <source>ArtworkSourceInvURL</source>
        <translation>Kunstwerk: Inventar-URL</translation>
    </message>
    <message>
        <source>ArtworkStylePeriod</source>
        <translation>Kunstwerk: Stilepoche</translation>
    </message>
    <message>
        <source>ArtworkTitle</source>
        <translation>Kunstwerk: Titel</translation>
    </message>
    <message>
        <source>AudioBitrate</source>
        <translation>Audio-Bitrate</translation>
    </message>
    <message>
        <source>AudioBitrateMode</source>
        <translation>Audio-Bitratenmodus</translation>
    </message>
    <message>
        <source>AudioChannelCount</source>
        <translation>Audiokanäle</translation>
    </message>
    <message>
        <source>CircaDateCreated</source>
        <translation>Ungefähres Erstellungsdatum</translation>
    </message>
    <message>
        <source>ContainerFormat</source>
        <translation>Containerformat</translation>
    </message>
    <message>
        <source>ContainerFormatIdentifier</source>
        <translation>Containerformat-ID</translation>
    </message>
    <message>
        <source>ContainerFormatName</source>
        <translation>Name des Containerformats</translation>
    </message>
    <message>
        <source>Contributor</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>ContributorIdentifier</source>
        <translation>ID der Mitwirkenden</translation>
    </message>
    <message>
        <source>ContributorName</source>
        <translation>Name der Mitwirkenden</translation>
    </message>
    <message>
        <source>ContributorRole</source>
        <translation>Rolle der Mitwirkenden</translation>
    </message>
    <message>
        <source>CopyrightYear</source>
        <translation>Copyright-Jahr</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>Urheber</translation>
    </message>
    <message>
        <source>CreatorIdentifier</source>
        <translation>Urheber-ID</translation>
    </message>
    <message>
        <source>CreatorName</source>
        <translation>Name des Urhebers</translation>
    </message>
    <message>
        <source>CreatorRole</source>
        <translation>Rolle des Urhebers</translation>
    </message>
    <message>
        <source>ControlledVocabularyTerm</source>
        <translation>Begriff aus kontrolliertem Vokabular</translation>
    </message>
    <message>
        <source>DataOnScreen</source>
        <translation>Bildschirmeinblendung</translation>
    </message>
    <message>
        <source>DataOnScreenRegion</source>
        <translation>Bereich der Einblendung</translation>
    </message>
    <message>
        <source>DataOnScreenRegionD</source>
        <translation>Bereich der Einblendung: Durchmesser</translation>
    </message>
    <message>
        <source>DataOnScreenRegionH</source>
        <translation>Bereich der Einblendung: Höhe</translation>
    </message>
    <message>
        <source>DataOnScreenRegionText</source>
        <translation>Bereich der Einblendung: Text</translation>
    </message>
    <message>
        <source>DataOnScreenRegionUnit</source>
        <translation>Bereich der Einblendung: Einheit</translation>
    </message>
    <message>
        <source>DataOnScreenRegionW</source>
        <translation>Bereich der Einblendung: Breite</translation>
    </message>
    <message>
        <source>DataOnScreenRegionX</source>
        <translation>Bereich der Einblendung: X</translation>
    </message>
    <message>
        <source>DataOnScreenRegionY</source>
        <translation>Bereich der Einblendung: Y</translation>
    </message>
    <message>
        <source>DigitalImageGUID</source>
        <translation>GUID des digitalen Bildes</translation>
    </message>
    <message>
        <source>DigitalSourceFileType</source>
        <translation>Dateityp der digitalen Quelle</translation>
    </message>
    <message>
        <source>DigitalSourceType</source>
        <translation>Art der digitalen Quelle</translation>
    </message>
    <message>
        <source>Dopesheet</source>
        <translation>Dopesheet</translation>
    </message>
    <message>
        <source>DopesheetLink</source>
        <translation>Dopesheet-Link</translation>
    </message>
    <message>
        <source>DopesheetLinkLink</source>
        <translation>Dopesheet-Link: URL</translation>
    </message>
    <message>
        <source>DopesheetLinkLinkQualifier</source>
        <translation>Dopesheet-Link: Qualifizierer</translation>
    </message>
    <message>
        <source>EmbdEncRightsExpr</source>
        <translation>Eingebetteter Rechteausdruck</translation>
    </message>
    <message>
        <source>EmbeddedEncodedRightsExpr</source>
        <translation>Eingebetteter codierter Rechteausdruck</translation>
    </message>
    <message>
        <source>EmbeddedEncodedRightsExprType</source>
        <translation>Eingebetteter Rechteausdruck: Typ</translation>
    </message>
    <message>
        <source>EmbeddedEncodedRightsExprLangID</source>
        <translation>Eingebetteter Rechteausdruck: Sprache</translation>
    </message>
    <message>
        <source>Episode</source>
        <translation>Episode</translation>
    </message>
    <message>
        <source>EpisodeIdentifier</source>
        <translation>Episoden-ID</translation>
    </message>
    <message>
        <source>EpisodeName</source>
        <translation>Episodenname</translation>
    </message>
    <message>
        <source>EpisodeNumber</source>
        <translation>Episodennummer</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>ShownEvent</source>
        <translation>Gezeigtes Ereignis</translation>
    </message>
    <message>
        <source>ShownEventIdentifier</source>
        <translation>Gezeigtes Ereignis: ID</translation>
    </message>
    <message>
        <source>ShownEventName</source>
        <translation>Gezeigtes Ereignis: Name</translation>
    </message>
    <message>
        <source>ExternalMetadataLink</source>
        <translation>Link zu externen Metadaten</translation>
    </message>
    <message>
        <source>FeedIdentifier</source>
        <translation>Feed-ID</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>GenreCvId</source>
        <translation>Genre: Vokabular-ID</translation>
    </message>
    <message>
        <source>GenreCvTermId</source>
        <translation>Genre: Begriffs-ID</translation>
    </message>
    <message>
        <source>GenreCvTermName</source>
        <translation>Genre: Name</translation>
    </message>
    <message>
        <source>GenreCvTermRefinedAbout</source>
        <translation>Genre: Präzisierung</translation>
    </message>
    <message>
        <source>IPTCLastEdited</source>
        <translation>IPTC-Felder zuletzt bearbeitet</translation>
    </message>
    <message>
        <source>LinkedEncRightsExpr</source>
        <translation>Verknüpfter Rechteausdruck</translation>
    </message>
    <message>
        <source>LinkedEncodedRightsExpr</source>
        <translation>Verknüpfter codierter Rechteausdruck</translation>
    </message>
    <message>
        <source>LinkedEncodedRightsExprType</source>
        <translation>Verknüpfter Rechteausdruck: Typ</translation>
    </message>
    <message>
        <source>LinkedEncodedRightsExprLangID</source>
        <translation>Verknüpfter Rechteausdruck: Sprache</translation>
    </message>
    <message>
        <source>LocationCreated</source>
        <translation>Aufnahmeort</translation>
    </message>
    <message>
        <source>LocationCity</source>
        <translation>Ort: Stadt</translation>
    </message>
    <message>
        <source>LocationCountryCode</source>
        <translation>Ort: Ländercode</translation>
    </message>
    <message>
        <source>LocationCountryName</source>
        <translation>Ort: Land</translation>
    </message>
    <message>
        <source>LocationGPSAltitude</source>
        <translation>Ort: GPS-Höhe</translation>
    </message>
    <message>
        <source>LocationGPSLatitude</source>
        <translation>Ort: GPS-Breitengrad</translation>
    </message>
    <message>
        <source>LocationGPSLongitude</source>
        <translation>Ort: GPS-Längengrad</translation>
    </message>
    <message>
        <source>LocationIdentifier</source>
        <translation>Ort: ID</translation>
    </message>
    <message>
        <source>LocationLocationId</source>
        <translation>Ort: Orts-ID</translation>
    </message>
    <message>
        <source>LocationLocationName</source>
        <translation>Ort: Name</translation>
    </message>
    <message>
        <source>LocationProvinceState</source>
        <translation>Ort: Bundesland/Provinz</translation>
    </message>
    <message>
        <source>LocationSublocation</source>
        <translation>Ort: Ortsteil</translation>
    </message>
    <message>
        <source>LocationWorldRegion</source>
        <translation>Ort: Weltregion</translation>
    </message>
    <message>
        <source>LocationShown</source>
        <translation>Abgebildeter Ort</translation>
    </message>
    <message>
        <source>MaxAvailHeight</source>
        <translation>Maximal verfügbare Höhe</translation>
    </message>
    <message>
        <source>MaxAvailWidth</source>
        <translation>Maximal verfügbare Breite</translation>
    </message>
    <message>
        <source>ModelAge</source>
        <translation>Alter des Models</translation>
    </message>
    <message>
        <source>OrganisationInImageCode</source>
        <translation>Code der abgebildeten Organisation</translation>
    </message>
    <message>
        <source>OrganisationInImageName</source>
        <translation>Abgebildete Organisation</translation>
    </message>
    <message>
        <source>PersonHeard</source>
        <translation>Gehörte Person</translation>
    </message>
    <message>
        <source>PersonHeardIdentifier</source>
        <translation>Gehörte Person: ID</translation>
    </message>
    <message>
        <source>PersonHeardName</source>
        <translation>Gehörte Person: Name</translation>
    </message>
    <message>
        <source>PersonInImage</source>
        <translation>Abgebildete Person</translation>
    </message>
    <message>
        <source>PersonInImageWDetails</source>
        <translation>Abgebildete Person (Details)</translation>
    </message>
    <message>
        <source>PersonInImageCharacteristic</source>
        <translation>Abgebildete Person: Merkmal</translation>
    </message>
    <message>
        <source>PersonInImageCvTermCvId</source>
        <translation>Abgebildete Person: Vokabular-ID</translation>
    </message>
    <message>
        <source>PersonInImageCvTermId</source>
        <translation>Abgebildete Person: Begriffs-ID</translation>
    </message>
    <message>
        <source>PersonInImageCvTermName</source>
        <translation>Abgebildete Person: Begriff</translation>
    </message>
    <message>
        <source>PersonInImageCvTermRefinedAbout</source>
        <translation>Abgebildete Person: Präzisierung</translation>
    </message>
    <message>
        <source>PersonInImageDescription</source>
        <translation>Abgebildete Person: Beschreibung</translation>
    </message>
    <message>
        <source>PersonInImageId</source>
        <translation>Abgebildete Person: ID</translation>
    </message>
    <message>
        <source>PersonInImageName</source>
        <translation>Abgebildete Person: Name</translation>
    </message>
    <message>
        <source>ProductInImage</source>
        <translation>Abgebildetes Produkt</translation>
    </message>
    <message>
        <source>ProductInImageDescription</source>
        <translation>Abgebildetes Produkt: Beschreibung</translation>
    </message>
    <message>
        <source>ProductInImageGTIN</source>
        <translation>Abgebildetes Produkt: GTIN</translation>
    </message>
    <message>
        <source>ProductInImageName</source>
        <translation>Abgebildetes Produkt: Name</translation>
    </message>
    <message>
        <source>PublicationEvent</source>
        <translation>Veröffentlichung</translation>
    </message>
    <message>
        <source>PublicationEventDate</source>
        <translation>Veröffentlichung: Datum</translation>
    </message>
    <message>
        <source>PublicationEventIdentifier</source>
        <translation>Veröffentlichung: ID</translation>
    </message>
    <message>
        <source>PublicationEventName</source>
        <translation>Veröffentlichung: Name</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>RatingRatingRegion</source>
        <translation>Bewertung: Region</translation>
    </message>
    <message>
        <source>RatingRegionCity</source>
        <translation>Bewertungsregion: Stadt</translation>
    </message>
    <message>
        <source>RatingRegionCountryCode</source>
        <translation>Bewertungsregion: Ländercode</translation>
    </message>
    <message>
        <source>RatingRegionCountryName</source>
        <translation>Bewertungsregion: Land</translation>
    </message>
    <message>
        <source>RatingRegionGPSAltitude</source>
        <translation>Bewertungsregion: GPS-Höhe</translation>
    </message>
    <message>
        <source>RatingRegionGPSLatitude</source>
        <translation>Bewertungsregion: GPS-Breitengrad</translation>
    </message>
    <message>
        <source>RatingRegionGPSLongitude</source>
        <translation>Bewertungsregion: GPS-Längengrad</translation>
    </message>
    <message>
        <source>RatingRegionIdentifier</source>
        <translation>Bewertungsregion: ID</translation>
    </message>
    <message>
        <source>RatingRegionLocationId</source>
        <translation>Bewertungsregion: Orts-ID</translation>
    </message>
    <message>
        <source>RatingRegionLocationName</source>
        <translation>Bewertungsregion: Ortsname</translation>
    </message>
    <message>
        <source>RatingRegionProvinceState</source>
        <translation>Bewertungsregion: Bundesland/Provinz</translation>
    </message>
    <message>
        <source>RatingRegionSublocation</source>
        <translation>Bewertungsregion: Ortsteil</translation>
    </message>
    <message>
        <source>RatingRegionWorldRegion</source>
        <translation>Bewertungsregion: Weltregion</translation>
    </message>
    <message>
        <source>RatingScaleMaxValue</source>
        <translation>Bewertungsskala: Maximum</translation>
    </message>
    <message>
        <source>RatingScaleMinValue</source>
        <translation>Bewertungsskala: Minimum</translation>
    </message>
    <message>
        <source>RatingSourceLink</source>
        <translation>Link zur Bewertungsquelle</translation>
    </message>
    <message>
        <source>RatingValue</source>
        <translation>Bewertungswert</translation>
    </message>
    <message>
        <source>RatingValueLogoLink</source>
        <translation>Link zum Bewertungslogo</translation>
    </message>
    <message>
        <source>RegistryID</source>
        <translation>Registereintrag</translation>
    </message>
    <message>
        <source>RegistryEntryRole</source>
        <translation>Registereintrag: Rolle</translation>
    </message>
    <message>
        <source>RegistryItemID</source>
        <translation>Registereintrag: Objekt-ID</translation>
    </message>
    <message>
        <source>RegistryOrganisationID</source>
        <translation>Registereintrag: Organisations-ID</translation>
    </message>
    <message>
        <source>ReleaseReady</source>
        <translation>Zur Veröffentlichung bereit</translation>
    </message>
    <message>
        <source>Season</source>
        <translation>Staffel</translation>
    </message>
    <message>
        <source>SeasonIdentifier</source>
        <translation>Staffel-ID</translation>
    </message>
    <message>
        <source>SeasonName</source>
        <translation>Name der Staffel</translation>
    </message>
    <message>
        <source>SeasonNumber</source>
        <translation>Staffelnummer</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>SeriesIdentifier</source>
        <translation>Serien-ID</translation>
    </message>
    <message>
        <source>SeriesName</source>
        <translation>Name der Serie</translation>
    </message>
    <message>
        <source>StorylineIdentifier</source>
        <translation>Handlungsstrang-ID</translation>
    </message>
    <message>
        <source>StreamReady</source>
        <translation>Bereit zum Streamen</translation>
    </message>
    <message>
        <source>StylePeriod</source>
        <translation>Stilepoche</translation>
    </message>
    <message>
        <source>SupplyChainSource</source>
        <translation>Quelle in der Lieferkette</translation>
    </message>
    <message>
        <source>SupplyChainSourceIdentifier</source>
        <translation>Quelle in der Lieferkette: ID</translation>
    </message>
    <message>
        <source>SupplyChainSourceName</source>
        <translation>Quelle in der Lieferkette: Name</translation>
    </message>
    <message>
        <source>TemporalCoverage</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>TemporalCoverageFrom</source>
        <translation>Zeitraum: von</translation>
    </message>
    <message>
        <source>TemporalCoverageTo</source>
        <translation>Zeitraum: bis</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>Transkript</translation>
    </message>
    <message>
        <source>TranscriptLink</source>
        <translation>Transkript-Link</translation>
    </message>
    <message>
        <source>TranscriptLinkLink</source>
        <translation>Transkript-Link: URL</translation>
    </message>
    <message>
        <source>TranscriptLinkLinkQualifier</source>
        <translation>Transkript-Link: Qualifizierer</translation>
    </message>
    <message>
        <source>VideoBitrate</source>
        <translation>Video-Bitrate</translation>
    </message>
    <message>
        <source>VideoBitrateMode</source>
        <translation>Video-Bitratenmodus</translation>
    </message>
    <message>
        <source>VideoDisplayAspectRatio</source>
        <translation>Seitenverhältnis der Videoanzeige</translation>
    </message>
    <message>
        <source>VideoEncodingProfile</source>
        <translation>Video-Codierprofil</translation>
    </message>
    <message>
        <source>VideoShotType</source>
        <translation>Einstellungsart</translation>
    </message>
    <message>
        <source>VideoShotTypeIdentifier</source>
        <translation>Einstellungsart: ID</translation>
    </message>
    <message>
        <source>VideoShotTypeName</source>
        <translation>Einstellungsart: Name</translation>
    </message>
    <message>
        <source>VideoStreamsCount</source>
        <translation>Anzahl der Videostreams</translation>
    </message>
    <message>
        <source>VisualColor</source>
        <translation>Farbdarstellung</translation>
    </message>
    <message>
        <source>WorkflowTag</source>
        <translation>Workflow-Tag</translation>
    </message>
    <message>
        <source>WorkflowTagCvId</source>
        <translation>Workflow-Tag: Vokabular-ID</translation>
    </message>
    <message>
        <source>WorkflowTagCvTermId</source>
        <translation>Workflow-Tag: Begriffs-ID</translation>
    </message>
    <message>
        <source>WorkflowTagCvTermName</source>
        <translation>Workflow-Tag: Begriff</translation>
    </message>
    <message>
        <source>WorkflowTagCvTermRefinedAbout</source>
        <translation>Workflow-Tag: Präzisierung</translation>
    </message>
    <message>
        <source>GPSVersion</source>
        <translation>GPS-Version</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breitengrad</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Längengrad</translation>
    </message>
    <message>
        <source>LatitudeRef</source>
        <translation>Nördliche oder südliche Breite</translation>
    </message>
    <message>
        <source>LongitudeRef</source>
        <translation>Östliche oder westliche Länge</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>AltitudeRef</source>
        <translation>Höhenbezug</translation>
    </message>
    <message>
        <source>Satellites</source>
        <translation>Satelliten</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>GPS-Status</translation>
    </message>
    <message>
        <source>MeasureMode</source>
        <translation>Messmodus</translation>
    </message>
    <message>
        <source>DOP</source>
        <translation>Genauigkeitsminderung (DOP)</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>SpeedRef</source>
        <translation>Geschwindigkeitseinheit</translation>
    </message>
    <message>
        <source>ImgDirection</source>
        <translation>Aufnahmerichtung</translation>
    </message>
    <message>
        <source>ImgDirectionRef</source>
        <translation>Bezug der Aufnahmerichtung</translation>
    </message>
    <message>
        <source>DestBearing</source>
        <translation>Peilung zum Ziel</translation>
    </message>
    <message>
        <source>DestBearingRef</source>
        <translation>Bezug der Zielpeilung</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Bewegungsrichtung</translation>
    </message>
    <message>
        <source>TrackRef</source>
        <translation>Bezug der Bewegungsrichtung</translation>
    </message>
    <message>
        <source>MapDatum</source>
        <translation>Kartendatum</translation>
    </message>
    <message>
        <source>DestLatitude</source>
        <translation>Breitengrad des Ziels</translation>
    </message>
    <message>
        <source>DestLongitude</source>
        <translation>Längengrad des Ziels</translation>
    </message>
    <message>
        <source>DestLatitudeRef</source>
        <translation>Nördliche oder südliche Breite des Ziels</translation>
    </message>
    <message>
        <source>DestLongitudeRef</source>
        <translation>Östliche oder westliche Länge des Ziels</translation>
    </message>
    <message>
        <source>HPositioningError</source>
        <translation>Horizontaler Positionsfehler</translation>
    </message>
    <message>
        <source>DestDistance</source>
        <translation>Entfernung zum Ziel</translation>
    </message>
    <message>
        <source>DestDistanceRef</source>
        <translation>Einheit der Zielentfernung</translation>
    </message>
    <message>
        <source>ProcessingMethod</source>
        <translation>Ortungsverfahren</translation>
    </message>
    <message>
        <source>AreaInformation</source>
        <translation>Gebietsinformation</translation>
    </message>
    <message>
        <source>Differential</source>
        <translation>Differentialkorrektur</translation>
    </message>
    <message>
        <source>DateStamp</source>
        <translation>GPS-Datum</translation>
    </message>
    <message>
        <source>TimeStamp</source>
        <translation>GPS-Zeit (UTC)</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>creator</source>
        <translation>Urheber</translation>
    </message>
    <message>
        <source>subject</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>publisher</source>
        <translation>Herausgeber</translation>
    </message>
    <message>
        <source>contributor</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>creationDate</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>lastModifiedDate</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message>
        <source>type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>identifier</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>relation</source>
        <translation>Beziehung</translation>
    </message>
    <message>
        <source>location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>copyrights</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>albumName</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>artwork</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>make</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>FPSTitle</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>ExifNoData</source>
        <translation>Keine Aufnahmedaten</translation>
    </message>
    <message>
        <source>DistanceFromPlace</source>
        <translation>≈ %1 km von %2</translation>
    </message>
    <message>
        <source>AtSeaFromPlace</source>
        <translation>Auf See, %1 km von %2</translation>
    </message>
    <message>
        <source>ReadableYes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>ReadableNo</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>ReadableUnknownCode</source>
        <translation>unbekannter Code</translation>
    </message>
    <message>
        <source>ReadableInfinity</source>
        <translation>unendlich</translation>
    </message>
    <message>
        <source>ReadableTrueNorth</source>
        <translation>%1 (geografisch Nord)</translation>
    </message>
    <message>
        <source>ReadableMagneticNorth</source>
        <translation>%1 (magnetisch Nord)</translation>
    </message>
    <message>
        <source>ReadableBelowSeaLevel</source>
        <translation>unter dem Meeresspiegel</translation>
    </message>
    <message>
        <source>ReadableUrgencyHigh</source>
        <translation>hohe Dringlichkeit</translation>
    </message>
    <message>
        <source>ReadableUrgencyNormal</source>
        <translation>normale Dringlichkeit</translation>
    </message>
    <message>
        <source>ReadableUrgencyLow</source>
        <translation>niedrige Dringlichkeit</translation>
    </message>
    <message>
        <source>ReadableLandscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>ReadablePortrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>ReadableSquare</source>
        <translation>Quadratisch</translation>
    </message>
    <message>
        <source>ReadableMorning</source>
        <translation>Morgens</translation>
    </message>
    <message>
        <source>ReadableEvening</source>
        <translation>Abends</translation>
    </message>
    <message>
        <source>ReadableMorningAndEvening</source>
        <translation>Morgens und abends</translation>
    </message>
    <message>
        <source>OpenInMaps</source>
        <translation>In der Kartenanwendung öffnen</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>VideoSize</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>TimeLength</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>ShareTitle</source>
        <translation>Geteilt mit %1 — %2</translation>
    </message>
    <message>
        <source>Lumivant</source>
        <translation>Lumivant</translation>
    </message>
    <message>
        <source>SafeShare</source>
        <translation>Mit oder ohne Metadaten teilen</translation>
    </message>
    <message>
        <source>ShareImageExif</source>
        <translation>Mit Metadaten teilen</translation>
    </message>
    <message>
        <source>ShareImageNoExif</source>
        <translation>Ohne Metadaten teilen</translation>
    </message>
    <message>
        <source>CopyEXIF</source>
        <translation>Metadaten als Text kopieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>SuccessCopy</source>
        <translation>Metadaten kopiert</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>OpenApp</source>
        <translation>In Lumivant öffnen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>DropHint</source>
        <translation>Fotos, Videos oder Audiodateien hierher ziehen</translation>
    </message>
    <message>
        <source>OpenFiles</source>
        <translation>Öffnen…</translation>
    </message>
    <message>
        <source>SaveCopy</source>
        <translation>Kopie speichern…</translation>
    </message>
    <message>
        <source>OpenWith</source>
        <translation>Öffnen mit…</translation>
    </message>
    <message>
        <source>ShowInFolder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>SendByEmail</source>
        <translation>Per E-Mail senden…</translation>
    </message>
    <message>
        <source>CopyFile</source>
        <translation>Datei kopieren</translation>
    </message>
    <message>
        <source>DragHint</source>
        <translation>Die Datei in ein anderes Programm ziehen</translation>
    </message>
    <message>
        <source>WithMetadataNote</source>
        <translation>mit allen Metadaten</translation>
    </message>
    <message>
        <source>WithoutMetadataNote</source>
        <translation>ohne Ort, Kamera und Datum</translation>
    </message>
    <message>
        <source>DefaultApplication</source>
        <translation>Standardprogramm</translation>
    </message>
    <message>
        <source>CopiedFile</source>
        <translation>Datei kopiert</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>NoApplication</source>
        <translation>Kein Programm öffnet diese Datei.</translation>
    </message>
    <message>
        <source>CannotStart</source>
        <translation>%1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>StrippingProgress</source>
        <translation>Metadaten werden entfernt…</translation>
    </message>
    <message>
        <source>ShareFailed</source>
        <translation>Die Kopie ohne Metadaten konnte nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>FileMissing</source>
        <translation>Die Datei ist nicht mehr da.</translation>
    </message>
    <message>
        <source>CannotRead</source>
        <translation>Nicht lesbar: %1</translation>
    </message>
    <message>
        <source>DoneTip</source>
        <translation>Fenster schließen (Strg+W)</translation>
    </message>
    <message>
        <source>ShareTip</source>
        <translation>Die Datei oder ihre Metadaten teilen</translation>
    </message>
    <message>
        <source>OpenAppTip</source>
        <translation>Meine Fotos und Videos zeigen</translation>
    </message>
    <message>
        <source>NoLibraryMatch</source>
        <translation>Keine dieser Dateien liegt in Ihren Bild- oder Videoordnern</translation>
    </message>
    <message>
        <source>PagePosition</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>SupportedFiles</source>
        <translation>Fotos, Videos und Audiodateien</translation>
    </message>
    <message>
        <source>AllFiles</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>PlayTip</source>
        <translation>Im Player abspielen</translation>
    </message>
    <message>
        <source>PictureDataMissing</source>
        <translation>Bilddaten fehlen (Datei abgeschnitten)</translation>
    </message>
    <message>
        <source>PrivacyFindings</source>
        <translation>Was die Datei verrät</translation>
    </message>
    <message>
        <source>NoMapApplication</source>
        <translation>Keine Anwendung für Karten oder Webseiten installiert</translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Ordner öffnen…</translation>
    </message>
    <message>
        <source>InvalidPosition</source>
        <translation>%1 (ungültige Position)</translation>
    </message>
    <message>
        <source>CodecTitle</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>SampleRateTitle</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>ChannelsTitle</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>BitRateTitle</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>ChannelsMono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>ChannelsStereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>ChannelsCount</source>
        <translation>%1 Kanäle</translation>
    </message>
    <message>
        <source>NoSoundOutput</source>
        <translation>Keine Tonausgabe</translation>
    </message>
    <message>
        <source>NoFolderApplication</source>
        <translation>Keine Anwendung zum Anzeigen von Ordnern installiert</translation>
    </message>
    <message>
        <source>NoEmailApplication</source>
        <translation>Kein E-Mail-Programm installiert</translation>
    </message>
    <message>
        <source>OpensInApplication</source>
        <translation>Öffnet in %1</translation>
    </message>
    <message>
        <source>OpensWebSite</source>
        <translation>Öffnet %1 im Webbrowser</translation>
    </message>
    <message>
        <source>CopyValue</source>
        <translation>Wert kopieren</translation>
    </message>
    <message>
        <source>CopyRow</source>
        <translation>Zeile kopieren</translation>
    </message>
    <message>
        <source>FullViewTip</source>
        <translation>Das ganze Bild zeigen (Eingabe)</translation>
    </message>
    <message>
        <source>FullView</source>
        <translation>Ganzes Bild</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>SectionExpanded</source>
        <translation>ausgeklappt</translation>
    </message>
    <message>
        <source>SectionCollapsed</source>
        <translation>eingeklappt</translation>
    </message>
    <message>
        <source>CollapseSection</source>
        <translation>Die Zeilen von %1 ausblenden</translation>
    </message>
    <message>
        <source>ExpandSection</source>
        <translation>Die Zeilen von %1 einblenden</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>PlayPosition</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>CloseTip</source>
        <translation>Player schließen (Esc)</translation>
    </message>
    <message>
        <source>CoverArt</source>
        <translation>Titelbild</translation>
    </message>
    <message>
        <source>PrivacyPlace</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>PrivacyDevice</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>PrivacyPerson</source>
        <translation>Person</translation>
    </message>
    <message>
        <source>PrivacyTime</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>PrivacyEditing</source>
        <translation>Software und Bearbeitung</translation>
    </message>
    <message>
        <source>PrivacyHiddenPictures</source>
        <translation>Versteckte Bilder</translation>
    </message>
    <message>
        <source>PrivacyOther</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>PrivacyPosition</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>PrivacyLocationName</source>
        <translation>Ortsname</translation>
    </message>
    <message>
        <source>PrivacyLocationTrack</source>
        <translation>zeitliche GPS- oder Sensorspur</translation>
    </message>
    <message>
        <source>PrivacyCamera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>PrivacyLens</source>
        <translation>Objektiv</translation>
    </message>
    <message>
        <source>PrivacyCameraSerialNumber</source>
        <translation>Seriennummer der Kamera</translation>
    </message>
    <message>
        <source>PrivacyLensSerialNumber</source>
        <translation>Seriennummer des Objektivs</translation>
    </message>
    <message>
        <source>PrivacyInternalSerialNumber</source>
        <translation>interne Seriennummer</translation>
    </message>
    <message>
        <source>PrivacyAccessorySerialNumber</source>
        <translation>Seriennummer eines Zubehörs</translation>
    </message>
    <message>
        <source>PrivacyComputer</source>
        <translation>Computername</translation>
    </message>
    <message>
        <source>PrivacyProfileDevice</source>
        <translation>Bildschirm im Farbprofil</translation>
    </message>
    <message>
        <source>PrivacyProfileText</source>
        <translation>Text im Farbprofil</translation>
    </message>
    <message>
        <source>PrivacyAuthor</source>
        <translation>Urheber</translation>
    </message>
    <message>
        <source>PrivacyCopyright</source>
        <translation>Rechteinhaber</translation>
    </message>
    <message>
        <source>PrivacyContact</source>
        <translation>Kontaktdaten des Urhebers</translation>
    </message>
    <message>
        <source>PrivacyOwner</source>
        <translation>Name des Besitzers</translation>
    </message>
    <message>
        <source>PrivacyPeople</source>
        <translation>genannte Personen</translation>
    </message>
    <message>
        <source>PrivacyDateTaken</source>
        <translation>Aufnahmedatum</translation>
    </message>
    <message>
        <source>PrivacySoftware</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>PrivacyHistory</source>
        <translation>Bearbeitungsverlauf</translation>
    </message>
    <message>
        <source>PrivacyDocumentId</source>
        <translation>Dokumentkennung</translation>
    </message>
    <message>
        <source>PrivacySourceFile</source>
        <translation>Name der Quelldatei</translation>
    </message>
    <message>
        <source>PrivacyHiddenPicture</source>
        <translation>1 verstecktes Bild</translation>
    </message>
    <message>
        <source>PrivacyHiddenPictureCount</source>
        <translation>%1 versteckte Bilder</translation>
    </message>
    <message>
        <source>PrivacyComment</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>PrivacyKeywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>PrivacyMakerNotes</source>
        <translation>Herstellerdaten</translation>
    </message>
    <message>
        <source>PrivacyCoverPicture</source>
        <translation>Coverbild</translation>
    </message>
    <message>
        <source>PrivacyStreamUserData</source>
        <translation>Benutzerdaten im Videostrom</translation>
    </message>
    <message>
        <source>PrivacyInSidecar</source>
        <translation>%1, in der Begleitdatei %2</translation>
    </message>
    <message>
        <source>PrivacyNothing</source>
        <translation>Nichts gefunden, was Sie verrät</translation>
    </message>
    <message>
        <source>PrivacyGivesAway</source>
        <translation>Verrät: %1</translation>
    </message>
    <message>
        <source>PrivacyChecking</source>
        <translation>Wird geprüft, was die Datei verrät…</translation>
    </message>
    <message>
        <source>PrivacyFileGivesAway</source>
        <translation>Diese Datei verrät:</translation>
    </message>
    <message>
        <source>PrivacyRemoved</source>
        <translation>Entfernt: %1. Die Kopie enthält nichts davon.</translation>
    </message>
    <message>
        <source>PrivacyCopyClean</source>
        <translation>Die Kopie enthält nichts, was Sie verrät.</translation>
    </message>
    <message>
        <source>PartialCannotRemove</source>
        <translation>%1: lässt sich aus dieser Datei nicht einzeln entfernen. Eine Kopie ganz ohne Metadaten lässt sich weiterhin erstellen.</translation>
    </message>
    <message>
        <source>PrivacyStillInCopy</source>
        <translation>Noch in der Kopie: %1</translation>
    </message>
    <message>
        <source>PrivacyUnchecked</source>
        <translation>Was die Datei verrät, ließ sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>PrivacyCopyUnchecked</source>
        <translation>Die Kopie ließ sich zur Prüfung nicht lesen: %1</translation>
    </message>
    <message>
        <source>WhiteBalanceAuto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>WhiteBalanceManual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>ExposureModeAuto</source>
        <translation>Belichtungsautomatik</translation>
    </message>
    <message>
        <source>ExposureModeManual</source>
        <translation>Manuelle Belichtung</translation>
    </message>
    <message>
        <source>ExposureModeAutoBracket</source>
        <translation>Automatische Belichtungsreihe</translation>
    </message>
    <message>
        <source>AddressTitle</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>ReadErrorNotLocalFile</source>
        <translation>keine lokale Datei</translation>
    </message>
    <message>
        <source>ReadErrorNoSuchFile</source>
        <translation>Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>ReadErrorNotRegularFile</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>ReadErrorPermissionDenied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>ReadErrorCannotOpen</source>
        <translation>Datei lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>ReadErrorEmptyFile</source>
        <translation>leere Datei</translation>
    </message>
    <message>
        <source>ReadErrorUnknownFormat</source>
        <translation>unbekanntes Bildformat</translation>
    </message>
    <message>
        <source>ReadErrorNotMediaFile</source>
        <translation>keine Mediendatei</translation>
    </message>
    <message>
        <source>ReadErrorCorruptStructure</source>
        <translation>beschädigter Dateiaufbau</translation>
    </message>
    <message>
        <source>ReadErrorTruncatedData</source>
        <translation>unvollständige Bilddaten</translation>
    </message>
    <message>
        <source>ReadErrorInvalidImageSize</source>
        <translation>ungültige Bildgröße</translation>
    </message>
    <message>
        <source>ReadErrorNoImageFrame</source>
        <translation>kein Einzelbild</translation>
    </message>
    <message>
        <source>ReadErrorUnreadableMetadata</source>
        <translation>unlesbare Metadaten</translation>
    </message>
    <message>
        <source>ReadErrorTooLarge</source>
        <translation>Bild zu groß zum Dekodieren</translation>
    </message>
    <message>
        <source>ReadErrorCannotDecode</source>
        <translation>Bild lässt sich nicht dekodieren</translation>
    </message>
    <message>
        <source>ReadErrorNoVideoTrack</source>
        <translation>keine Videospur</translation>
    </message>
    <message>
        <source>ReadErrorNoVideoFrame</source>
        <translation>kein Videobild</translation>
    </message>
    <message>
        <source>ReadErrorTimedOut</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>ReadErrorOutOfMemory</source>
        <translation>zu wenig Speicher</translation>
    </message>
    <message>
        <source>ReadErrorNeedsApplication</source>
        <translation>Video- und Audiodateien brauchen die vollständige Anwendung</translation>
    </message>
    <message>
        <source>ReadErrorNoFullSizePicture</source>
        <translation>kein Bild in voller Größe lesbar</translation>
    </message>
    <message>
        <source>StripPhotoshopNotSupported</source>
        <translation>Kopien von Photoshop-Dateien (PSD) ohne Metadaten werden nicht unterstützt</translation>
    </message>
    <message>
        <source>StripFormatNotSupported</source>
        <translation>Kopien von Dateien im Format %1 ohne Metadaten werden nicht unterstützt</translation>
    </message>
    <message>
        <source>ExportErrorNoStream</source>
        <translation>weder Bild noch Ton, die sich kopieren lassen</translation>
    </message>
    <message>
        <source>ExportErrorNoSample</source>
        <translation>aus der Datei lässt sich weder Bild noch Ton lesen</translation>
    </message>
    <message>
        <source>ExportErrorDamaged</source>
        <translation>Bild und Ton lassen sich nicht bis zum Ende lesen (die Datei ist beschädigt)</translation>
    </message>
    <message>
        <source>ExportErrorCannotWrite</source>
        <translation>Bild und Ton lassen sich nicht in die Kopie schreiben</translation>
    </message>
    <message>
        <source>StripErrorDamagedFrame</source>
        <translation>ein Bild des Films ist beschädigt, daher lassen sich seine Metadaten nicht entfernen</translation>
    </message>
    <message>
        <source>BatchProgress</source>
        <translation>%1 von %2 Dateien · %3 Dateien/s · noch %4</translation>
    </message>
    <message>
        <source>BatchProgressCounting</source>
        <translation>%1 Dateien · %2 Dateien/s</translation>
    </message>
    <message>
        <source>BatchSkippedOne</source>
        <translation>%1 Datei unbekannten Typs übersprungen</translation>
    </message>
    <message>
        <source>BatchSkippedMany</source>
        <translation>%1 Dateien unbekannten Typs übersprungen</translation>
    </message>
    <message>
        <source>BatchLinkLoop</source>
        <translation>%1 führt zurück in einen Ordner, der gerade aufgelistet wird; nicht verfolgt</translation>
    </message>
    <message>
        <source>ConsoleMapTooLarge</source>
        <translation>--size %1 bei --scale %2 ist zu groß: ein Kartenbild hat höchstens %3 Pixel</translation>
    </message>
    <message>
        <source>BatchLinkAgain</source>
        <translation>%1 führt zu einem schon aufgelisteten Ordner; nicht verfolgt</translation>
    </message>
    <message>
        <source>ConsoleHoldsFormat</source>
        <translation>Hinweis: %1 enthält eine %2-Datei</translation>
    </message>
    <message>
        <source>ConsoleSuffixMismatch</source>
        <translation>%1 würde eine %2-Datei enthalten; als %3 benennen, oder --force behält den Namen</translation>
    </message>
    <message>
        <source>ConsoleReason</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>ConsoleOptionGoesWithEither</source>
        <translation>%1 gehört zu %2 oder %3</translation>
    </message>
    <message>
        <source>ConsoleBatchOption</source>
        <translation>%1 gehört zu --print, --json, --jsonl oder --csv</translation>
    </message>
    <message>
        <source>ConsoleWritingOption</source>
        <translation>%1 gehört zu --strip, --thumbnail, --map oder --screenshot</translation>
    </message>
    <message>
        <source>ConsoleCannotRead</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>ConsoleCannotWrite</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>ConsoleCannotStrip</source>
        <translation>Metadaten von %1 können nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>ConsoleCannotStart</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>ConsoleCannotMakeFolder</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>ConsoleNoTextToCopy</source>
        <translation>%1 hat keine Metadaten, die sich als Text kopieren lassen</translation>
    </message>
    <message>
        <source>ConsoleNoLocation</source>
        <translation>%1 hat keinen Ort</translation>
    </message>
    <message>
        <source>ConsoleNoMap</source>
        <translation>keine Karte für %1: %2</translation>
    </message>
    <message>
        <source>ConsoleWrittenJustNow</source>
        <translation>%1 wurde gerade aus einer anderen Datei geschrieben</translation>
    </message>
    <message>
        <source>ConsoleForceReplaces</source>
        <translation>%1 (--force ersetzt sie)</translation>
    </message>
    <message>
        <source>ConsoleReaderStopped</source>
        <translation>der Videoleser wurde beendet (Signal %1)</translation>
    </message>
    <message>
        <source>ConsoleReaderStoppedLost</source>
        <translation>der Videoleser wurde beendet (Signal %1); die Dateien, die er gerade las, bleiben ungelesen</translation>
    </message>
    <message>
        <source>ConsoleNoFilesGiven</source>
        <translation>keine Dateien angegeben</translation>
    </message>
    <message>
        <source>ConsoleUnknownOption</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>ConsoleUnknownModeOption</source>
        <translation>unbekannte Option %1 für %2</translation>
    </message>
    <message>
        <source>ConsoleOptionGoesWith</source>
        <translation>%1 gehört zu %2</translation>
    </message>
    <message>
        <source>ConsoleNeedsValue</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>ConsoleNeedsFile</source>
        <translation>%1 braucht eine Datei</translation>
    </message>
    <message>
        <source>ConsoleNeedsFileOrFolder</source>
        <translation>%1 braucht eine Datei oder einen Ordner</translation>
    </message>
    <message>
        <source>ConsoleTakesOneFile</source>
        <translation>%1 nimmt genau eine Datei</translation>
    </message>
    <message>
        <source>ConsoleNeedsApplication</source>
        <translation>%1 braucht die vollständige Anwendung</translation>
    </message>
    <message>
        <source>ConsoleJobsRange</source>
        <translation>--jobs braucht eine Zahl von 1 bis 256, nicht %1</translation>
    </message>
    <message>
        <source>ConsoleFieldsEmpty</source>
        <translation>--fields braucht Feldnamen</translation>
    </message>
    <message>
        <source>ConsoleFieldsMode</source>
        <translation>--fields gehört zu --json, --jsonl oder --csv</translation>
    </message>
    <message>
        <source>ConsoleUnknownColumn</source>
        <translation>unbekanntes Feld %1 (Felder: %2)</translation>
    </message>
    <message>
        <source>ConsoleUnknownField</source>
        <translation>unbekanntes Feld %1 (Felder: %2 und die Schlüssel der Objekte von --json)</translation>
    </message>
    <message>
        <source>ConsoleThumbnailSize</source>
        <translation>--thumbnail braucht eine positive Größe, nicht %1</translation>
    </message>
    <message>
        <source>ConsoleThumbnailArguments</source>
        <translation>--thumbnail nimmt N DATEI AUSGABE.png</translation>
    </message>
    <message>
        <source>ConsoleMapArguments</source>
        <translation>--map nimmt AUSGABE.png DATEI [--size BxH] [--scale N] [--dark]</translation>
    </message>
    <message>
        <source>ConsoleMapSize</source>
        <translation>--size nimmt BxH, nicht %1</translation>
    </message>
    <message>
        <source>ConsoleMapScale</source>
        <translation>--scale nimmt 0.5 bis 4, nicht %1</translation>
    </message>
    <message>
        <source>ConsoleStripArguments</source>
        <translation>--strip nimmt DATEI AUSGABE oder --output-dir ORDNER DATEI...</translation>
    </message>
    <message>
        <source>ConsoleStripFolderNeeded</source>
        <translation>--output-dir braucht einen Ordner</translation>
    </message>
    <message>
        <source>ConsoleStripFilesNeeded</source>
        <translation>--strip --output-dir braucht Dateien</translation>
    </message>
    <message>
        <source>ConsoleServiceMode</source>
        <translation>--video-service braucht eine Stapelausgabe</translation>
    </message>
    <message>
        <source>ConsoleServiceFiles</source>
        <translation>--video-service nimmt keine Dateien</translation>
    </message>
    <message>
        <source>ConsoleNoDisplay</source>
        <translation>keine Anzeige; --print DATEI... oder --screenshot AUSGABE.png DATEI... verwenden (siehe lumivant --help)</translation>
    </message>
    <message>
        <source>ExposureProgramNotDefined</source>
        <translation>Nicht definiert</translation>
    </message>
    <message>
        <source>ExposureProgramManual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>ExposureProgramNormal</source>
        <translation>Programmautomatik</translation>
    </message>
    <message>
        <source>ExposureProgramAperturePriority</source>
        <translation>Zeitautomatik (Blendenvorwahl)</translation>
    </message>
    <message>
        <source>ExposureProgramShutterPriority</source>
        <translation>Blendenautomatik (Zeitvorwahl)</translation>
    </message>
    <message>
        <source>ExposureProgramCreative</source>
        <translation>Kreativprogramm (Schärfentiefe)</translation>
    </message>
    <message>
        <source>ExposureProgramAction</source>
        <translation>Sportprogramm (kurze Belichtungszeit)</translation>
    </message>
    <message>
        <source>ExposureProgramPortrait</source>
        <translation>Porträtmodus</translation>
    </message>
    <message>
        <source>ExposureProgramLandscape</source>
        <translation>Landschaftsmodus</translation>
    </message>
    <message>
        <source>ConsoleCopyCheck</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>PartialCannotEdit</source>
        <translation>nur eine JPEG-, PNG-, WebP- oder TIFF-Datei kann einen Teil ihrer Metadaten behalten; von dieser kann eine Kopie ohne Metadaten gemacht werden</translation>
    </message>
    <message>
        <source>PartialCannotEditWhy</source>
        <translation>die Metadaten lassen sich nicht neu schreiben: %1</translation>
    </message>
    <message>
        <source>PartialUnknownName</source>
        <translation>--only: unbekannter Name %1 (bekannt: %2)</translation>
    </message>
    <message>
        <source>PartialNoNames</source>
        <translation>--only braucht Namen wie place,person,serial</translation>
    </message>
    <message>
        <source>PartialNothingRemoved</source>
        <translation>Nichts dieser Art gefunden. Behalten: %1.</translation>
    </message>
    <message>
        <source>PartialRemovedKept</source>
        <translation>Entfernt: %1. Behalten: %2.</translation>
    </message>
    <message>
        <source>ShareWithoutLocation</source>
        <translation>Ohne Ort teilen</translation>
    </message>
    <message>
        <source>WithoutLocationNote</source>
        <translation>Kopie ohne Ort</translation>
    </message>
</context>
</TS>
