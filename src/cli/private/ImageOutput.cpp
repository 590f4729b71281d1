/*
 * Vets an output path against the input files, then encodes an image there as PNG; both steps
 * report a refusal through ConsoleOutput and return the outcome.
 */
#include "cli/private/ImageOutput.h"

#include "cli/ConsoleOutput.h"
#include "share/OutputFile.h"

#include <QFileInfo>

namespace ImageOutput {

using ConsoleOutput::Message;

// The first refused source ends the loop, so one error at most is printed; with no sources,
// nothing is checked and the answer is true.
bool allowed(const QString& target, const QStringList& sources, bool replace) {
    QString error;
    for (const QString& source : sources) {
        if (OutputFile::checkTarget(source, target, replace, &error))
            continue;
        // exists() follows links and is false for a dangling one, hence isSymLink(). A folder, or
        // the source itself, gets the plain reason instead.
        const QFileInfo info(target);
        const bool exists = !info.isDir() && (info.exists() || info.isSymLink());
        if (!replace && exists && !OutputFile::sameFile(source, target))
            ConsoleOutput::error(Message::ForceReplaces, {error});
        else
            ConsoleOutput::error(Message::Reason, {error});
        return false;
    }
    return true;
}

int writePng(const QImage& image, const QString& target, bool replace) {
    QString error;
    // save() returns false for a null image, and the callback passes that on.
    const bool written = OutputFile::write(
        target, replace, 0666,
        [&image](QIODevice& out, QString*) { return image.save(&out, "PNG"); }, &error);
    if (written)
        return ConsoleOutput::Success;
    ConsoleOutput::error(Message::Reason, {error});
    return ConsoleOutput::Failed;
}

} // namespace ImageOutput
