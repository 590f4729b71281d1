/*
 * Turns a built PageModel into output: the page as plain text or JSON, the clipboard text, and the
 * privacy findings as text or JSON. The public functions branch on the model's kind, where Video
 * covers audio files too; those are told apart by figures.audio being set. Plain text and JSON
 * each have an image form and a video form, which share the helpers for the address line and the
 * coordinate. The model is only read, so its address, rows and findings must be filled in before a
 * call. json() runs the same code as writeJson() and parses the result, so both give the same
 * members.
 */
#include "page/PageText.h"

#include "format/ControlEscape.h"
#include "format/Localizer.h"
#include "share/DictionaryMerge.h"
#include "share/PrivacySummary.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// "Address: Paris, Île-de-France, France", for a located item whose place was found.
QString addressLine(const PageModel& model) {
    // No address gives no line at all, and a found one brings its own line end, so callers append
    // the result without a test.
    if (model.address.isEmpty())
        return {};
    return Localizer::text(QStringLiteral("AddressTitle")) + QStringLiteral(": ") + model.address +
           QLatin1Char('\n');
}

// The header lines come first, then each section under its title after a blank line. Rows print
// shownValue(), while writeImage() gives the stored value and the readable one separately.
QString imageText(const PageModel& model) {
    const CaptureSummary& summary = model.summary;
    QString text;
    text += model.name + QLatin1Char('\n');
    text += model.sizeText + QLatin1Char('\n');
    if (summary.noData) {
        text += Localizer::text(QStringLiteral("ExifNoData")) + QLatin1Char('\n');
    } else {
        // One arg() call fills the four places in a single pass. With chained calls, a percent
        // sign and digit inside one value would be taken for a place and replaced by the next.
        text += QStringLiteral("%1  %2  %3  %4\n")
                    .arg(summary.aperture, summary.exposure, summary.iso, summary.focalLength);
    }
    // The model line is written even when it is empty, which leaves a blank line; an empty time is
    // dropped.
    text += summary.model + QLatin1Char('\n');
    if (!summary.time.isEmpty())
        text += summary.time + QLatin1Char('\n');
    text += addressLine(model);
    for (const PageSection& section : model.sections) {
        text += QLatin1Char('\n') + section.displayTitle + QLatin1Char('\n');
        for (const PageRow& row : section.rows)
            text += QStringLiteral("  ") + row.title + QStringLiteral(": ") + row.shownValue() +
                    QLatin1Char('\n');
    }
    return text;
}

// Section titles are left out here, so the rows of all sections run on under one blank line.
QString videoText(const PageModel& model) {
    const VideoFigures& figures = model.video;
    QString text = model.name + QLatin1Char('\n');
    if (!model.timeText.isEmpty())
        text += model.timeText + QLatin1Char('\n');
    // An audio file's codec stands where a video's frame size does.
    text += QStringLiteral("%1: %2  %3: %4  %5: %6\n")
                .arg(Localizer::text(QStringLiteral("FileSize")), figures.fileSizeText,
                     Localizer::text(figures.audio ? QStringLiteral("CodecTitle")
                                                   : QStringLiteral("VideoSize")),
                     figures.audio ? figures.audio->codec : figures.frameSizeText,
                     Localizer::text(QStringLiteral("TimeLength")), figures.durationText);
    text += addressLine(model);
    text += QLatin1Char('\n');
    for (const PageSection& section : model.sections) {
        for (const PageRow& row : section.rows)
            text += QStringLiteral("  ") + row.title + QStringLiteral(": ") + row.shownValue() +
                    QLatin1Char('\n');
    }
    return text;
}

// The numbers are written whether or not the model is located, so a reader has to check "valid"
// first: 0, 0 can stand beside false.
void writeCoordinate(const PageModel& model, JsonWriter& out) {
    out.key(QLatin1String("coordinate")).beginObject();
    out.key(QLatin1String("latitude")).value(model.coordinate.latitude);
    out.key(QLatin1String("longitude")).value(model.coordinate.longitude);
    out.key(QLatin1String("valid")).value(model.located);
    out.endObject();
}

