/*
 * Works out the short explanation that follows a metadata row, or an empty text when there is
 * nothing to add. `text` is a chain of tests on group and key: each recognised field goes to a
 * small formatter for versions, exposure, lenses, GPS, IPTC or the colour filter array. The order
 * matters, since forms worked out here come before the reader's `printed` text, and the remarks
 * about unknown codes come last. Empty means "no text" throughout, so a formatter that meets an
 * unexpected type or range returns empty instead of guessing.
 */
#include "format/ReadableValue.h"

#include "format/Localizer.h"
#include "format/TextNumber.h"
#include "format/ValueManager.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// The groups whose fields are all coded or in the maker's units: the reader's form of every
// one of them is kept.
bool isMakerGroup(const QString& group) {
    return group == QLatin1String("{MakerCanon}") || group == QLatin1String("{MakerNikon}") ||
           group == QLatin1String("{CIFF}") || group == QLatin1String("{ExifAux}");
}

// Enumerated fields of the standard groups.
bool isEnumerated(const QString& group, const QString& key) {
    // Keys are compared exactly, case included, and only within their own group: `Status` counts
    // under `{GPS}` but not under `{Exif}`. The lists serve both `wantsPrinted` and the check at
    // the end of `text` that calls a bare number an unknown code, so a key added here can change
    // both.
    static const QStringList exif = {
        QStringLiteral("ColorSpace"),
        QStringLiteral("ComponentsConfiguration"),
        QStringLiteral("CompositeImage"),
        QStringLiteral("Contrast"),
        QStringLiteral("CFAPattern"),
        QStringLiteral("CustomRendered"),
        QStringLiteral("ExposureMode"),
        QStringLiteral("ExposureProgram"),
        QStringLiteral("FileSource"),
        QStringLiteral("Flash"),
        QStringLiteral("FocalPlaneResolutionUnit"),
        QStringLiteral("GainControl"),
        QStringLiteral("LightSource"),
        QStringLiteral("MeteringMode"),
        QStringLiteral("Saturation"),
        QStringLiteral("SceneCaptureType"),
        QStringLiteral("SceneType"),
        QStringLiteral("SensingMethod"),
        QStringLiteral("SensitivityType"),
        QStringLiteral("Sharpness"),
        QStringLiteral("SubjectDistanceRange"),
        QStringLiteral("WhiteBalance"),
    };
    static const QStringList tiff = {
        QStringLiteral("Compression"),
        QStringLiteral("Orientation"),
        QStringLiteral("PhotometricInterpretation"),
        QStringLiteral("PlanarConfiguration"),
        QStringLiteral("ResolutionUnit"),
        QStringLiteral("YCbCrPositioning"),
    };
    static const QStringList gps = {
        QStringLiteral("AltitudeRef"),
        QStringLiteral("Differential"),
        QStringLiteral("MeasureMode"),
        QStringLiteral("Status"),
    };
    if (group == QLatin1String("{Exif}"))
        return exif.contains(key);
    if (group == QLatin1String("{TIFF}"))
        return tiff.contains(key);
    if (group == QLatin1String("{GPS}"))
        return gps.contains(key);
    return false;
}

QString tr(const char* key) {
    return Localizer::text(QLatin1String(key));
}

// Stricter than `TextNumber::isNumber`: infinities and NaN are refused as well, so callers can
// compare and round without meeting them. A text such as "5" is not a number here.
bool isNumber(const QVariant& value) {
    return TextNumber::isNumber(value) && std::isfinite(value.toDouble());
}

