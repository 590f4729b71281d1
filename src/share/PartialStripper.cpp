/*
 * Copies a picture while leaving out a chosen part of its metadata. stripFile() makes the checks,
 * turns the selection into a removal for MetadataEditor and hands OutputFile a writer that runs
 * the edit; stripIntoFolder() only works out the target path and calls it. The editor reads from
 * the file opened here, so that file must stay open until write() returns.
 */
#include "share/PartialStripper.h"

#include "format/Localizer.h"
#include "platform/MetadataEditor.h"
#include "platform/PartialFile.h"
#include "platform/ReadError.h"
#include "share/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PartialStripper {

namespace {

// A picture beyond this is no photo to share.
constexpr qint64 kLargestFile = qint64(1) << 30;

} // namespace

bool stripFile(const QString& source, const QString& target, bool replace,
               const StripSelection& selection, const QList<PrivacyFinding>& findings,
               QString* error) {
    if (!OutputFile::checkTarget(source, target, replace, error))
        return false;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // The limit itself still passes: 1 << 30 = 1073741824 bytes are accepted, one more is refused.
    if (file.size() > kLargestFile) {
        *error = ReadErrors::text(ReadError::TooLarge);
        return false;
    }
    MetadataEditor::Removal removal;
    // Holds references to the arguments, so `removal` must not outlive this call.
    removal.removes = [&selection, &findings](const QString& key) {
        return selection.removesImageKey(key, findings);
    };
    removal.makerNotes = selection.removesMakerNotes();
    removal.thumbnail = selection.removesThumbnail();
    // The copy is written from the editor's buffer; a file it cannot rewrite leaves nothing.
    return OutputFile::write(
        target, replace, PartialFile::modeOf(source),
        [&](QIODevice& out, QString* why) {
            return MetadataEditor::edit(
                file, removal,
                [&out](const char* data, qint64 size) { return out.write(data, size) == size; },
                why);
        },
        error);
}

bool stripIntoFolder(const QString& source, const QString& folder, bool replace,
                     const StripSelection& selection, const QList<PrivacyFinding>& findings,
                     QString* written, QString* error) {
    // Only the name is taken from `source`; if it already lies in `folder`, the target is the
    // source itself and checkTarget() refuses it.
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    if (!stripFile(source, target, replace, selection, findings, error))
        return false;
    *written = target;
    return true;
}

} // namespace PartialStripper