// Writes members only, so the caller has to open the object before and close it after. The model's
// error is not among them.
void writeImage(const PageModel& model, JsonWriter& out) {
    const CaptureSummary& summary = model.summary;
    out.key(QLatin1String("file")).value(model.file);
    out.key(QLatin1String("kind")).value(QStringLiteral("image"));
    out.key(QLatin1String("name")).value(model.name);
    out.key(QLatin1String("sizeText")).value(model.sizeText);
    out.key(QLatin1String("summary")).beginObject();
    // noData takes the place of the four figures and is never written as false, so a reader tests
    // whether the key is there.
    if (summary.noData) {
        out.key(QLatin1String("noData")).value(true);
    } else {
        out.key(QLatin1String("aperture")).value(summary.aperture);
        out.key(QLatin1String("exposure")).value(summary.exposure);
        out.key(QLatin1String("iso")).value(summary.iso);
        out.key(QLatin1String("focalLength")).value(summary.focalLength);
    }
    out.key(QLatin1String("model")).value(summary.model);
    out.key(QLatin1String("time")).value(summary.time);
    out.endObject();
    writeCoordinate(model, out);
    out.key(QLatin1String("address")).value(model.address);
    out.key(QLatin1String("sections")).beginArray();
    for (const PageSection& section : model.sections) {
        out.beginObject();
        out.key(QLatin1String("title")).value(section.title);
        out.key(QLatin1String("displayTitle")).value(section.displayTitle);
        out.key(QLatin1String("rows")).beginArray();
        for (const PageRow& row : section.rows) {
            out.beginObject();
            out.key(QLatin1String("key")).value(row.key);
            out.key(QLatin1String("title")).value(row.title);
            out.key(QLatin1String("value")).value(row.value);
            // What an encoded value means, beside the value as stored.
            if (!row.readable.isEmpty())
                out.key(QLatin1String("readable")).value(row.readable);
            out.endObject();
        }
        out.endArray();
        out.endObject();
    }
    out.endArray();
}

// The kind is "video" for audio files as well. A reader knows them by "codec", which they have in
// place of "frameSizeText" and "fps".
void writeVideo(const PageModel& model, JsonWriter& out) {
    const VideoFigures& figures = model.video;
    out.key(QLatin1String("file")).value(model.file);
    out.key(QLatin1String("kind")).value(QStringLiteral("video"));
    out.key(QLatin1String("name")).value(model.name);
    out.key(QLatin1String("creationDateText")).value(model.timeText);
    out.key(QLatin1String("fileSize")).value(figures.fileSize);
    out.key(QLatin1String("fileSizeText")).value(figures.fileSizeText);
    if (const auto& audio = figures.audio) {
        // Sound in place of frames; a figure the file does not give is null.
        const auto positive = [&out](QLatin1String name, qint64 number) {
            out.key(name);
            if (number > 0)
                out.value(number);
            else
                out.null();
        };
        out.key(QLatin1String("codec")).value(audio->codec);
        positive(QLatin1String("sampleRate"), audio->sampleRate);
        positive(QLatin1String("channels"), audio->channels);
        // The rate is rounded before it is tested: 127999.6 is written as 128000, while 0.4
        // becomes 0 and so null.
        positive(QLatin1String("bitRate"), qRound64(audio->bitRate));
        out.key(QLatin1String("duration")).value(figures.duration);
        out.key(QLatin1String("durationText")).value(figures.durationText);
    } else {
        out.key(QLatin1String("frameSizeText")).value(figures.frameSizeText);
        out.key(QLatin1String("duration")).value(figures.duration);
        out.key(QLatin1String("durationText")).value(figures.durationText);
        out.key(QLatin1String("fps")).value(figures.fps);
    }
    writeCoordinate(model, out);
    out.key(QLatin1String("address")).value(model.address);
    out.key(QLatin1String("rows")).beginArray();
    // Rows of all sections go into one array without section titles; VideoPageBuilder puts its
    // rows in a single section anyway.
    for (const PageSection& section : model.sections) {
        for (const PageRow& row : section.rows) {
            out.beginObject();
            // The key is the row's name before translation and the title is its localized text, so
            // code that reads the JSON should match on the key.
            out.key(QLatin1String("key")).value(row.key);
            out.key(QLatin1String("title")).value(row.title);
            // The key is written alone because its value takes one of two forms. Each branch below
            // must write exactly one value, or the JSON breaks. VideoPageBuilder resets
            // mapLocation when the position is not valid, so such a location row falls to the text
            // branch.
            out.key(QLatin1String("value"));
            // The location row carries its coordinate, every other row its text.
            if (row.key == QLatin1String("location") && model.mapLocation) {
                out.beginObject();
                // These two names are capitalized like the keys of the map they are read from,
                // unlike the lower-case ones in writeCoordinate().
                out.key(QLatin1String("Latitude"))
                    .value(model.mapLocation->value(QStringLiteral("Latitude")).toDouble());
                out.key(QLatin1String("Longitude"))
                    .value(model.mapLocation->value(QStringLiteral("Longitude")).toDouble());
                out.endObject();
            } else {
                out.value(row.value);
            }
            out.endObject();
        }
    }
    out.endArray();
}

} // namespace