// "+1/3 EV", "-2/3 EV", "+1 1/2 EV", "-0.65 EV": exposure steps as cameras count them.
QString evText(double v) {
    if (std::abs(v) < 0.005)
        return QStringLiteral("0 EV");
    const QString sign = v < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const double a = std::abs(v);
    // The small allowance lifts a value just short of a whole step: 0.998 gives a whole of 1 and a
    // fraction of -0.002. `fraction` can therefore be slightly negative, and the test below 0.005
    // turns that case into "+1 EV".
    const double whole = std::floor(a + 0.005);
    const double fraction = a - whole;
    QString part;
    // Thirds often come rounded, so a fraction within 0.02 of one of these takes its name: 1.33
    // leaves 0.33, which is 0.0033 from 1/3, and gives "+1 1/3 EV". 0.7 is 0.033 from 2/3, too
    // far, and stays "+0.7 EV". The three windows do not overlap, so their order does not matter.
    for (const auto& [numerator, denominator] : {std::pair{1, 3}, {2, 3}, {1, 2}}) {
        if (std::abs(fraction - double(numerator) / denominator) < 0.02) {
            part = QStringLiteral("%1/%2").arg(numerator).arg(denominator);
            break;
        }
    }
    if (fraction < 0.005)
        return sign + ReadableValue::rounded(whole, 0) + QStringLiteral(" EV");
    if (part.isEmpty())
        return sign + ReadableValue::rounded(a, 2) + QStringLiteral(" EV");
    return sign + (whole > 0 ? ReadableValue::rounded(whole, 0) + QLatin1Char(' ') : QString()) +
           part + QStringLiteral(" EV");
}

QString fNumberText(double f) {
    return TextNumber::format("f/%.1f", f);
}

// "1/1002 s", "2.5 s".
QString secondsText(double t) {
    // From one second up the time keeps one decimal; below that it becomes the nearest whole
    // reciprocal, so 0.004 gives "1/250 s". The division needs t above 0, which holds because
    // `apexText` passes a power of two.
    if (t >= 1)
        return ReadableValue::rounded(t, 1) + QStringLiteral(" s");
    return QStringLiteral("1/%1 s").arg(std::lround(1 / t));
}

// APEX values (Exif 2.3, annex C): Av = 2 log2 N, Tv = -log2 t, Bv and exposure bias in EV.
QString apexText(const QString& key, double v) {
    if (std::abs(v) > 64)
        return {}; // beyond any camera: a damaged or placeholder value
    // 4.65625 is halved to 2.328125, and 2 to that power is about 5.02, shown as "f/5.0".
    if (key == QLatin1String("ApertureValue") || key == QLatin1String("MaxApertureValue"))
        return fNumberText(std::pow(2.0, v / 2));
    // The minus sign turns a high value into a short time: 9.96875 gives about 1/1002.06 of a
    // second, shown as "1/1002 s".
    if (key == QLatin1String("ShutterSpeedValue"))
        return secondsText(std::pow(2.0, -v));
    if (key == QLatin1String("BrightnessValue"))
        return (v > 0 ? QStringLiteral("+") : QString()) + ReadableValue::rounded(v, 2) +
               QStringLiteral(" EV");
    // An exposure bias shows its unit already: whole steps read well as they are.
    if (key == QLatin1String("ExposureBiasValue") && v == std::floor(v))
        return {};
    // Only an exposure bias with a fraction or a flash compensation gets this far; the latter has
    // its whole steps written out too, such as "+1 EV".
    return evText(v);
}

