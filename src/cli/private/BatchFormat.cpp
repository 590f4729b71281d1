/*
 * Turns page models into the records of a batch, as printed pages, a JSON array, JSON lines or
 * CSV. make() checks the wanted fields once and fixes the mode and the field list; the other
 * methods only read them. The output is header(), then the records with separator() between them,
 * then footer(). A file with a model goes through record(), one without through missing(). Values
 * come from one table of columns, to which the JSON modes add the keys of the page object, while
 * privacy records have columns and a path of their own.
 */
#include "cli/private/BatchFormat.h"

#include "cli/ConsoleOutput.h"
#include "cli/private/CsvWriter.h"
#include "format/ControlEscape.h"
#include "format/TextNumber.h"
#include "metadata/PropertyGroups.h"
#include "page/PageText.h"
#include "share/PrivacySummary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {

// A number with the 15 significant digits a double holds for sure: 2.2945 read from a file
// as 2.2944999999999998 is written 2.2945.
double decimal(double value) {
    return QString::number(value, 'g', 15).toDouble();
}

// Values for spreadsheets and scripts: numbers as numbers in their plain units (seconds,
// millimetres, metres, signed degrees), dates as "2024-05-01 10:11:12", absent values null.
QJsonValue number(const QVariant& value) {
    // A list stands for its first element: 200 and 400 give 200. An empty list is null.
    if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        return list.isEmpty() ? QJsonValue() : number(list.first());
    }
    if (!TextNumber::isNumber(value))
        return {};
    return decimal(TextNumber::toDouble(value));
}

