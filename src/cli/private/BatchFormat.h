#pragma once

#include "page/JsonWriter.h"
#include "page/PageModel.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// How a batch of files is written to standard output: each file's page as text, one JSON
// array, one JSON object per line, or one CSV row per file, with every field or the ones
// picked by --fields; or, for --privacy, what each file gives away in the same four forms
// (CSV: one column per category). Each file's record is made on its own, so records can be made on
// worker threads (or in another process) and written as they come, in input order.
//
// Threading: make it once; the const functions may then run on any thread at once.
class BatchFormat {
public:
    enum class Mode { Print, Json, JsonLines, Csv };

    // The format of a mode with the fields picked (empty: the mode's default). Nothing, with
    // *error set, when a field is not known: CSV takes the columns, JSON also the keys of
    // the page objects.
    static std::optional<BatchFormat> make(Mode mode, const QStringList& fields, QString* error,
                                           bool privacy = false);

    Mode mode() const { return m_mode; }
    // Whether the records tell what the files give away (the models must have findings).
    bool privacy() const { return m_privacy; }
    const QStringList& fields() const { return m_fields; }

    // Written before the first record, between two records that are written, and at the end.
    QByteArray header() const;
    QByteArray separator() const;
    QByteArray footer(bool anyRecord) const;

    // The record of a file that was read, or that failed to read (the model's error is set);
    // empty when the mode writes nothing for it (the text of an unreadable file).
    QByteArray record(const PageModel& model) const;
    // The record of a file or folder that could not be opened at all.
    QByteArray missing(const QString& path, ReadError reason) const;

    // The CSV columns in their order (and the JSON keys --fields knows besides the page's).
    static QStringList columns();
    // The CSV columns of --privacy: the file, whether it identifies, a column per category.
    static QStringList privacyColumns();

private:
    BatchFormat(Mode mode, QStringList fields, bool privacy)
        : m_mode(mode), m_fields(std::move(fields)), m_privacy(privacy) {}

    QByteArray privacyRecord(const PageModel& model) const;

    JsonWriter jsonWriter() const;
    QByteArray jsonRecord(const JsonWriter& writer) const;

    Mode m_mode;
    QStringList m_fields;
    bool m_privacy = false;
};