// Versions: Exif and FlashPix "2.32" from 2, 3, 2; JFIF "1.01" from 1, 0, 1; GPS "2.2.0.0".
QString versionText(const QString& key, const QVariant& value) {
    QList<int> digits;
    if (value.typeId() == QMetaType::QString) {
        static const QRegularExpression stored(QStringLiteral("^\\d{4}$"));
        const QString text = value.toString();
        if (!stored.match(text).hasMatch())
            return {};
        // "0232" splits into 02, 3 and 2 and so gives 2, 3, 2. A last digit of 0 is dropped:
        // "0220" gives 2, 2 and reads "2.2".
        digits = {text.left(2).toInt(), text.at(2).digitValue()};
        if (text.at(3) != QLatin1Char('0'))
            digits << text.at(3).digitValue();
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& element : value.toList()) {
            if (!isNumber(element) || element.toDouble() < 0 || element.toDouble() > 255)
                return {};
            digits << element.toInt();
        }
    }
    // Also catches a value that is neither text nor list, for which `digits` is still empty.
    if (digits.size() < 2)
        return {};
    QStringList parts;
    for (int digit : std::as_const(digits))
        parts << QString::number(digit);
    if (key == QLatin1String("GPSVersion"))
        return parts.join(QLatin1Char('.'));
    // Parts run together stay readable only while each has a single digit: 1, 10, 2 would become
    // "1.102", so it keeps its dots as "1.10.2". The first part is not tested, because a dot
    // follows it in both forms.
    for (qsizetype i = 1; i < digits.size(); ++i)
        if (digits.at(i) > 9)
            return parts.join(QLatin1Char('.'));
    return parts.first() + QLatin1Char('.') + QStringList(parts.mid(1)).join(QString());
}

// A lens's focal range and apertures (short end, long end, their f-numbers; 0: unknown):
// "18–55 mm f/3.5–5.6", "50 mm f/1.8", "16–35 mm".
QString lensText(const QVariant& value) {
    const QVariantList list = value.toList();
    if (list.size() < 2 || !isNumber(list.at(0)) || !isNumber(list.at(1)))
        return {};
    const double shortEnd = list.at(0).toDouble(), longEnd = list.at(1).toDouble();
    if (!(shortEnd > 0) || longEnd < shortEnd)
        return {};
    // Serves focal lengths and f-numbers alike. Equal ends collapse to one number, and so does an
    // unknown second end: 1.8 with 0 gives "1.8", where a plain join would end in "–0".
    const auto range = [](double a, double b, int decimals) {
        return a == b || !(b > 0) ? ReadableValue::rounded(a, decimals)
                                  : ReadableValue::rounded(a, decimals) + QChar(0x2013) +
                                        ReadableValue::rounded(b, decimals);
    };
    QString text = range(shortEnd, longEnd, 1) + QStringLiteral(" mm");
    // F-numbers are optional: a list of two, or a first f-number of 0, leaves the focal range
    // alone. 70, 200, 2.8, 2.8 gives "70–200 mm f/2.8".
    const double wide = list.size() > 2 ? list.at(2).toDouble() : 0;
    const double tele = list.size() > 3 ? list.at(3).toDouble() : 0;
    if (wide > 0)
        text += QStringLiteral(" f/") + range(wide, tele, 1);
    return text;
}

// "N km/h" and the like for a GPS value in the unit its reference letter names.
QString gpsUnitText(const QVariantMap& group, const QString& refKey, double v,
                    const char* kilometres, const char* miles, const char* knots) {
    // The letter is a sibling field in the same group. If it is missing or is none of K, M and N,
    // no text is returned, since an assumed unit could mislead. N means knots for a speed but
    // nautical miles for a distance, which is why the caller supplies the unit names.
    const QString ref = group.value(refKey).toString();
    const char* unit = ref == QLatin1String("K")   ? kilometres
                       : ref == QLatin1String("M") ? miles
                       : ref == QLatin1String("N") ? knots
                                                   : nullptr;
    if (!unit)
        return {};
    return ReadableValue::rounded(v, 1) + QLatin1Char(' ') + QLatin1String(unit);
}

// The reference letter chooses the true-north or magnetic-north text, each of which needs a `%1`
// for the angle. With another letter, or none, the angle stands alone, because the degrees are
// still known.
QString bearingText(const QVariantMap& group, const QString& refKey, double v) {
    const QString degrees = ReadableValue::rounded(v, 1) + QChar(0x00B0);
    const QString ref = group.value(refKey).toString();
    if (ref == QLatin1String("T"))
        return tr("ReadableTrueNorth").arg(degrees);
    if (ref == QLatin1String("M"))
        return tr("ReadableMagneticNorth").arg(degrees);
    return degrees;
}

