<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Common</source>
        <translation>Common</translation>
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
        <translation>Exif (auxiliary)</translation>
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
        <translation>Canon maker note</translation>
    </message>
    <message>
        <source>MakerNikon</source>
        <translation>Nikon maker note</translation>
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
        <translation>XMP sidecar</translation>
    </message>
    <message>
        <source>SidecarFile</source>
        <translation>Sidecar file</translation>
    </message>
    <message>
        <source>ColorModel</source>
        <translation>Color model</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Bit depth</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>DPIHeight</source>
        <translation>Vertical resolution (dpi)</translation>
    </message>
    <message>
        <source>DPIWidth</source>
        <translation>Horizontal resolution (dpi)</translation>
    </message>
    <message>
        <source>PixelHeight</source>
        <translation>Height (pixels)</translation>
    </message>
    <message>
        <source>PixelWidth</source>
        <translation>Width (pixels)</translation>
    </message>
    <message>
        <source>IsFloat</source>
        <translation>Floating-point pixels</translation>
    </message>
    <message>
        <source>IsIndexed</source>
        <translation>Indexed colors</translation>
    </message>
    <message>
        <source>HasAlpha</source>
        <translation>Alpha channel</translation>
    </message>
    <message>
        <source>ProfileName</source>
        <translation>Color profile</translation>
    </message>
    <message>
        <source>PrimaryImage</source>
        <translation>Primary image</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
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
        <translation>File size</translation>
    </message>
    <message>
        <source>DateTime</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>Camera make</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Camera model</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>PhotometricInterpretation</source>
        <translation>Photometric interpretation</translation>
    </message>
    <message>
        <source>DocumentName</source>
        <translation>Document name</translation>
    </message>
    <message>
        <source>ImageDescription</source>
        <translation>Image description</translation>
    </message>
    <message>
        <source>ResolutionUnit</source>
        <translation>Resolution unit</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>XResolution</source>
        <translation>Horizontal resolution</translation>
    </message>
    <message>
        <source>YResolution</source>
        <translation>Vertical resolution</translation>
    </message>
    <message>
        <source>TransferFunction</source>
        <translation>Transfer function</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>HostComputer</source>
        <translation>Host computer</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>WhitePoint</source>
        <translation>White point</translation>
    </message>
    <message>
        <source>PrimaryChromaticities</source>
        <translation>Primary chromaticities</translation>
    </message>
    <message>
        <source>TileWidth</source>
        <translation>Tile width</translation>
    </message>
    <message>
        <source>TileLength</source>
        <translation>Tile length</translation>
    </message>
    <message>
        <source>ImageWidth</source>
        <translation>Image width</translation>
    </message>
    <message>
        <source>ImageLength</source>
        <translation>Image height</translation>
    </message>
    <message>
        <source>BitsPerSample</source>
        <translation>Bits per sample</translation>
    </message>
    <message>
        <source>SamplesPerPixel</source>
        <translation>Samples per pixel</translation>
    </message>
    <message>
        <source>PlanarConfiguration</source>
        <translation>Planar configuration</translation>
    </message>
    <message>
        <source>YCbCrPositioning</source>
        <translation>YCbCr positioning</translation>
    </message>
    <message>
        <source>YCbCrSubSampling</source>
        <translation>YCbCr subsampling</translation>
    </message>
    <message>
        <source>ApertureValue</source>
        <translation>Aperture value</translation>
    </message>
    <message>
        <source>BrightnessValue</source>
        <translation>Brightness value</translation>
    </message>
    <message>
        <source>ColorSpace</source>
        <translation>Color space</translation>
    </message>
    <message>
        <source>ComponentsConfiguration</source>
        <translation>Components configuration</translation>
    </message>
    <message>
        <source>DateTimeOriginal</source>
        <translation>Date taken</translation>
    </message>
    <message>
        <source>DateTimeDigitized</source>
        <translation>Date digitized</translation>
    </message>
    <message>
        <source>ExifVersion</source>
        <translation>Exif version</translation>
    </message>
    <message>
        <source>ExposureBiasValue</source>
        <translation>Exposure compensation</translation>
    </message>
    <message>
        <source>ExposureMode</source>
        <translation>Exposure mode</translation>
    </message>
    <message>
        <source>ExposureProgram</source>
        <translation>Exposure program</translation>
    </message>
    <message>
        <source>ExposureTime</source>
        <translation>Exposure time</translation>
    </message>
    <message>
        <source>FNumber</source>
        <translation>F-number</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>FlashPixVersion</source>
        <translation>FlashPix version</translation>
    </message>
    <message>
        <source>FlashEnergy</source>
        <translation>Flash energy</translation>
    </message>
    <message>
        <source>FocalLenIn35mmFilm</source>
        <translation>Focal length (35 mm)</translation>
    </message>
    <message>
        <source>FocalLength</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>FocalPlaneXResolution</source>
        <translation>Focal plane X resolution</translation>
    </message>
    <message>
        <source>FocalPlaneYResolution</source>
        <translation>Focal plane Y resolution</translation>
    </message>
    <message>
        <source>FocalPlaneResolutionUnit</source>
        <translation>Focal plane resolution unit</translation>
    </message>
    <message>
        <source>ISOSpeedRatings</source>
        <translation>ISO speed ratings</translation>
    </message>
    <message>
        <source>ISOSpeed</source>
        <translation>ISO speed</translation>
    </message>
    <message>
        <source>ISOSpeedLatitudeyyy</source>
        <translation>ISO speed latitude yyy</translation>
    </message>
    <message>
        <source>ISOSpeedLatitudezzz</source>
        <translation>ISO speed latitude zzz</translation>
    </message>
    <message>
        <source>LensSpecification</source>
        <translation>Lens specification</translation>
    </message>
    <message>
        <source>LensMake</source>
        <translation>Lens make</translation>
    </message>
    <message>
        <source>LensModel</source>
        <translation>Lens model</translation>
    </message>
    <message>
        <source>LensSerialNumber</source>
        <translation>Lens serial number</translation>
    </message>
    <message>
        <source>SpectralSensitivity</source>
        <translation>Spectral sensitivity</translation>
    </message>
    <message>
        <source>OECF</source>
        <translation>Opto-electronic conversion function</translation>
    </message>
    <message>
        <source>SensitivityType</source>
        <translation>Sensitivity type</translation>
    </message>
    <message>
        <source>StandardOutputSensitivity</source>
        <translation>Standard output sensitivity</translation>
    </message>
    <message>
        <source>RecommendedExposureIndex</source>
        <translation>Recommended exposure index</translation>
    </message>
    <message>
        <source>CompressedBitsPerPixel</source>
        <translation>Compressed bits per pixel</translation>
    </message>
    <message>
        <source>ShutterSpeedValue</source>
        <translation>Shutter speed value</translation>
    </message>
    <message>
        <source>MaxApertureValue</source>
        <translation>Maximum aperture value</translation>
    </message>
    <message>
        <source>SubjectDistance</source>
        <translation>Subject distance</translation>
    </message>
    <message>
        <source>MeteringMode</source>
        <translation>Metering mode</translation>
    </message>
    <message>
        <source>LightSource</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>SubjectArea</source>
        <translation>Subject area</translation>
    </message>
    <message>
        <source>MakerNote</source>
        <translation>Maker note</translation>
    </message>
    <message>
        <source>UserComment</source>
        <translation>User comment</translation>
    </message>
    <message>
        <source>SubsecTime</source>
        <translation>Subsecond time</translation>
    </message>
    <message>
        <source>SubsecTimeOriginal</source>
        <translation>Subsecond time (taken)</translation>
    </message>
    <message>
        <source>SubsecTimeDigitized</source>
        <translation>Subsecond time (digitized)</translation>
    </message>
    <message>
        <source>PixelXDimension</source>
        <translation>Image width</translation>
    </message>
    <message>
        <source>PixelYDimension</source>
        <translation>Image height</translation>
    </message>
    <message>
        <source>RelatedSoundFile</source>
        <translation>Related sound file</translation>
    </message>
    <message>
        <source>SpatialFrequencyResponse</source>
        <translation>Spatial frequency response</translation>
    </message>
    <message>
        <source>SubjectLocation</source>
        <translation>Subject location</translation>
    </message>
    <message>
        <source>ExposureIndex</source>
        <translation>Exposure index</translation>
    </message>
    <message>
        <source>SensingMethod</source>
        <translation>Sensing method</translation>
    </message>
    <message>
        <source>FileSource</source>
        <translation>File source</translation>
    </message>
    <message>
        <source>SceneType</source>
        <translation>Scene type</translation>
    </message>
    <message>
        <source>CFAPattern</source>
        <translation>CFA pattern</translation>
    </message>
    <message>
        <source>CustomRendered</source>
        <translation>Custom image processing</translation>
    </message>
    <message>
        <source>DigitalZoomRatio</source>
        <translation>Digital zoom ratio</translation>
    </message>
    <message>
        <source>SceneCaptureType</source>
        <translation>Scene capture type</translation>
    </message>
    <message>
        <source>GainControl</source>
        <translation>Gain control</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Sharpness</translation>
    </message>
    <message>
        <source>DeviceSettingDescription</source>
        <translation>Device settings</translation>
    </message>
    <message>
        <source>ImageUniqueID</source>
        <translation>Unique image ID</translation>
    </message>
    <message>
        <source>CameraOwnerName</source>
        <translation>Camera owner</translation>
    </message>
    <message>
        <source>BodySerialNumber</source>
        <translation>Body serial number</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>WhiteBalance</source>
        <translation>White balance</translation>
    </message>
    <message>
        <source>SubjectDistRange</source>
        <translation>Subject distance range</translation>
    </message>
    <message>
        <source>OffsetTime</source>
        <translation>Time zone offset</translation>
    </message>
    <message>
        <source>OffsetTimeOriginal</source>
        <translation>Time zone offset (taken)</translation>
    </message>
    <message>
        <source>OffsetTimeDigitized</source>
        <translation>Time zone offset (digitized)</translation>
    </message>
    <message>
        <source>CompositeImage</source>
        <translation>Composite image</translation>
    </message>
    <message>
        <source>SourceImageNumberOfCompositeImage</source>
        <translation>Source images of composite image</translation>
    </message>
    <message>
        <source>SourceExposureTimesOfCompositeImage</source>
        <translation>Source exposure times of composite image</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Air pressure</translation>
    </message>
    <message>
        <source>WaterDepth</source>
        <translation>Water depth</translation>
    </message>
    <message>
        <source>Acceleration</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>CameraElevationAngle</source>
        <translation>Camera elevation angle</translation>
    </message>
    <message>
        <source>InteropIndex</source>
        <translation>Interoperability index</translation>
    </message>
    <message>
        <source>LensInfo</source>
        <translation>Lens info</translation>
    </message>
    <message>
        <source>SerialNumber</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>LensID</source>
        <translation>Lens ID</translation>
    </message>
    <message>
        <source>ImageNumber</source>
        <translation>Image number</translation>
    </message>
    <message>
        <source>FlashCompensation</source>
        <translation>Flash compensation</translation>
    </message>
    <message>
        <source>OwnerName</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>ImageStabilization</source>
        <translation>Image stabilization</translation>
    </message>
    <message>
        <source>FocusMode</source>
        <translation>Focus mode</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Chromaticities</source>
        <translation>Chromaticities</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Disclaimer</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>CreationTime</source>
        <translation>Creation time</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>InterlaceType</source>
        <translation>Interlacing</translation>
    </message>
    <message>
        <source>ModificationTime</source>
        <translation>Modification time</translation>
    </message>
    <message>
        <source>sRGBIntent</source>
        <translation>sRGB rendering intent</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>XPixelsPerMeter</source>
        <translation>Horizontal pixels per meter</translation>
    </message>
    <message>
        <source>YPixelsPerMeter</source>
        <translation>Vertical pixels per meter</translation>
    </message>
    <message>
        <source>LoopCount</source>
        <translation>Loop count</translation>
    </message>
    <message>
        <source>DelayTime</source>
        <translation>Frame delay</translation>
    </message>
    <message>
        <source>UnclampedDelayTime</source>
        <translation>Frame delay (unclamped)</translation>
    </message>
    <message>
        <source>HasGlobalColorMap</source>
        <translation>Global color table</translation>
    </message>
    <message>
        <source>CanvasPixelWidth</source>
        <translation>Canvas width</translation>
    </message>
    <message>
        <source>CanvasPixelHeight</source>
        <translation>Canvas height</translation>
    </message>
    <message>
        <source>JFIFVersion</source>
        <translation>JFIF version</translation>
    </message>
    <message>
        <source>XDensity</source>
        <translation>Horizontal density</translation>
    </message>
    <message>
        <source>YDensity</source>
        <translation>Vertical density</translation>
    </message>
    <message>
        <source>DensityUnit</source>
        <translation>Density unit</translation>
    </message>
    <message>
        <source>IsProgressive</source>
        <translation>Progressive</translation>
    </message>
    <message>
        <source>ImageName</source>
        <translation>Image name</translation>
    </message>
    <message>
        <source>ImageFileName</source>
        <translation>Image file name</translation>
    </message>
    <message>
        <source>ReleaseMethod</source>
        <translation>Release method</translation>
    </message>
    <message>
        <source>ReleaseTiming</source>
        <translation>Release timing</translation>
    </message>
    <message>
        <source>RecordID</source>
        <translation>Record ID</translation>
    </message>
    <message>
        <source>SelfTimingTime</source>
        <translation>Self-timer delay</translation>
    </message>
    <message>
        <source>CameraSerialNumber</source>
        <translation>Camera serial number</translation>
    </message>
    <message>
        <source>ImageSerialNumber</source>
        <translation>Image serial number</translation>
    </message>
    <message>
        <source>ContinuousDrive</source>
        <translation>Continuous drive</translation>
    </message>
    <message>
        <source>ShootingMode</source>
        <translation>Shooting mode</translation>
    </message>
    <message>
        <source>LensMaxMM</source>
        <translation>Longest focal length</translation>
    </message>
    <message>
        <source>LensMinMM</source>
        <translation>Shortest focal length</translation>
    </message>
    <message>
        <source>FlashExposureComp</source>
        <translation>Flash exposure compensation</translation>
    </message>
    <message>
        <source>MeasuredEV</source>
        <translation>Measured EV</translation>
    </message>
    <message>
        <source>AspectRatioInfo</source>
        <translation>Aspect ratio</translation>
    </message>
    <message>
        <source>CameraTemperatur</source>
        <translation>Camera temperature</translation>
    </message>
    <message>
        <source>FocusDistanceUpper</source>
        <translation>Focus distance (upper)</translation>
    </message>
    <message>
        <source>FocusDistanceLower</source>
        <translation>Focus distance (lower)</translation>
    </message>
    <message>
        <source>MaxAperture</source>
        <translation>Maximum aperture</translation>
    </message>
    <message>
        <source>MinAperture</source>
        <translation>Minimum aperture</translation>
    </message>
    <message>
        <source>UniqueModelID</source>
        <translation>Unique model ID</translation>
    </message>
    <message>
        <source>WhiteBalanceIndex</source>
        <translation>White balance index</translation>
    </message>
    <message>
        <source>ISOSetting</source>
        <translation>ISO setting</translation>
    </message>
    <message>
        <source>ColorMode</source>
        <translation>Color mode</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>WhiteBalanceMode</source>
        <translation>White balance mode</translation>
    </message>
    <message>
        <source>SharpenMode</source>
        <translation>Sharpening</translation>
    </message>
    <message>
        <source>FlashSetting</source>
        <translation>Flash setting</translation>
    </message>
    <message>
        <source>ISOSelection</source>
        <translation>ISO selection</translation>
    </message>
    <message>
        <source>ImageAdjustment</source>
        <translation>Image adjustment</translation>
    </message>
    <message>
        <source>LensAdapter</source>
        <translation>Lens adapter</translation>
    </message>
    <message>
        <source>LensType</source>
        <translation>Lens type</translation>
    </message>
    <message>
        <source>FocusDistance</source>
        <translation>Focus distance</translation>
    </message>
    <message>
        <source>DigitalZoom</source>
        <translation>Digital zoom</translation>
    </message>
    <message>
        <source>ShutterCount</source>
        <translation>Shutter count</translation>
    </message>
    <message>
        <source>LayerNames</source>
        <translation>Layer names</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>DNGVersion</source>
        <translation>DNG version</translation>
    </message>
    <message>
        <source>DNGBackwardVersion</source>
        <translation>DNG backward version</translation>
    </message>
    <message>
        <source>UniqueCameraModel</source>
        <translation>Unique camera model</translation>
    </message>
    <message>
        <source>LocalizedCameraModel</source>
        <translation>Localized camera model</translation>
    </message>
    <message>
        <source>BlackLevel</source>
        <translation>Black level</translation>
    </message>
    <message>
        <source>WhiteLevel</source>
        <translation>White level</translation>
    </message>
    <message>
        <source>CalibrationIlluminant1</source>
        <translation>Calibration illuminant 1</translation>
    </message>
    <message>
        <source>CalibrationIlluminant2</source>
        <translation>Calibration illuminant 2</translation>
    </message>
    <message>
        <source>ColorMatrix1</source>
        <translation>Color matrix 1</translation>
    </message>
    <message>
        <source>ColorMatrix2</source>
        <translation>Color matrix 2</translation>
    </message>
    <message>
        <source>CameraCalibration1</source>
        <translation>Camera calibration 1</translation>
    </message>
    <message>
        <source>CameraCalibration2</source>
        <translation>Camera calibration 2</translation>
    </message>
    <message>
        <source>AsShotNeutral</source>
        <translation>As-shot neutral</translation>
    </message>
    <message>
        <source>AsShotWhiteXY</source>
        <translation>As-shot white point</translation>
    </message>
    <message>
        <source>BaselineExposure</source>
        <translation>Baseline exposure</translation>
    </message>
    <message>
        <source>BaselineNoise</source>
        <translation>Baseline noise</translation>
    </message>
    <message>
        <source>BaselineSharpness</source>
        <translation>Baseline sharpness</translation>
    </message>
    <message>
        <source>OriginalRawFileName</source>
        <translation>Original raw file name</translation>
    </message>
    <message>
        <source>CameraCalibrationSignature</source>
        <translation>Camera calibration signature</translation>
    </message>
    <message>
        <source>ProfileCalibrationSignature</source>
        <translation>Profile calibration signature</translation>
    </message>
    <message>
        <source>NoiseProfile</source>
        <translation>Noise profile</translation>
    </message>
    <message>
        <source>By-line</source>
        <translation>Creator</translation>
    </message>
    <message>
        <source>By-lineTitle</source>
        <translation>Creator's job title</translation>
    </message>
    <message>
        <source>CopyrightNotice</source>
        <translation>Copyright notice</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>Caption/Abstract</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>Writer/Editor</source>
        <translation>Caption writer</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>ObjectName</source>
        <translation>Object name</translation>
    </message>
    <message>
        <source>EditStatus</source>
        <translation>Edit status</translation>
    </message>
    <message>
        <source>EditorialUpdate</source>
        <translation>Editorial update</translation>
    </message>
    <message>
        <source>Urgency</source>
        <translation>Urgency</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>SupplementalCategory</source>
        <translation>Supplemental categories</translation>
    </message>
    <message>
        <source>FixtureIdentifier</source>
        <translation>Fixture identifier</translation>
    </message>
    <message>
        <source>ContentLocationCode</source>
        <translation>Content location code</translation>
    </message>
    <message>
        <source>ContentLocationName</source>
        <translation>Content location name</translation>
    </message>
    <message>
        <source>ReleaseDate</source>
        <translation>Release date</translation>
    </message>
    <message>
        <source>ReleaseTime</source>
        <translation>Release time</translation>
    </message>
    <message>
        <source>ExpirationDate</source>
        <translation>Expiration date</translation>
    </message>
    <message>
        <source>ExpirationTime</source>
        <translation>Expiration time</translation>
    </message>
    <message>
        <source>SpecialInstructions</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>ActionAdvised</source>
        <translation>Action advised</translation>
    </message>
    <message>
        <source>ReferenceService</source>
        <translation>Reference service</translation>
    </message>
    <message>
        <source>ReferenceDate</source>
        <translation>Reference date</translation>
    </message>
    <message>
        <source>ReferenceNumber</source>
        <translation>Reference number</translation>
    </message>
    <message>
        <source>DateCreated</source>
        <translation>Date created</translation>
    </message>
    <message>
        <source>TimeCreated</source>
        <translation>Time created</translation>
    </message>
    <message>
        <source>DigitalCreationDate</source>
        <translation>Digital creation date</translation>
    </message>
    <message>
        <source>DigitalCreationTime</source>
        <translation>Digital creation time</translation>
    </message>
    <message>
        <source>OriginatingProgram</source>
        <translation>Originating program</translation>
    </message>
    <message>
        <source>ProgramVersion</source>
        <translation>Program version</translation>
    </message>
    <message>
        <source>ObjectCycle</source>
        <translation>Object cycle</translation>
    </message>
    <message>
        <source>City</source>
        <translation>City</translation>
    </message>
    <message>
        <source>SubLocation</source>
        <translation>Sublocation</translation>
    </message>
    <message>
        <source>Province/State</source>
        <translation>Province/state</translation>
    </message>
    <message>
        <source>Country/PrimaryLocationCode</source>
        <translation>Country code</translation>
    </message>
    <message>
        <source>Country/PrimaryLocationName</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>OriginalTransmissionReference</source>
        <translation>Job identifier</translation>
    </message>
    <message>
        <source>Headline</source>
        <translation>Headline</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>Credit line</translation>
    </message>
    <message>
        <source>ImageType</source>
        <translation>Image type</translation>
    </message>
    <message>
        <source>ImageOrientation</source>
        <translation>Image orientation</translation>
    </message>
    <message>
        <source>LanguageIdentifier</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>StarRating</source>
        <translation>Star rating</translation>
    </message>
    <message>
        <source>CreatorContactInfo</source>
        <translation>Creator's contact info</translation>
    </message>
    <message>
        <source>RightsUsageTerms</source>
        <translation>Rights usage terms</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scene code</translation>
    </message>
    <message>
        <source>CiAdrCity</source>
        <translation>Contact city</translation>
    </message>
    <message>
        <source>CiAdrCtry</source>
        <translation>Contact country</translation>
    </message>
    <message>
        <source>CiAdrExtadr</source>
        <translation>Contact address</translation>
    </message>
    <message>
        <source>CiAdrPcode</source>
        <translation>Contact postal code</translation>
    </message>
    <message>
        <source>CiAdrRegion</source>
        <translation>Contact state/province</translation>
    </message>
    <message>
        <source>CiEmailWork</source>
        <translation>Contact e-mail</translation>
    </message>
    <message>
        <source>CiTelWork</source>
        <translation>Contact phone</translation>
    </message>
    <message>
        <source>CiUrlWork</source>
        <translation>Contact website</translation>
    </message>
    <message>
        <source>AboutCvTerm</source>
        <translation>CV term about image</translation>
    </message>
    <message>
        <source>AboutCvTermCvId</source>
        <translation>CV term: vocabulary ID</translation>
    </message>
    <message>
        <source>AboutCvTermId</source>
        <translation>CV term: term ID</translation>
    </message>
    <message>
        <source>AboutCvTermName</source>
        <translation>CV term: name</translation>
    </message>
    <message>
        <source>AboutCvTermRefinedAbout</source>
        <translation>CV term: refined about</translation>
    </message>
    <message>
        <source>AddlModelInfo</source>
        <translation>Additional model information</translation>
    </message>
    <message>
        <source>ArtworkOrObject</source>
        <translation>Artwork or object in the image</translation>
    </message>
    <message>
        <source>ArtworkCircaDateCreated</source>
        <translation>Artwork: circa date created</translation>
    </message>
    <message>
        <source>ArtworkContentDescription</source>
        <translation>Artwork: content description</translation>
    </message>
    <message>
        <source>ArtworkContributionDescription</source>
        <translation>Artwork: contribution description</translation>
    </message>
    <message>
        <source>ArtworkCopyrightNotice</source>
        <translation>Artwork: copyright notice</translation>
    </message>
    <message>
        <source>ArtworkCreator</source>
        <translation>Artwork: creator</translation>
    </message>
    <message>
        <source>ArtworkCreatorID</source>
        <translation>Artwork: creator ID</translation>
    </message>
    <message>
        <source>ArtworkCopyrightOwnerID</source>
        <translation>Artwork: copyright owner ID</translation>
    </message>
    <message>
        <source>ArtworkCopyrightOwnerName</source>
        <translation>Artwork: copyright owner</translation>
    </message>
    <message>
        <source>ArtworkLicensorID</source>
        <translation>Artwork: licensor ID</translation>
    </message>
    <message>
        <source>ArtworkLicensorName</source>
        <translation>Artwork: licensor</translation>
    </message>
    <message>
        <source>ArtworkDateCreated</source>
        <translation>Artwork: date created</translation>
    </message>
    <message>
        <source>ArtworkPhysicalDescription</source>
        <translation>Artwork: physical description</translation>
    </message>
    <message>
        <source>ArtworkSource</source>
        <translation>Artwork: source</translation>
    </message>
    <message>
        <source>ArtworkSourceInventoryNo</source>
        <translation>Artwork: inventory number</translation>
    </message>
    <message>
        <source>ArtworkSourceInvURL</source>
        <translation>Artwork: inventory URL</translation>
    </message>
    <message>
        <source>ArtworkStylePeriod</source>
        <translation>Artwork: style period</translation>
    </message>
    <message>
        <source>ArtworkTitle</source>
        <translation>Artwork: title</translation>
    </message>
    <message>
        <source>AudioBitrate</source>
        <translation>Audio bit rate</translation>
    </message>
    <message>
        <source>AudioBitrateMode</source>
        <translation>Audio bit rate mode</translation>
    </message>
    <message>
        <source>AudioChannelCount</source>
        <translation>Audio channels</translation>
    </message>
    <message>
        <source>CircaDateCreated</source>
        <translation>Circa date created</translation>
    </message>
    <message>
        <source>ContainerFormat</source>
        <translation>Container format</translation>
    </message>
    <message>
        <source>ContainerFormatIdentifier</source>
        <translation>Container format ID</translation>
    </message>
    <message>
        <source>ContainerFormatName</source>
        <translation>Container format name</translation>
    </message>
    <message>
        <source>Contributor</source>
        <translation>Contributor</translation>
    </message>
    <message>
        <source>ContributorIdentifier</source>
        <translation>Contributor ID</translation>
    </message>
    <message>
        <source>ContributorName</source>
        <translation>Contributor name</translation>
    </message>
    <message>
        <source>ContributorRole</source>
        <translation>Contributor role</translation>
    </message>
    <message>
        <source>CopyrightYear</source>
        <translation>Copyright year</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>Creator</translation>
    </message>
    <message>
        <source>CreatorIdentifier</source>
        <translation>Creator ID</translation>
    </message>
    <message>
        <source>CreatorName</source>
        <translation>Creator name</translation>
    </message>
    <message>
        <source>CreatorRole</source>
        <translation>Creator role</translation>
    </message>
    <message>
        <source>ControlledVocabularyTerm</source>
        <translation>Controlled vocabulary term</translation>
    </message>
    <message>
        <source>DataOnScreen</source>
        <translation>Data displayed on screen</translation>
    </message>
    <message>
        <source>DataOnScreenRegion</source>
        <translation>On-screen data region</translation>
    </message>
    <message>
        <source>DataOnScreenRegionD</source>
        <translation>On-screen data region: diameter</translation>
    </message>
    <message>
        <source>DataOnScreenRegionH</source>
        <translation>On-screen data region: height</translation>
    </message>
    <message>
        <source>DataOnScreenRegionText</source>
        <translation>On-screen data region: text</translation>
    </message>
    <message>
        <source>DataOnScreenRegionUnit</source>
        <translation>On-screen data region: unit</translation>
    </message>
    <message>
        <source>DataOnScreenRegionW</source>
        <translation>On-screen data region: width</translation>
    </message>
    <message>
        <source>DataOnScreenRegionX</source>
        <translation>On-screen data region: X</translation>
    </message>
    <message>
        <source>DataOnScreenRegionY</source>
        <translation>On-screen data region: Y</translation>
    </message>
    <message>
        <source>DigitalImageGUID</source>
        <translation>Digital image GUID</translation>
    </message>
    <message>
        <source>DigitalSourceFileType</source>
        <translation>Digital source file type</translation>
    </message>
    <message>
        <source>DigitalSourceType</source>
        <translation>Digital source type</translation>
    </message>
    <message>
        <source>Dopesheet</source>
        <translation>Dope sheet</translation>
    </message>
    <message>
        <source>DopesheetLink</source>
        <translation>Dope sheet link</translation>
    </message>
    <message>
        <source>DopesheetLinkLink</source>
        <translation>Dope sheet link: URL</translation>
    </message>
    <message>
        <source>DopesheetLinkLinkQualifier</source>
        <translation>Dope sheet link: qualifier</translation>
    </message>
    <message>
        <source>EmbdEncRightsExpr</source>
        <translation>Embedded rights expression</translation>
    </message>
    <message>
        <source>EmbeddedEncodedRightsExpr</source>
        <translation>Embedded encoded rights expression</translation>
    </message>
    <message>
        <source>EmbeddedEncodedRightsExprType</source>
        <translation>Embedded rights expression: type</translation>
    </message>
    <message>
        <source>EmbeddedEncodedRightsExprLangID</source>
        <translation>Embedded rights expression: language</translation>
    </message>
    <message>
        <source>Episode</source>
        <translation>Episode</translation>
    </message>
    <message>
        <source>EpisodeIdentifier</source>
        <translation>Episode ID</translation>
    </message>
    <message>
        <source>EpisodeName</source>
        <translation>Episode name</translation>
    </message>
    <message>
        <source>EpisodeNumber</source>
        <translation>Episode number</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>ShownEvent</source>
        <translation>Event shown</translation>
    </message>
    <message>
        <source>ShownEventIdentifier</source>
        <translation>Event shown: ID</translation>
    </message>
    <message>
        <source>ShownEventName</source>
        <translation>Event shown: name</translation>
    </message>
    <message>
        <source>ExternalMetadataLink</source>
        <translation>External metadata link</translation>
    </message>
    <message>
        <source>FeedIdentifier</source>
        <translation>Feed ID</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>GenreCvId</source>
        <translation>Genre: vocabulary ID</translation>
    </message>
    <message>
        <source>GenreCvTermId</source>
        <translation>Genre: term ID</translation>
    </message>
    <message>
        <source>GenreCvTermName</source>
        <translation>Genre: name</translation>
    </message>
    <message>
        <source>GenreCvTermRefinedAbout</source>
        <translation>Genre: refined about</translation>
    </message>
    <message>
        <source>IPTCLastEdited</source>
        <translation>IPTC fields last edited</translation>
    </message>
    <message>
        <source>LinkedEncRightsExpr</source>
        <translation>Linked rights expression</translation>
    </message>
    <message>
        <source>LinkedEncodedRightsExpr</source>
        <translation>Linked encoded rights expression</translation>
    </message>
    <message>
        <source>LinkedEncodedRightsExprType</source>
        <translation>Linked rights expression: type</translation>
    </message>
    <message>
        <source>LinkedEncodedRightsExprLangID</source>
        <translation>Linked rights expression: language</translation>
    </message>
    <message>
        <source>LocationCreated</source>
        <translation>Location created</translation>
    </message>
    <message>
        <source>LocationCity</source>
        <translation>Location: city</translation>
    </message>
    <message>
        <source>LocationCountryCode</source>
        <translation>Location: country code</translation>
    </message>
    <message>
        <source>LocationCountryName</source>
        <translation>Location: country</translation>
    </message>
    <message>
        <source>LocationGPSAltitude</source>
        <translation>Location: GPS altitude</translation>
    </message>
    <message>
        <source>LocationGPSLatitude</source>
        <translation>Location: GPS latitude</translation>
    </message>
    <message>
        <source>LocationGPSLongitude</source>
        <translation>Location: GPS longitude</translation>
    </message>
    <message>
        <source>LocationIdentifier</source>
        <translation>Location: ID</translation>
    </message>
    <message>
        <source>LocationLocationId</source>
        <translation>Location: location ID</translation>
    </message>
    <message>
        <source>LocationLocationName</source>
        <translation>Location: name</translation>
    </message>
    <message>
        <source>LocationProvinceState</source>
        <translation>Location: province/state</translation>
    </message>
    <message>
        <source>LocationSublocation</source>
        <translation>Location: sublocation</translation>
    </message>
    <message>
        <source>LocationWorldRegion</source>
        <translation>Location: world region</translation>
    </message>
    <message>
        <source>LocationShown</source>
        <translation>Location shown</translation>
    </message>
    <message>
        <source>MaxAvailHeight</source>
        <translation>Maximum available height</translation>
    </message>
    <message>
        <source>MaxAvailWidth</source>
        <translation>Maximum available width</translation>
    </message>
    <message>
        <source>ModelAge</source>
        <translation>Model age</translation>
    </message>
    <message>
        <source>OrganisationInImageCode</source>
        <translation>Code of organization shown</translation>
    </message>
    <message>
        <source>OrganisationInImageName</source>
        <translation>Organization shown</translation>
    </message>
    <message>
        <source>PersonHeard</source>
        <translation>Person heard</translation>
    </message>
    <message>
        <source>PersonHeardIdentifier</source>
        <translation>Person heard: ID</translation>
    </message>
    <message>
        <source>PersonHeardName</source>
        <translation>Person heard: name</translation>
    </message>
    <message>
        <source>PersonInImage</source>
        <translation>Person shown</translation>
    </message>
    <message>
        <source>PersonInImageWDetails</source>
        <translation>Person shown (details)</translation>
    </message>
    <message>
        <source>PersonInImageCharacteristic</source>
        <translation>Person shown: characteristic</translation>
    </message>
    <message>
        <source>PersonInImageCvTermCvId</source>
        <translation>Person shown: vocabulary ID</translation>
    </message>
    <message>
        <source>PersonInImageCvTermId</source>
        <translation>Person shown: term ID</translation>
    </message>
    <message>
        <source>PersonInImageCvTermName</source>
        <translation>Person shown: term</translation>
    </message>
    <message>
        <source>PersonInImageCvTermRefinedAbout</source>
        <translation>Person shown: refined about</translation>
    </message>
    <message>
        <source>PersonInImageDescription</source>
        <translation>Person shown: description</translation>
    </message>
    <message>
        <source>PersonInImageId</source>
        <translation>Person shown: ID</translation>
    </message>
    <message>
        <source>PersonInImageName</source>
        <translation>Person shown: name</translation>
    </message>
    <message>
        <source>ProductInImage</source>
        <translation>Product shown</translation>
    </message>
    <message>
        <source>ProductInImageDescription</source>
        <translation>Product shown: description</translation>
    </message>
    <message>
        <source>ProductInImageGTIN</source>
        <translation>Product shown: GTIN</translation>
    </message>
    <message>
        <source>ProductInImageName</source>
        <translation>Product shown: name</translation>
    </message>
    <message>
        <source>PublicationEvent</source>
        <translation>Publication event</translation>
    </message>
    <message>
        <source>PublicationEventDate</source>
        <translation>Publication event: date</translation>
    </message>
    <message>
        <source>PublicationEventIdentifier</source>
        <translation>Publication event: ID</translation>
    </message>
    <message>
        <source>PublicationEventName</source>
        <translation>Publication event: name</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>RatingRatingRegion</source>
        <translation>Rating: region</translation>
    </message>
    <message>
        <source>RatingRegionCity</source>
        <translation>Rating region: city</translation>
    </message>
    <message>
        <source>RatingRegionCountryCode</source>
        <translation>Rating region: country code</translation>
    </message>
    <message>
        <source>RatingRegionCountryName</source>
        <translation>Rating region: country</translation>
    </message>
    <message>
        <source>RatingRegionGPSAltitude</source>
        <translation>Rating region: GPS altitude</translation>
    </message>
    <message>
        <source>RatingRegionGPSLatitude</source>
        <translation>Rating region: GPS latitude</translation>
    </message>
    <message>
        <source>RatingRegionGPSLongitude</source>
        <translation>Rating region: GPS longitude</translation>
    </message>
    <message>
        <source>RatingRegionIdentifier</source>
        <translation>Rating region: ID</translation>
    </message>
    <message>
        <source>RatingRegionLocationId</source>
        <translation>Rating region: location ID</translation>
    </message>
    <message>
        <source>RatingRegionLocationName</source>
        <translation>Rating region: location name</translation>
    </message>
    <message>
        <source>RatingRegionProvinceState</source>
        <translation>Rating region: province/state</translation>
    </message>
    <message>
        <source>RatingRegionSublocation</source>
        <translation>Rating region: sublocation</translation>
    </message>
    <message>
        <source>RatingRegionWorldRegion</source>
        <translation>Rating region: world region</translation>
    </message>
    <message>
        <source>RatingScaleMaxValue</source>
        <translation>Rating scale: maximum</translation>
    </message>
    <message>
        <source>RatingScaleMinValue</source>
        <translation>Rating scale: minimum</translation>
    </message>
    <message>
        <source>RatingSourceLink</source>
        <translation>Rating source link</translation>
    </message>
    <message>
        <source>RatingValue</source>
        <translation>Rating value</translation>
    </message>
    <message>
        <source>RatingValueLogoLink</source>
        <translation>Rating logo link</translation>
    </message>
    <message>
        <source>RegistryID</source>
        <translation>Registry entry</translation>
    </message>
    <message>
        <source>RegistryEntryRole</source>
        <translation>Registry entry: role</translation>
    </message>
    <message>
        <source>RegistryItemID</source>
        <translation>Registry entry: item ID</translation>
    </message>
    <message>
        <source>RegistryOrganisationID</source>
        <translation>Registry entry: organization ID</translation>
    </message>
    <message>
        <source>ReleaseReady</source>
        <translation>Ready for release</translation>
    </message>
    <message>
        <source>Season</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>SeasonIdentifier</source>
        <translation>Season ID</translation>
    </message>
    <message>
        <source>SeasonName</source>
        <translation>Season name</translation>
    </message>
    <message>
        <source>SeasonNumber</source>
        <translation>Season number</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>SeriesIdentifier</source>
        <translation>Series ID</translation>
    </message>
    <message>
        <source>SeriesName</source>
        <translation>Series name</translation>
    </message>
    <message>
        <source>StorylineIdentifier</source>
        <translation>Storyline ID</translation>
    </message>
    <message>
        <source>StreamReady</source>
        <translation>Ready for streaming</translation>
    </message>
    <message>
        <source>StylePeriod</source>
        <translation>Style period</translation>
    </message>
    <message>
        <source>SupplyChainSource</source>
        <translation>Supply chain source</translation>
    </message>
    <message>
        <source>SupplyChainSourceIdentifier</source>
        <translation>Supply chain source: ID</translation>
    </message>
    <message>
        <source>SupplyChainSourceName</source>
        <translation>Supply chain source: name</translation>
    </message>
    <message>
        <source>TemporalCoverage</source>
        <translation>Temporal coverage</translation>
    </message>
    <message>
        <source>TemporalCoverageFrom</source>
        <translation>Temporal coverage: from</translation>
    </message>
    <message>
        <source>TemporalCoverageTo</source>
        <translation>Temporal coverage: to</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>Transcript</translation>
    </message>
    <message>
        <source>TranscriptLink</source>
        <translation>Transcript link</translation>
    </message>
    <message>
        <source>TranscriptLinkLink</source>
        <translation>Transcript link: URL</translation>
    </message>
    <message>
        <source>TranscriptLinkLinkQualifier</source>
        <translation>Transcript link: qualifier</translation>
    </message>
    <message>
        <source>VideoBitrate</source>
        <translation>Video bit rate</translation>
    </message>
    <message>
        <source>VideoBitrateMode</source>
        <translation>Video bit rate mode</translation>
    </message>
    <message>
        <source>VideoDisplayAspectRatio</source>
        <translation>Video display aspect ratio</translation>
    </message>
    <message>
        <source>VideoEncodingProfile</source>
        <translation>Video encoding profile</translation>
    </message>
    <message>
        <source>VideoShotType</source>
        <translation>Video shot type</translation>
    </message>
    <message>
        <source>VideoShotTypeIdentifier</source>
        <translation>Video shot type: ID</translation>
    </message>
    <message>
        <source>VideoShotTypeName</source>
        <translation>Video shot type: name</translation>
    </message>
    <message>
        <source>VideoStreamsCount</source>
        <translation>Video streams</translation>
    </message>
    <message>
        <source>VisualColor</source>
        <translation>Visual color</translation>
    </message>
    <message>
        <source>WorkflowTag</source>
        <translation>Workflow tag</translation>
    </message>
    <message>
        <source>WorkflowTagCvId</source>
        <translation>Workflow tag: vocabulary ID</translation>
    </message>
    <message>
        <source>WorkflowTagCvTermId</source>
        <translation>Workflow tag: term ID</translation>
    </message>
    <message>
        <source>WorkflowTagCvTermName</source>
        <translation>Workflow tag: term</translation>
    </message>
    <message>
        <source>WorkflowTagCvTermRefinedAbout</source>
        <translation>Workflow tag: refined about</translation>
    </message>
    <message>
        <source>GPSVersion</source>
        <translation>GPS version</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>LatitudeRef</source>
        <translation>North or south latitude</translation>
    </message>
    <message>
        <source>LongitudeRef</source>
        <translation>East or west longitude</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>AltitudeRef</source>
        <translation>Altitude reference</translation>
    </message>
    <message>
        <source>Satellites</source>
        <translation>Satellites</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>GPS status</translation>
    </message>
    <message>
        <source>MeasureMode</source>
        <translation>Measurement mode</translation>
    </message>
    <message>
        <source>DOP</source>
        <translation>Dilution of precision</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>SpeedRef</source>
        <translation>Speed unit</translation>
    </message>
    <message>
        <source>ImgDirection</source>
        <translation>Image direction</translation>
    </message>
    <message>
        <source>ImgDirectionRef</source>
        <translation>Image direction reference</translation>
    </message>
    <message>
        <source>DestBearing</source>
        <translation>Destination bearing</translation>
    </message>
    <message>
        <source>DestBearingRef</source>
        <translation>Destination bearing reference</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Direction of movement</translation>
    </message>
    <message>
        <source>TrackRef</source>
        <translation>Direction of movement reference</translation>
    </message>
    <message>
        <source>MapDatum</source>
        <translation>Map datum</translation>
    </message>
    <message>
        <source>DestLatitude</source>
        <translation>Destination latitude</translation>
    </message>
    <message>
        <source>DestLongitude</source>
        <translation>Destination longitude</translation>
    </message>
    <message>
        <source>DestLatitudeRef</source>
        <translation>Destination north or south latitude</translation>
    </message>
    <message>
        <source>DestLongitudeRef</source>
        <translation>Destination east or west longitude</translation>
    </message>
    <message>
        <source>HPositioningError</source>
        <translation>Horizontal positioning error</translation>
    </message>
    <message>
        <source>DestDistance</source>
        <translation>Destination distance</translation>
    </message>
    <message>
        <source>DestDistanceRef</source>
        <translation>Destination distance unit</translation>
    </message>
    <message>
        <source>ProcessingMethod</source>
        <translation>Positioning method</translation>
    </message>
    <message>
        <source>AreaInformation</source>
        <translation>Area information</translation>
    </message>
    <message>
        <source>Differential</source>
        <translation>Differential correction</translation>
    </message>
    <message>
        <source>DateStamp</source>
        <translation>GPS date</translation>
    </message>
    <message>
        <source>TimeStamp</source>
        <translation>GPS time (UTC)</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>creator</source>
        <translation>Creator</translation>
    </message>
    <message>
        <source>subject</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>publisher</source>
        <translation>Publisher</translation>
    </message>
    <message>
        <source>contributor</source>
        <translation>Contributor</translation>
    </message>
    <message>
        <source>creationDate</source>
        <translation>Creation date</translation>
    </message>
    <message>
        <source>lastModifiedDate</source>
        <translation>Last modified</translation>
    </message>
    <message>
        <source>type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>identifier</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source>source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>relation</source>
        <translation>Relation</translation>
    </message>
    <message>
        <source>location</source>
        <translation>Location</translation>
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
        <translation>Author</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>artwork</source>
        <translation>Artwork</translation>
    </message>
    <message>
        <source>make</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>FPSTitle</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>ExifNoData</source>
        <translation>No capture data</translation>
    </message>
    <message>
        <source>DistanceFromPlace</source>
        <translation>≈ %1 km from %2</translation>
    </message>
    <message>
        <source>AtSeaFromPlace</source>
        <translation>At sea, %1 km from %2</translation>
    </message>
    <message>
        <source>ReadableYes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>ReadableNo</source>
        <translation>No</translation>
    </message>
    <message>
        <source>ReadableUnknownCode</source>
        <translation>unknown code</translation>
    </message>
    <message>
        <source>ReadableInfinity</source>
        <translation>infinity</translation>
    </message>
    <message>
        <source>ReadableTrueNorth</source>
        <translation>%1 (true north)</translation>
    </message>
    <message>
        <source>ReadableMagneticNorth</source>
        <translation>%1 (magnetic north)</translation>
    </message>
    <message>
        <source>ReadableBelowSeaLevel</source>
        <translation>below sea level</translation>
    </message>
    <message>
        <source>ReadableUrgencyHigh</source>
        <translation>high urgency</translation>
    </message>
    <message>
        <source>ReadableUrgencyNormal</source>
        <translation>normal urgency</translation>
    </message>
    <message>
        <source>ReadableUrgencyLow</source>
        <translation>low urgency</translation>
    </message>
    <message>
        <source>ReadableLandscape</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>ReadablePortrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>ReadableSquare</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>ReadableMorning</source>
        <translation>Morning</translation>
    </message>
    <message>
        <source>ReadableEvening</source>
        <translation>Evening</translation>
    </message>
    <message>
        <source>ReadableMorningAndEvening</source>
        <translation>Morning and evening</translation>
    </message>
    <message>
        <source>OpenInMaps</source>
        <translation>Open in the map application</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>VideoSize</source>
        <translation>Frame size</translation>
    </message>
    <message>
        <source>TimeLength</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Loading…</translation>
    </message>
    <message>
        <source>ShareTitle</source>
        <translation>Shared with %1 — %2</translation>
    </message>
    <message>
        <source>Lumivant</source>
        <translation>Lumivant</translation>
    </message>
    <message>
        <source>SafeShare</source>
        <translation>Share with or without metadata</translation>
    </message>
    <message>
        <source>ShareImageExif</source>
        <translation>Share with metadata</translation>
    </message>
    <message>
        <source>ShareImageNoExif</source>
        <translation>Share without metadata</translation>
    </message>
    <message>
        <source>CopyEXIF</source>
        <translation>Copy metadata as text</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>SuccessCopy</source>
        <translation>Metadata copied</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>OpenApp</source>
        <translation>Open in Lumivant</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>DropHint</source>
        <translation>Drop photos, videos or audio files here</translation>
    </message>
    <message>
        <source>OpenFiles</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>SaveCopy</source>
        <translation>Save a copy…</translation>
    </message>
    <message>
        <source>OpenWith</source>
        <translation>Open with…</translation>
    </message>
    <message>
        <source>ShowInFolder</source>
        <translation>Show in folder</translation>
    </message>
    <message>
        <source>SendByEmail</source>
        <translation>Send by e-mail…</translation>
    </message>
    <message>
        <source>CopyFile</source>
        <translation>Copy file</translation>
    </message>
    <message>
        <source>DragHint</source>
        <translation>Drag the file into another application</translation>
    </message>
    <message>
        <source>WithMetadataNote</source>
        <translation>with all its metadata</translation>
    </message>
    <message>
        <source>WithoutMetadataNote</source>
        <translation>without location, camera and dates</translation>
    </message>
    <message>
        <source>DefaultApplication</source>
        <translation>Default application</translation>
    </message>
    <message>
        <source>CopiedFile</source>
        <translation>File copied</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>NoApplication</source>
        <translation>No application opens this file.</translation>
    </message>
    <message>
        <source>CannotStart</source>
        <translation>%1 could not be started.</translation>
    </message>
    <message>
        <source>StrippingProgress</source>
        <translation>Removing the metadata…</translation>
    </message>
    <message>
        <source>ShareFailed</source>
        <translation>The copy without metadata could not be made: %1</translation>
    </message>
    <message>
        <source>FileMissing</source>
        <translation>The file is no longer there.</translation>
    </message>
    <message>
        <source>CannotRead</source>
        <translation>Cannot read: %1</translation>
    </message>
    <message>
        <source>DoneTip</source>
        <translation>Close the window (Ctrl+W)</translation>
    </message>
    <message>
        <source>ShareTip</source>
        <translation>Share the file or its metadata</translation>
    </message>
    <message>
        <source>OpenAppTip</source>
        <translation>Show my photos and videos</translation>
    </message>
    <message>
        <source>NoLibraryMatch</source>
        <translation>None of these files is in your picture or video folders</translation>
    </message>
    <message>
        <source>PagePosition</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>SupportedFiles</source>
        <translation>Photos, videos and audio files</translation>
    </message>
    <message>
        <source>AllFiles</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>PlayTip</source>
        <translation>Play in the player</translation>
    </message>
    <message>
        <source>PictureDataMissing</source>
        <translation>Picture data missing (file cut short)</translation>
    </message>
    <message>
        <source>PrivacyFindings</source>
        <translation>What the file gives away</translation>
    </message>
    <message>
        <source>NoMapApplication</source>
        <translation>No application to show maps or web pages is installed</translation>
    </message>
    <message>
        <source>OpenFolder</source>
        <translation>Open folder…</translation>
    </message>
    <message>
        <source>InvalidPosition</source>
        <translation>%1 (invalid position)</translation>
    </message>
    <message>
        <source>CodecTitle</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>SampleRateTitle</source>
        <translation>Sample rate</translation>
    </message>
    <message>
        <source>ChannelsTitle</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>BitRateTitle</source>
        <translation>Bit rate</translation>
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
        <translation>%1 channels</translation>
    </message>
    <message>
        <source>NoSoundOutput</source>
        <translation>No sound output</translation>
    </message>
    <message>
        <source>NoFolderApplication</source>
        <translation>No application to show folders is installed</translation>
    </message>
    <message>
        <source>NoEmailApplication</source>
        <translation>No e-mail application is installed</translation>
    </message>
    <message>
        <source>OpensInApplication</source>
        <translation>Opens in %1</translation>
    </message>
    <message>
        <source>OpensWebSite</source>
        <translation>Opens %1 in the web browser</translation>
    </message>
    <message>
        <source>CopyValue</source>
        <translation>Copy value</translation>
    </message>
    <message>
        <source>CopyRow</source>
        <translation>Copy row</translation>
    </message>
    <message>
        <source>FullViewTip</source>
        <translation>Show the whole picture (Enter)</translation>
    </message>
    <message>
        <source>FullView</source>
        <translation>Whole picture</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorite</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Revert</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>SectionExpanded</source>
        <translation>expanded</translation>
    </message>
    <message>
        <source>SectionCollapsed</source>
        <translation>collapsed</translation>
    </message>
    <message>
        <source>CollapseSection</source>
        <translation>Hide the %1 rows</translation>
    </message>
    <message>
        <source>ExpandSection</source>
        <translation>Show the %1 rows</translation>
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
        <translation>Close the player (Esc)</translation>
    </message>
    <message>
        <source>CoverArt</source>
        <translation>Cover picture</translation>
    </message>
    <message>
        <source>PrivacyPlace</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>PrivacyDevice</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>PrivacyPerson</source>
        <translation>Person</translation>
    </message>
    <message>
        <source>PrivacyTime</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>PrivacyEditing</source>
        <translation>Software and editing</translation>
    </message>
    <message>
        <source>PrivacyHiddenPictures</source>
        <translation>Hidden pictures</translation>
    </message>
    <message>
        <source>PrivacyOther</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>PrivacyPosition</source>
        <translation>place</translation>
    </message>
    <message>
        <source>PrivacyLocationName</source>
        <translation>location name</translation>
    </message>
    <message>
        <source>PrivacyLocationTrack</source>
        <translation>timed GPS or sensor track</translation>
    </message>
    <message>
        <source>PrivacyCamera</source>
        <translation>camera</translation>
    </message>
    <message>
        <source>PrivacyLens</source>
        <translation>lens</translation>
    </message>
    <message>
        <source>PrivacyCameraSerialNumber</source>
        <translation>camera serial number</translation>
    </message>
    <message>
        <source>PrivacyLensSerialNumber</source>
        <translation>lens serial number</translation>
    </message>
    <message>
        <source>PrivacyInternalSerialNumber</source>
        <translation>internal serial number</translation>
    </message>
    <message>
        <source>PrivacyAccessorySerialNumber</source>
        <translation>serial number of an accessory</translation>
    </message>
    <message>
        <source>PrivacyComputer</source>
        <translation>computer name</translation>
    </message>
    <message>
        <source>PrivacyProfileDevice</source>
        <translation>display in colour profile</translation>
    </message>
    <message>
        <source>PrivacyProfileText</source>
        <translation>colour-profile text</translation>
    </message>
    <message>
        <source>PrivacyAuthor</source>
        <translation>author</translation>
    </message>
    <message>
        <source>PrivacyCopyright</source>
        <translation>copyright holder</translation>
    </message>
    <message>
        <source>PrivacyContact</source>
        <translation>creator's contact details</translation>
    </message>
    <message>
        <source>PrivacyOwner</source>
        <translation>owner name</translation>
    </message>
    <message>
        <source>PrivacyPeople</source>
        <translation>people named</translation>
    </message>
    <message>
        <source>PrivacyDateTaken</source>
        <translation>date taken</translation>
    </message>
    <message>
        <source>PrivacySoftware</source>
        <translation>software</translation>
    </message>
    <message>
        <source>PrivacyHistory</source>
        <translation>edit history</translation>
    </message>
    <message>
        <source>PrivacyDocumentId</source>
        <translation>document ID</translation>
    </message>
    <message>
        <source>PrivacySourceFile</source>
        <translation>source file name</translation>
    </message>
    <message>
        <source>PrivacyHiddenPicture</source>
        <translation>1 hidden picture</translation>
    </message>
    <message>
        <source>PrivacyHiddenPictureCount</source>
        <translation>%1 hidden pictures</translation>
    </message>
    <message>
        <source>PrivacyComment</source>
        <translation>comment</translation>
    </message>
    <message>
        <source>PrivacyKeywords</source>
        <translation>keywords</translation>
    </message>
    <message>
        <source>PrivacyMakerNotes</source>
        <translation>maker notes</translation>
    </message>
    <message>
        <source>PrivacyCoverPicture</source>
        <translation>cover picture</translation>
    </message>
    <message>
        <source>PrivacyStreamUserData</source>
        <translation>user data in the video stream</translation>
    </message>
    <message>
        <source>PrivacyInSidecar</source>
        <translation>%1, in the sidecar %2</translation>
    </message>
    <message>
        <source>PrivacyNothing</source>
        <translation>Nothing found that gives you away</translation>
    </message>
    <message>
        <source>PrivacyGivesAway</source>
        <translation>Gives away: %1</translation>
    </message>
    <message>
        <source>PrivacyChecking</source>
        <translation>Checking what the file gives away…</translation>
    </message>
    <message>
        <source>PrivacyFileGivesAway</source>
        <translation>This file gives away:</translation>
    </message>
    <message>
        <source>PrivacyRemoved</source>
        <translation>Removed: %1. The copy carries none of these.</translation>
    </message>
    <message>
        <source>PrivacyCopyClean</source>
        <translation>The copy carries nothing that gives you away.</translation>
    </message>
    <message>
        <source>PartialCannotRemove</source>
        <translation>%1: not removable on its own from this file. A copy without any metadata can still be made.</translation>
    </message>
    <message>
        <source>PrivacyStillInCopy</source>
        <translation>Still in the copy: %1</translation>
    </message>
    <message>
        <source>PrivacyUnchecked</source>
        <translation>What the file gives away could not be read: %1</translation>
    </message>
    <message>
        <source>PrivacyCopyUnchecked</source>
        <translation>The copy could not be read back to check it: %1</translation>
    </message>
    <message>
        <source>WhiteBalanceAuto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>WhiteBalanceManual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>ExposureModeAuto</source>
        <translation>Auto exposure</translation>
    </message>
    <message>
        <source>ExposureModeManual</source>
        <translation>Manual exposure</translation>
    </message>
    <message>
        <source>ExposureModeAutoBracket</source>
        <translation>Auto bracket</translation>
    </message>
    <message>
        <source>AddressTitle</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>ReadErrorNotLocalFile</source>
        <translation>not a local file</translation>
    </message>
    <message>
        <source>ReadErrorNoSuchFile</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>ReadErrorNotRegularFile</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>ReadErrorPermissionDenied</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>ReadErrorCannotOpen</source>
        <translation>cannot open the file</translation>
    </message>
    <message>
        <source>ReadErrorEmptyFile</source>
        <translation>empty file</translation>
    </message>
    <message>
        <source>ReadErrorUnknownFormat</source>
        <translation>unknown image format</translation>
    </message>
    <message>
        <source>ReadErrorNotMediaFile</source>
        <translation>not a media file</translation>
    </message>
    <message>
        <source>ReadErrorCorruptStructure</source>
        <translation>corrupt file structure</translation>
    </message>
    <message>
        <source>ReadErrorTruncatedData</source>
        <translation>truncated image data</translation>
    </message>
    <message>
        <source>ReadErrorInvalidImageSize</source>
        <translation>invalid image size</translation>
    </message>
    <message>
        <source>ReadErrorNoImageFrame</source>
        <translation>no image frame</translation>
    </message>
    <message>
        <source>ReadErrorUnreadableMetadata</source>
        <translation>unreadable metadata</translation>
    </message>
    <message>
        <source>ReadErrorTooLarge</source>
        <translation>image too large to decode</translation>
    </message>
    <message>
        <source>ReadErrorCannotDecode</source>
        <translation>cannot decode image</translation>
    </message>
    <message>
        <source>ReadErrorNoVideoTrack</source>
        <translation>no video track</translation>
    </message>
    <message>
        <source>ReadErrorNoVideoFrame</source>
        <translation>no video frame</translation>
    </message>
    <message>
        <source>ReadErrorTimedOut</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>ReadErrorOutOfMemory</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>ReadErrorNeedsApplication</source>
        <translation>video and audio files need the full application</translation>
    </message>
    <message>
        <source>ReadErrorNoFullSizePicture</source>
        <translation>no full-size picture can be decoded</translation>
    </message>
    <message>
        <source>StripPhotoshopNotSupported</source>
        <translation>copies of Photoshop (PSD) files without metadata are not supported</translation>
    </message>
    <message>
        <source>StripFormatNotSupported</source>
        <translation>copies of %1 files without metadata are not supported</translation>
    </message>
    <message>
        <source>ExportErrorNoStream</source>
        <translation>no picture or sound that can be copied</translation>
    </message>
    <message>
        <source>ExportErrorNoSample</source>
        <translation>no picture or sound can be read from the file</translation>
    </message>
    <message>
        <source>ExportErrorDamaged</source>
        <translation>the pictures and sound cannot be read to the end (the file is damaged)</translation>
    </message>
    <message>
        <source>ExportErrorCannotWrite</source>
        <translation>the pictures and sound cannot be written into the copy</translation>
    </message>
    <message>
        <source>StripErrorDamagedFrame</source>
        <translation>a frame of the movie is damaged, so its metadata cannot be removed</translation>
    </message>
    <message>
        <source>BatchProgress</source>
        <translation>%1 of %2 files · %3 files/s · %4 left</translation>
    </message>
    <message>
        <source>BatchProgressCounting</source>
        <translation>%1 files · %2 files/s</translation>
    </message>
    <message>
        <source>BatchSkippedOne</source>
        <translation>%1 file of unknown type skipped</translation>
    </message>
    <message>
        <source>BatchSkippedMany</source>
        <translation>%1 files of unknown type skipped</translation>
    </message>
    <message>
        <source>BatchLinkLoop</source>
        <translation>%1 leads back into a folder being listed; not followed</translation>
    </message>
    <message>
        <source>ConsoleMapTooLarge</source>
        <translation>--size %1 at --scale %2 is too large: a map picture has at most %3 pixels</translation>
    </message>
    <message>
        <source>BatchLinkAgain</source>
        <translation>%1 leads to a folder listed already; not followed</translation>
    </message>
    <message>
        <source>ConsoleHoldsFormat</source>
        <translation>note: %1 holds a %2 file</translation>
    </message>
    <message>
        <source>ConsoleSuffixMismatch</source>
        <translation>%1 would hold a %2 file; name it %3, or --force keeps the name</translation>
    </message>
    <message>
        <source>ConsoleReason</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>ConsoleOptionGoesWithEither</source>
        <translation>%1 goes with %2 or %3</translation>
    </message>
    <message>
        <source>ConsoleBatchOption</source>
        <translation>%1 goes with --print, --json, --jsonl or --csv</translation>
    </message>
    <message>
        <source>ConsoleWritingOption</source>
        <translation>%1 goes with --strip, --thumbnail, --map or --screenshot</translation>
    </message>
    <message>
        <source>ConsoleCannotRead</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>ConsoleCannotWrite</source>
        <translation>cannot write %1</translation>
    </message>
    <message>
        <source>ConsoleCannotStrip</source>
        <translation>cannot strip %1: %2</translation>
    </message>
    <message>
        <source>ConsoleCannotStart</source>
        <translation>cannot start %1: %2</translation>
    </message>
    <message>
        <source>ConsoleCannotMakeFolder</source>
        <translation>cannot make the folder %1</translation>
    </message>
    <message>
        <source>ConsoleNoTextToCopy</source>
        <translation>%1 has no metadata to copy as text</translation>
    </message>
    <message>
        <source>ConsoleNoLocation</source>
        <translation>%1 has no location</translation>
    </message>
    <message>
        <source>ConsoleNoMap</source>
        <translation>no map for %1: %2</translation>
    </message>
    <message>
        <source>ConsoleWrittenJustNow</source>
        <translation>%1 was written from another file just now</translation>
    </message>
    <message>
        <source>ConsoleForceReplaces</source>
        <translation>%1 (--force replaces it)</translation>
    </message>
    <message>
        <source>ConsoleReaderStopped</source>
        <translation>the video reader stopped (signal %1)</translation>
    </message>
    <message>
        <source>ConsoleReaderStoppedLost</source>
        <translation>the video reader stopped (signal %1); the files it was reading are not read</translation>
    </message>
    <message>
        <source>ConsoleNoFilesGiven</source>
        <translation>no files given</translation>
    </message>
    <message>
        <source>ConsoleUnknownOption</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>ConsoleUnknownModeOption</source>
        <translation>unknown option %1 for %2</translation>
    </message>
    <message>
        <source>ConsoleOptionGoesWith</source>
        <translation>%1 goes with %2</translation>
    </message>
    <message>
        <source>ConsoleNeedsValue</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>ConsoleNeedsFile</source>
        <translation>%1 needs a file</translation>
    </message>
    <message>
        <source>ConsoleNeedsFileOrFolder</source>
        <translation>%1 needs a file or folder</translation>
    </message>
    <message>
        <source>ConsoleTakesOneFile</source>
        <translation>%1 takes one file</translation>
    </message>
    <message>
        <source>ConsoleNeedsApplication</source>
        <translation>%1 needs the full application</translation>
    </message>
    <message>
        <source>ConsoleJobsRange</source>
        <translation>--jobs needs a number from 1 to 256, not %1</translation>
    </message>
    <message>
        <source>ConsoleFieldsEmpty</source>
        <translation>--fields needs field names</translation>
    </message>
    <message>
        <source>ConsoleFieldsMode</source>
        <translation>--fields goes with --json, --jsonl or --csv</translation>
    </message>
    <message>
        <source>ConsoleUnknownColumn</source>
        <translation>unknown field %1 (fields: %2)</translation>
    </message>
    <message>
        <source>ConsoleUnknownField</source>
        <translation>unknown field %1 (fields: %2, and the keys of --json's objects)</translation>
    </message>
    <message>
        <source>ConsoleThumbnailSize</source>
        <translation>--thumbnail needs a positive size, not %1</translation>
    </message>
    <message>
        <source>ConsoleThumbnailArguments</source>
        <translation>--thumbnail takes N FILE OUT.png</translation>
    </message>
    <message>
        <source>ConsoleMapArguments</source>
        <translation>--map takes OUT.png FILE [--size WxH] [--scale N] [--dark]</translation>
    </message>
    <message>
        <source>ConsoleMapSize</source>
        <translation>--size takes WxH, not %1</translation>
    </message>
    <message>
        <source>ConsoleMapScale</source>
        <translation>--scale takes 0.5 to 4, not %1</translation>
    </message>
    <message>
        <source>ConsoleStripArguments</source>
        <translation>--strip takes FILE OUT, or --output-dir DIR FILE...</translation>
    </message>
    <message>
        <source>ConsoleStripFolderNeeded</source>
        <translation>--output-dir needs a folder</translation>
    </message>
    <message>
        <source>ConsoleStripFilesNeeded</source>
        <translation>--strip --output-dir needs files</translation>
    </message>
    <message>
        <source>ConsoleServiceMode</source>
        <translation>--video-service needs a batch mode</translation>
    </message>
    <message>
        <source>ConsoleServiceFiles</source>
        <translation>--video-service takes no files</translation>
    </message>
    <message>
        <source>ConsoleNoDisplay</source>
        <translation>no display; use --print FILE... or --screenshot OUT.png FILE... (see lumivant --help)</translation>
    </message>
    <message>
        <source>ExposureProgramNotDefined</source>
        <translation>Not defined</translation>
    </message>
    <message>
        <source>ExposureProgramManual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>ExposureProgramNormal</source>
        <translation>Normal program</translation>
    </message>
    <message>
        <source>ExposureProgramAperturePriority</source>
        <translation>Aperture priority</translation>
    </message>
    <message>
        <source>ExposureProgramShutterPriority</source>
        <translation>Shutter priority</translation>
    </message>
    <message>
        <source>ExposureProgramCreative</source>
        <translation>Creative program (depth of field)</translation>
    </message>
    <message>
        <source>ExposureProgramAction</source>
        <translation>Action program (fast shutter speed)</translation>
    </message>
    <message>
        <source>ExposureProgramPortrait</source>
        <translation>Portrait mode</translation>
    </message>
    <message>
        <source>ExposureProgramLandscape</source>
        <translation>Landscape mode</translation>
    </message>
    <message>
        <source>ConsoleCopyCheck</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>PartialCannotEdit</source>
        <translation>only a JPEG, PNG, WebP or TIFF file can keep part of its metadata; a copy without any metadata can be made of this one</translation>
    </message>
    <message>
        <source>PartialCannotEditWhy</source>
        <translation>the metadata cannot be rewritten: %1</translation>
    </message>
    <message>
        <source>PartialUnknownName</source>
        <translation>--only: unknown name %1 (known: %2)</translation>
    </message>
    <message>
        <source>PartialNoNames</source>
        <translation>--only needs names such as place,person,serial</translation>
    </message>
    <message>
        <source>PartialNothingRemoved</source>
        <translation>Nothing of that kind was found. Kept: %1.</translation>
    </message>
    <message>
        <source>PartialRemovedKept</source>
        <translation>Removed: %1. Kept: %2.</translation>
    </message>
    <message>
        <source>ShareWithoutLocation</source>
        <translation>Share without location</translation>
    </message>
    <message>
        <source>WithoutLocationNote</source>
        <translation>Copy without its location</translation>
    </message>
</context>
</TS>