QJsonValue text(const QString& value) {
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

// Only a string counts: the invalid QVariant of an absent key gives null, and so does a number,
// which is not converted to text.
QJsonValue text(const QVariant& value) {
    return value.typeId() == QMetaType::QString ? text(value.toString()) : QJsonValue();
}

// "2024:05:01 10:11:12" (as EXIF stores it and the pages show it) in the form spreadsheets
// read as a date; any other text as it is.
QJsonValue date(const QString& value) {
    // The last group takes whatever follows the seconds, so "2024:05:01 10:11:12+02:00" becomes
    // "2024-05-01 10:11:12+02:00". A date without a time does not match and stays as it is.
    static const QRegularExpression stored(
        QStringLiteral("^(\\d{4}):(\\d{2}):(\\d{2})( \\d{2}:\\d{2}:\\d{2}.*)$"));
    const QRegularExpressionMatch match = stored.match(value);
    if (!match.hasMatch())
        return text(value);
    return match.captured(1) + QLatin1Char('-') + match.captured(2) + QLatin1Char('-') +
           match.captured(3) + match.captured(4);
}

bool isImage(const PageModel& model) {
    return model.kind == PageModel::Kind::Image;
}

QVariant exif(const PageModel& model, const QString& key) {
    return model.properties.group(PropertyGroups::kExif).value(key);
}

// A row of a video page by its key ("make", "model"), as shown.
QString videoRow(const PageModel& model, const QString& key) {
    // The first row with the key wins, in page order. Without one the result is empty, which
    // text() turns into null.
    for (const PageSection& section : model.sections)
        for (const PageRow& row : section.rows)
            if (row.key == key)
                return row.value;
    return {};
}

// "1920 × 1080" of a video's header; 0 for audio.
qint64 videoSide(const PageModel& model, int side) {
    // Side 0 is the part before the sign, 1920, and side 1 the part after it, 1080. A part that is
    // not there is empty and reads as 0, which positive() makes null.
    return model.video.frameSizeText.section(QStringLiteral(" \u00D7 "), side, side).toLongLong();
}

// A width, height, duration or frame rate of zero is no measurement, so it is written as null.
QJsonValue positive(double value) {
    return value > 0 ? QJsonValue(value) : QJsonValue();
}

// The value is a plain function pointer, so the lambdas in the table cannot capture anything and
// work from the model alone.
struct Column {
    const char* name;
    QJsonValue (*value)(const PageModel& model);
};

// This order is the order of the CSV columns when no fields are named, and of the list in the
// message about an unknown field. The names are what --fields accepts, compared exactly, case
// included.
const Column kColumns[] = {
    {"file", [](const PageModel& m) { return QJsonValue(m.file); }},
    {"kind",
     [](const PageModel& m) {
         // Whatever is not an image is called "video" here, audio files too.
         return QJsonValue(isImage(m) ? QStringLiteral("image") : QStringLiteral("video"));
     }},
    {"width",
     [](const PageModel& m) {
         return positive(double(isImage(m) ? m.pixelWidth : videoSide(m, 0)));
     }},
    {"height",
     [](const PageModel& m) {
         return positive(double(isImage(m) ? m.pixelHeight : videoSide(m, 1)));
     }},
    {"date", [](const PageModel& m) { return date(isImage(m) ? m.summary.time : m.timeText); }},
    {"make",
     [](const PageModel& m) {
         return isImage(m)
                    ? text(m.properties.group(PropertyGroups::kTiff).value(QStringLiteral("Make")))
                    : text(videoRow(m, QStringLiteral("make")));
     }},
    {"model",
     [](const PageModel& m) {
         return isImage(m)
                    ? text(m.properties.group(PropertyGroups::kTiff).value(QStringLiteral("Model")))
                    : text(videoRow(m, QStringLiteral("model")));
     }},
    {"lens",
     [](const PageModel& m) {
         // The lens name of the auxiliary group comes first; the EXIF one is used when that is
         // absent or empty.
         const QJsonValue aux =
             text(m.properties.group(PropertyGroups::kExifAux).value(QStringLiteral("LensModel")));
         return aux.isNull() ? text(exif(m, QStringLiteral("LensModel"))) : aux;
     }},
    {"fnumber", [](const PageModel& m) { return number(exif(m, QStringLiteral("FNumber"))); }},
    {"exposure",
     [](const PageModel& m) { return number(exif(m, QStringLiteral("ExposureTime"))); }},
    {"iso", [](const PageModel& m) { return number(exif(m, QStringLiteral("ISOSpeedRatings"))); }},
    {"focal_length",
     [](const PageModel& m) { return number(exif(m, QStringLiteral("FocalLength"))); }},
    {"latitude",
     [](const PageModel& m) {
         // Zero is a real latitude, so `located` decides whether there is a place, not the number.
         return m.located ? QJsonValue(decimal(m.coordinate.latitude)) : QJsonValue();
     }},
    {"longitude",
     [](const PageModel& m) {
         return m.located ? QJsonValue(decimal(m.coordinate.longitude)) : QJsonValue();
     }},
    {"altitude",
     [](const PageModel& m) {
         const QVariantMap gps = m.properties.group(PropertyGroups::kGps);
         // Without an altitude this is null, isDouble() fails and the null is returned. An
         // altitude of 12.5 with reference 1 becomes -12.5.
         const QJsonValue metres = number(gps.value(QStringLiteral("Altitude")));
         // Reference 1: below sea level.
         if (metres.isDouble() &&
             TextNumber::toInt32(gps.value(QStringLiteral("AltitudeRef"))) == 1)
             return QJsonValue(-metres.toDouble());
         return metres;
     }},
    {"address", [](const PageModel& m) { return text(m.address); }},
    {"duration",
     [](const PageModel& m) {
         return isImage(m) ? QJsonValue() : positive(double(m.video.duration));
     }},
    {"frame_rate",
     [](const PageModel& m) { return isImage(m) ? QJsonValue() : positive(decimal(m.video.fps)); }},
    {"error",
     [](const PageModel& m) {
         return m.ok() ? QJsonValue() : QJsonValue(ReadErrors::text(m.error));
     }},
};

// The result is nullptr for a name outside the table; record() uses that to tell a column from a
// key of the page object.
const Column* columnNamed(const QString& name) {
    for (const Column& column : kColumns)
        if (name == QLatin1String(column.name))
            return &column;
    return nullptr;
}

// The keys of the page objects --json writes, read from the objects themselves so that a key
// added to them can be picked at once.
QSet<QString> pageKeys() {
    QSet<QString> keys;
    // An image, a video and an audio file.
    for (int page = 0; page < 3; ++page) {
        // The three models are otherwise empty, so a key is found only if PageText::json() writes
        // it for an empty page as well. Keys that several pages share are merged by the set.
        PageModel model;
        model.kind = page == 0 ? PageModel::Kind::Image : PageModel::Kind::Video;
        if (page == 2)
            model.video.audio = AudioFigures();
        for (const QString& key : PageText::json(model).keys())
            keys.insert(key);
    }
    return keys;
}

// The text of a value in a CSV field: numbers in their shortest exact form, texts with their
// controls escaped as the printed pages have them (line breaks stay, quoted).
QString csvText(const QJsonValue& value) {
    // 2.2945 is written "2.2945". A null is no double and its toString() is empty, so an absent
    // value becomes an empty field.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return ControlEscape::escaped(value.toString(), ControlEscape::LineFeeds::Keep);
}

} // namespace