// An empty result does not end the search: `text` then goes on to the reader's form, from which
// fields such as `Status` or `MeasureMode` can still get their words.
QString gpsText(const QString& key, const QVariantMap& group, const QVariant& value) {
    if (key == QLatin1String("GPSVersion"))
        return versionText(key, value);
    if (!isNumber(value))
        return {};
    const double v = value.toDouble();
    // Only a reference of 1 adds a remark. `toInt32` reads a missing reference as 0, and accepts
    // the text "1" as well as the number.
    if (key == QLatin1String("Altitude"))
        return TextNumber::toInt32(group.value(QStringLiteral("AltitudeRef"))) == 1
                   ? tr("ReadableBelowSeaLevel")
                   : QString();
    if (key == QLatin1String("Speed"))
        return gpsUnitText(group, QStringLiteral("SpeedRef"), v, "km/h", "mph", "kn");
    if (key == QLatin1String("DestDistance"))
        return gpsUnitText(group, QStringLiteral("DestDistanceRef"), v, "km", "mi", "nmi");
    if (key == QLatin1String("ImgDirection"))
        return bearingText(group, QStringLiteral("ImgDirectionRef"), v);
    if (key == QLatin1String("DestBearing"))
        return bearingText(group, QStringLiteral("DestBearingRef"), v);
    if (key == QLatin1String("Track"))
        return bearingText(group, QStringLiteral("TrackRef"), v);
    if (key == QLatin1String("HPositioningError"))
        return ReadableValue::rounded(v, 1) + QStringLiteral(" m");
    return {};
}