namespace PageText {

QString text(const PageModel& model) {
    return model.kind == PageModel::Kind::Image ? imageText(model) : videoText(model);
}

void writeJson(const PageModel& model, JsonWriter& writer) {
    if (model.kind == PageModel::Kind::Image)
        writeImage(model, writer);
    else
        writeVideo(model, writer);
}

// The enclosing object is opened and closed here because writeJson() adds only members. Parsing
// the text back costs a second pass, and QJsonObject sorts its keys, so the order of writing is
// lost.
QJsonObject json(const PageModel& model) {
    JsonWriter writer(JsonWriter::Layout::Compact);
    writer.beginObject();
    writeJson(model, writer);
    writer.endObject();
    return QJsonDocument::fromJson(writer.text()).object();
}

// An image without properties of its own gives an empty text even when it has a sidecar. Video
// rows use the stored value here, not shownValue() as in the printed text.
QString copyText(const PageModel& model) {
    if (model.kind == PageModel::Kind::Video) {
        if (!model.ok())
            return {};
        // The page's figures, place and rows, a line each, led by CR LF as an image's are.
        QString text;
        // An empty value drops its label too. This removes the frame size of an audio file, which
        // the builder leaves unset, and rows without text such as artwork. A label "Length" with
        // the value "12 s" adds CR LF and then "Length: 12 s".
        const auto line = [&text](const QString& label, const QString& value) {
            if (!value.isEmpty())
                text += QStringLiteral("\r\n") + label + QStringLiteral(": ") + value;
        };
        const VideoFigures& figures = model.video;
        line(Localizer::text(QStringLiteral("FileSize")), figures.fileSizeText);
        line(Localizer::text(QStringLiteral("VideoSize")), figures.frameSizeText);
        if (figures.audio)
            line(Localizer::text(QStringLiteral("CodecTitle")), figures.audio->codec);
        line(Localizer::text(QStringLiteral("TimeLength")), figures.durationText);
        line(Localizer::text(QStringLiteral("AddressTitle")), model.address);
        for (const PageSection& section : model.sections)
            for (const PageRow& row : section.rows)
                line(row.title, row.value);
        return text;
    }
    if (model.properties.isEmpty())
        return {};
    QString text = DictionaryMerge::textWithDictionary(model.properties.map());
    if (!model.sidecarFile.isEmpty()) {
        // The sidecar's groups after the file's fields, led by a line that names it; the
        // top-level fields every reading gets say nothing of a sidecar.
        QVariantMap groups = model.sidecarProperties.map();
        // The map is a copy, so removing entries leaves the model as it was. Only keys that begin
        // with a brace stay: "{A}" is kept and "Width" goes.
        groups.removeIf(
            [](const auto& entry) { return !entry.key().startsWith(QLatin1Char('{')); });
        // The naming line is added even when no group is left after the removal.
        text += QStringLiteral("\r\n") + Localizer::text(QStringLiteral("XMPSidecar")) +
                QLatin1Char(':') + ControlEscape::escaped(QFileInfo(model.sidecarFile).fileName()) +
                DictionaryMerge::textWithDictionary(groups);
    }
    return text;
}

// VideoPageBuilder sets the findings only when PageRequest::privacy is on. An unset list is
// treated like an empty one and prints the "nothing" line, so build the model with privacy on
// before calling this.
QString privacyText(const PageModel& model) {
    const QList<PrivacyFinding> findings = model.findings.value_or(QList<PrivacyFinding>());
    QString text = model.name + QLatin1Char('\n');
    if (findings.isEmpty())
        text += QStringLiteral("  ") + Localizer::text(QStringLiteral("PrivacyNothing")) +
                QLatin1Char('\n');
    for (const PrivacyFinding& finding : findings)
        text += QStringLiteral("  ") + PrivacySummary::categoryName(finding.category) +
                QStringLiteral(": ") + finding.text + QLatin1Char('\n');
    return text;
}

// As in privacyText(), findings that were not asked for look the same as none found: both arrays
// come out empty.
QJsonObject privacyJson(const PageModel& model) {
    const QList<PrivacyFinding> findings = model.findings.value_or(QList<PrivacyFinding>());
    QJsonArray findingsJson;
    QJsonArray categories;
    for (const PrivacyFinding& finding : findings) {
        const QString category = PrivacySummary::categoryId(finding.category);
        // A category is listed once, in order of first appearance: findings in categories a, b, a
        // give the categories a, b, while the findings array keeps all three.
        if (!categories.contains(category))
            categories.append(category);
        findingsJson.append(
            QJsonObject{{QStringLiteral("category"), category},
                        {QStringLiteral("id"), finding.id},
                        {QStringLiteral("text"), finding.text},
                        {QStringLiteral("keys"), QJsonArray::fromStringList(finding.keys)}});
    }
    return QJsonObject{
        {QStringLiteral("file"), model.file},
        {QStringLiteral("kind"),
         model.kind == PageModel::Kind::Image ? QStringLiteral("image") : QStringLiteral("video")},
        {QStringLiteral("name"), model.name},
        {QStringLiteral("identifies"), PrivacySummary::identifies(findings)},
        {QStringLiteral("categories"), categories},
        {QStringLiteral("findings"), findingsJson},
    };
}

} // namespace PageText