QStringList BatchFormat::columns() {
    QStringList names;
    for (const Column& column : kColumns)
        names.append(QLatin1String(column.name));
    return names;
}

QStringList BatchFormat::privacyColumns() {
    QStringList names = {QStringLiteral("file"), QStringLiteral("identifies")};
    // The loop runs from 0 to Other, so Other must stay the last category. privacyRecord() fills
    // its cells with the same loop, which keeps them under the right headings.
    for (int c = 0; c <= int(PrivacyFinding::Category::Other); ++c)
        names.append(PrivacySummary::categoryId(PrivacyFinding::Category(c)));
    names.append(QStringLiteral("error"));
    return names;
}

std::optional<BatchFormat> BatchFormat::make(Mode mode, const QStringList& fields, QString* error,
                                             bool privacy) {
    // The privacy columns are fixed, so a field list is refused. `error` is written only when
    // nothing is returned.
    if (privacy) {
        if (!fields.isEmpty()) {
            *error = ConsoleOutput::text(ConsoleOutput::Message::UnknownOption,
                                         {QStringLiteral("--fields")});
            return std::nullopt;
        }
        // Only CSV needs the names, for header() and missing(); the other modes keep an empty
        // list.
        return BatchFormat(mode, mode == Mode::Csv ? privacyColumns() : QStringList(), true);
    }
    if (mode == Mode::Print && !fields.isEmpty()) {
        *error = ConsoleOutput::text(ConsoleOutput::Message::FieldsMode);
        return std::nullopt;
    }
    // For CSV the set stays empty, so only names from the table pass the check below. record()
    // depends on this: in CSV mode it uses the result of columnNamed() without testing for
    // nullptr.
    const QSet<QString> pageKeySet = mode == Mode::Csv ? QSet<QString>() : pageKeys();
    for (const QString& field : fields) {
        if (!columnNamed(field) && !pageKeySet.contains(field)) {
            *error = ConsoleOutput::text(mode == Mode::Csv ? ConsoleOutput::Message::UnknownColumn
                                                           : ConsoleOutput::Message::UnknownField,
                                         {field, columns().join(QLatin1Char(','))});
            return std::nullopt;
        }
    }
    // In CSV no fields means all columns. In the JSON modes the list stays empty, which record()
    // takes as the whole page.
    if (mode == Mode::Csv && fields.isEmpty())
        return BatchFormat(mode, columns(), false);
    return BatchFormat(mode, fields, false);
}

QByteArray BatchFormat::header() const {
    switch (m_mode) {
    case Mode::Json:
        return "[\n";
    case Mode::Csv:
        return CsvWriter::row(m_fields);
    default:
        return {};
    }
}

// Goes between two records only, not after the last one, where a comma would make the JSON array
// invalid.
QByteArray BatchFormat::separator() const {
    switch (m_mode) {
    case Mode::Print:
        return "\n";
    case Mode::Json:
        return ",\n";
    default:
        return {};
    }
}

QByteArray BatchFormat::footer(bool anyRecord) const {
    if (m_mode != Mode::Json)
        return {};
    // Two records give "[", the first, a comma, the second and "]", with the last line feed of the
    // second supplied here. Without records the line feed of header() is enough, and the output is
    // "[" and "]" on two lines.
    return anyRecord ? "\n]\n" : "]\n";
}

JsonWriter BatchFormat::jsonWriter() const {
    // An element of the array is indented as a whole array would indent it.
    return m_mode == Mode::JsonLines ? JsonWriter(JsonWriter::Layout::Compact)
                                     : JsonWriter(JsonWriter::Layout::Indented, 4);
}

// A JSON line carries its own line feed. An element of the array must not, since separator() or
// footer() adds what follows it.
QByteArray BatchFormat::jsonRecord(const JsonWriter& writer) const {
    return m_mode == Mode::JsonLines ? writer.text() + '\n' : writer.text();
}