// IPTC's coded fields (IIM 4.2): urgency, orientation, object cycle, dates and times.
QString iptcText(const QString& key, const QVariant& value) {
    const QString text = value.toString().trimmed();
    if (key == QLatin1String("Urgency")) {
        // `toInt` gives 0 for a text that is no number, which the range test refuses; the length
        // test refuses forms such as "05". 1 to 4 count as high, 5 as normal and 6 to 8 as low.
        const int urgency = text.toInt();
        if (text.size() != 1 || urgency < 1 || urgency > 8)
            return {};
        return urgency < 5    ? tr("ReadableUrgencyHigh")
               : urgency == 5 ? tr("ReadableUrgencyNormal")
                              : tr("ReadableUrgencyLow");
    }
    if (key == QLatin1String("ImageOrientation")) {
        if (text == QLatin1String("L"))
            return tr("ReadableLandscape");
        if (text == QLatin1String("P"))
            return tr("ReadablePortrait");
        if (text == QLatin1String("S"))
            return tr("ReadableSquare");
        return {};
    }
    if (key == QLatin1String("ObjectCycle")) {
        if (text == QLatin1String("a"))
            return tr("ReadableMorning");
        if (text == QLatin1String("p"))
            return tr("ReadableEvening");
        if (text == QLatin1String("b"))
            return tr("ReadableMorningAndEvening");
        return {};
    }
    static const QRegularExpression date(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression time(
        QStringLiteral("^(\\d{2})(\\d{2})(\\d{2})([+-]\\d{2})(\\d{2})$"));
    if (key.endsWith(QLatin1String("Date"))) {
        const auto m = date.match(text);
        return m.hasMatch() ? m.captured(1) + QLatin1Char('-') + m.captured(2) + QLatin1Char('-') +
                                  m.captured(3)
                            : QString();
    }
    // "143000+0200" becomes "14:30:00 +02:00". The offset is part of the pattern, with its sign in
    // the fourth capture, so a time without one gives no text.
    if (key.endsWith(QLatin1String("Time"))) {
        const auto m = time.match(text);
        return m.hasMatch() ? m.captured(1) + QLatin1Char(':') + m.captured(2) + QLatin1Char(':') +
                                  m.captured(3) + QLatin1Char(' ') + m.captured(4) +
                                  QLatin1Char(':') + m.captured(5)
                            : QString();
    }
    return {};
}

// The reader's form, when it says more than the row: not a bare code in parentheses (its
// "unknown value"), not a placeholder, and not what the row shows already.
QString printedText(const QString& printed, const QString& shown) {
    const QString text = printed.trimmed();
    // The comparison ignores case, so "AUTO" beside "Auto" adds nothing. Whatever stands in
    // parentheses is dropped here, but `text` looks at `printed` again later to call such a code
    // unknown.
    if (text.isEmpty() || text == QLatin1String("--") ||
        (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) ||
        text.compare(shown, Qt::CaseInsensitive) == 0)
        return {};
    // Its f-numbers ("F5") in the form the page uses everywhere else.
    static const QRegularExpression fNumber(QStringLiteral("^F(\\d+(\\.\\d+)?)$"));
    if (const auto m = fNumber.match(text); m.hasMatch())
        return fNumberText(m.captured(1).toDouble());
    return Localizer::valueText(text);
}

// The colour filter array of a sensor (Exif 2.3, 0xA302): columns and rows as 16-bit numbers,
// then a colour a cell: "[Red,Green][Green,Blue]".
QString cfaText(const QByteArray& data) {
    if (data.size() < 4)
        return {};
    const auto u16 = [&](int at, bool big) {
        return big ? (uchar(data[at]) << 8) | uchar(data[at + 1])
                   : (uchar(data[at + 1]) << 8) | uchar(data[at]);
    };
    // Written in either byte order: the one that makes the sizes fit the data is right.
    for (const bool big : {true, false}) {
        // At most one order can pass, because a size of 1 to 8 read the other way round is a
        // multiple of 256. Bytes 0, 2, 0, 2 give 2 by 2 as big-endian and 512 by 512 as
        // little-endian; the data must then be exactly 4 + 2 * 2 = 8 bytes long.
        const int columns = u16(0, big), rows = u16(2, big);
        if (columns < 1 || rows < 1 || columns > 8 || rows > 8 || 4 + columns * rows != data.size())
            continue;
        static const char* const colours[] = {"Red",     "Green",  "Blue", "Cyan",
                                              "Magenta", "Yellow", "White"};
        QString text;
        for (int r = 0; r < rows; ++r) {
            QStringList row;
            for (int c = 0; c < columns; ++c) {
                // Cells are stored row by row, so with 2 columns the second row starts at byte 4 +
                // 1 * 2 = 6. One colour number outside the list drops the whole pattern rather
                // than showing it with a gap.
                const uchar colour = uchar(data[4 + r * columns + c]);
                if (colour >= std::size(colours))
                    return {};
                row << Localizer::valueText(QLatin1String(colours[colour]));
            }
            text += QLatin1Char('[') + row.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        return text;
    }
    return {};
}

bool isBooleanField(const QString& group, const QString& key) {
    if (group.isEmpty())
        return key == QLatin1String("IsFloat") || key == QLatin1String("IsIndexed") ||
               key == QLatin1String("HasAlpha");
    return group == QLatin1String("{JFIF}") && key == QLatin1String("IsProgressive");
}

} // namespace

namespace ReadableValue {

bool wantsPrinted(const QString& group, const QString& key) {
    return isMakerGroup(group) || isEnumerated(group, key);
}

QString rounded(double value, int decimals) {
    QString text = QString::number(value, 'f', std::max(0, decimals));
    // Zeros are trimmed only when there is a point: without this test 50 with no decimals would
    // become "5".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // -0.04 with one decimal prints as "-0.0" and is trimmed to "-0", whose sign would tell the
    // reader nothing.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString text(const QString& group, const QString& key, const QVariantMap& groupMap,
             const QString& shown, const QString& printed) {
    const QVariant value = groupMap.value(key);
    if (!value.isValid())
        return {};
    // A code the code table has turned into words reads well already.
    const CodeTable& codes = ValueManager::shareInstance().codeTable();
    // Repeats the lookup of `ValueManager::parseValue`, with the same key and the same conversion
    // to an integer code. The two must stay in step, or a row already in words would get a second
    // explanation.
    if (codes.hasTable(key) && (isNumber(value) || value.typeId() == QMetaType::QString) &&
        codes.entry(key, QString::number(TextNumber::toInt32(value))).isValid())
        return {};
    if (isBooleanField(group, key))
        return isNumber(value) ? (value.toDouble() != 0 ? tr("ReadableYes") : tr("ReadableNo"))
                               : QString();
    if (group == QLatin1String("{GPS}")) {
        const QString text = gpsText(key, groupMap, value);
        if (!text.isEmpty())
            return text;
    }
    // From here down to the reader's form, a branch that recognises its field returns at once,
    // even with an empty text, so `printed` is not consulted for it.
    if (group == QLatin1String("{IPTC}"))
        return iptcText(key, value);
    if (key.endsWith(QLatin1String("Version")) &&
        (group == QLatin1String("{Exif}") || group == QLatin1String("{JFIF}")))
        return versionText(key, value);
    // The group is not tested, so the numbers read the same wherever these two keys occur.
    if (key == QLatin1String("LensSpecification") || key == QLatin1String("LensInfo"))
        return lensText(value);
    if (group == QLatin1String("{Exif}") && key == QLatin1String("CFAPattern"))
        return value.typeId() == QMetaType::QByteArray ? cfaText(value.toByteArray()) : QString();
    const bool exif = group == QLatin1String("{Exif}");
    if ((exif &&
         (key == QLatin1String("ApertureValue") || key == QLatin1String("MaxApertureValue") ||
          key == QLatin1String("ShutterSpeedValue") || key == QLatin1String("BrightnessValue") ||
          key == QLatin1String("ExposureBiasValue"))) ||
        (group == QLatin1String("{ExifAux}") && key == QLatin1String("FlashCompensation")))
        return isNumber(value) ? apexText(key, value.toDouble()) : QString();
    if (exif &&
        (key == QLatin1String("FocalLength") || key == QLatin1String("FocalLenIn35mmFilm"))) {
        if (!isNumber(value))
            return {};
        const QString mm = rounded(value.toDouble(), 1) + QStringLiteral(" mm");
        return mm == shown ? QString() : mm;
    }
    if (exif && key == QLatin1String("SubjectDistance")) {
        if (!isNumber(value))
            return {};
        const double v = value.toDouble();
        // The largest unsigned 32-bit number and anything above it read as infinity; 0 and below
        // give no text.
        if (v >= 4294967295.0)
            return tr("ReadableInfinity");
        return v > 0 ? rounded(v, 2) + QStringLiteral(" m") : QString();
    }
    // Fields with a form of their own have returned by now. The fallbacks below run only when the
    // reader's words add nothing either.
    if (const QString text = printedText(printed, shown); !text.isEmpty())
        return text;
    // A lens number the reader has no name for (XMP's): the lens the same group names.
    if (key == QLatin1String("LensID") && isNumber(value)) {
        const QString model = groupMap.value(QStringLiteral("LensModel")).toString().trimmed();
        if (!model.isEmpty() && model != shown)
            return model;
    }
    // The reader's "(8275)": a code it does not know either.
    if (printed.startsWith(QLatin1Char('(')) && printed.endsWith(QLatin1Char(')')) &&
        isNumber(value))
        return tr("ReadableUnknownCode");
    // A code the table and the reader do not know: say so rather than leave a bare number.
    if (isEnumerated(group, key) && ValueManager::shareInstance().codeTable().hasTable(key) &&
        shown == ValueManager::plainText(value) && isNumber(value))
        return tr("ReadableUnknownCode");
    return {};
}

} // namespace ReadableValue