QByteArray BatchFormat::privacyRecord(const PageModel& model) const {
    // The findings are optional; an empty list stands in for absent ones, so the code below needs
    // no test.
    const QList<PrivacyFinding> findings = model.findings.value_or(QList<PrivacyFinding>());
    if (m_mode == Mode::Print)
        return model.ok() ? ControlEscape::escaped(PageText::privacyText(model),
                                                   ControlEscape::LineFeeds::Keep)
                                .toUtf8()
                          : QByteArray();
    if (m_mode == Mode::Csv) {
        // Each category's findings as the summary lists them.
        QStringList row = {csvText(model.file)};
        // This cell has three states: "true", "false" and, for a file that could not be read,
        // empty, so that such a file does not pass for one that gives nothing away.
        row.append(model.ok() ? (PrivacySummary::identifies(findings) ? QStringLiteral("true")
                                                                      : QStringLiteral("false"))
                              : QString());
        // The cells must follow privacyColumns(): file, identifies, one per category, error. A
        // category without findings still gets its cell, or the later ones would move to the left.
        for (int c = 0; c <= int(PrivacyFinding::Category::Other); ++c) {
            QList<PrivacyFinding> same;
            for (const PrivacyFinding& finding : findings)
                if (finding.category == PrivacyFinding::Category(c))
                    same.append(finding);
            row.append(csvText(PrivacySummary::list(same)));
        }
        row.append(model.ok() ? QString() : ReadErrors::text(model.error));
        return CsvWriter::row(row);
    }
    QJsonObject object = PageText::privacyJson(model);
    if (!model.ok())
        object.insert(QStringLiteral("error"), ReadErrors::text(model.error));
    JsonWriter out = jsonWriter();
    out.value(QJsonValue(object));
    return jsonRecord(out);
}

QByteArray BatchFormat::record(const PageModel& model) const {
    if (m_privacy)
        return privacyRecord(model);
    // A page that could not be read gives an empty record when printed; its error appears only in
    // the other modes.
    if (m_mode == Mode::Print) {
        if (!model.ok())
            return {};
        // Metadata reaches the terminal with its controls escaped, the layout's line feeds
        // kept.
        return ControlEscape::escaped(PageText::text(model), ControlEscape::LineFeeds::Keep)
            .toUtf8();
    }
    if (m_mode == Mode::Csv) {
        QStringList row;
        // make() let only column names through for CSV, so the pointer is not null here.
        for (const QString& field : m_fields)
            row.append(csvText(columnNamed(field)->value(model)));
        return CsvWriter::row(row);
    }
    const QString error = QStringLiteral("error");
    JsonWriter out = jsonWriter();
    out.beginObject();
    if (m_fields.isEmpty()) {
        PageText::writeJson(model, out);
    } else {
        // The page object is built at the first field that is not a column, then kept for the
        // rest. A run that asks only for columns does not build it.
        std::optional<QJsonObject> page;
        for (const QString& field : m_fields) {
            out.key(field);
            // A column is looked up first, so it wins over a key of the page object with the same
            // name.
            if (const Column* column = columnNamed(field)) {
                out.value(column->value(model));
                continue;
            }
            if (!page)
                page = PageText::json(model);
            // A key of the other kind's page is null here, as absent columns are.
            out.value(page->value(field));
        }
    }
    // A failed file states its reason whatever fields were chosen: with only "width" asked for,
    // the object still ends with "error". The test on the fields avoids writing that key twice.
    if (!model.ok() && !m_fields.contains(error))
        out.key(error).value(ReadErrors::text(model.error));
    out.endObject();
    return jsonRecord(out);
}

QByteArray BatchFormat::missing(const QString& path, ReadError reason) const {
    if (m_mode == Mode::Print)
        return {};
    const QString file = QStringLiteral("file");
    const QString error = QStringLiteral("error");
    const QString because = ReadErrors::text(reason);
    if (m_mode == Mode::Csv) {
        QStringList row;
        // The row has as many cells as the header, with only file and error filled. The reason is
        // left out when "error" is not among the columns, since an extra cell would have no
        // heading.
        for (const QString& field : m_fields)
            row.append(field == file ? csvText(path) : field == error ? because : QString());
        return CsvWriter::row(row);
    }
    JsonWriter out = jsonWriter();
    out.beginObject();
    // Without chosen fields the object holds just the file and the error. With "width" chosen it
    // holds a null width and the error, and the file is not added.
    const QStringList fields = m_fields.isEmpty() ? QStringList{file} : m_fields;
    for (const QString& field : fields) {
        out.key(field);
        if (field == file)
            out.value(path);
        else if (field == error)
            out.value(because);
        else
            out.null();
    }
    if (!fields.contains(error))
        out.key(error).value(because);
    out.endObject();
    return jsonRecord(out);
}
