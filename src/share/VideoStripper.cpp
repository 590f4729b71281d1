/*
 * Exports a movie into a new file without its metadata, or without the entries a partial selection
 * names. The entry points put the work on the global pool, where run() asks which containers can
 * take the streams and exportAs() tries them in order, going on to the next when an export fails.
 * A Naming function supplies the target for each attempt, since the suffix may change with the
 * container. The session in progress is shared with progress() and cancel() under m_mutex.
 */
#include "share/VideoStripper.h"

#include "platform/AVAsset.h"
#include "platform/AVAssetExportSession.h"
#include "platform/AVFoundationKeys.h"
#include "share/CodedSampleFilter.h"
#include "share/ImageStripper.h"
#include "share/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <future>

VideoStripper::VideoStripper(Private) {}

namespace {

// Only QuickTime changes the name: "clip.webm" becomes "mov" there, while in any other container
// the copy keeps the source's "webm".
QString suffixOf(const QString& fileType, const QString& source) {
    return fileType == AVFileTypeQuickTimeMovie ? QStringLiteral("mov")
                                                : QFileInfo(source).suffix();
}

// The copy at `target`, whatever the container.
VideoStripper::Naming fixedTarget(const QString& source, const QString& target, bool replace) {
    // Ignores the suffix, since the caller chose the name, but checks the target again at each
    // attempt. An empty result tells exportAs() to stop, with the reason in `error`.
    return [source, target, replace](const QString&, QString* error) {
        return OutputFile::checkTarget(source, target, replace, error) ? target : QString();
    };
}

} // namespace

std::shared_ptr<VideoStripper> VideoStripper::start(const QString& source, const QString& target,
                                                    bool replace, Completion completion,
                                                    std::optional<Partial> partial) {
    auto stripper = std::make_shared<VideoStripper>(Private{});
    stripper->m_partial = std::move(partial);
    // Opening the file to choose the container reads it: off the caller's thread too.
    QThreadPool::globalInstance()->start([stripper, source, target, replace, completion] {
        QString error;
        if (!OutputFile::checkTarget(source, target, replace, &error))
            return completion(false, error);
        stripper->run(
            source, fixedTarget(source, target, replace), replace,
            [completion](bool ok, const QString&, const QString& error) { completion(ok, error); });
    });
    return stripper;
}

std::shared_ptr<VideoStripper> VideoStripper::startInFolder(const QString& source,
                                                            const QString& folder,
                                                            FolderCompletion completion,
                                                            std::optional<Partial> partial) {
    auto stripper = std::make_shared<VideoStripper>(Private{});
    stripper->m_partial = std::move(partial);
    QThreadPool::globalInstance()->start([stripper, source, folder, completion] {
        // Called once for each container tried, so a fallback from QuickTime to the source's
        // container also gets the file name that goes with it.
        const auto inFolder = [source, folder](const QString& suffix, QString* error) {
            const QString target = QDir(folder).filePath(
                ImageStripper::outputFileName(QFileInfo(source).fileName(), suffix));
            return OutputFile::checkTarget(source, target, false, error) ? target : QString();
        };
        stripper->run(source, inFolder, false, completion);
    });
    return stripper;
}

// Hands out a shared pointer so the caller can use the session after the lock is released, even if
// exportAs() replaces it meanwhile.
std::shared_ptr<AVAssetExportSession> VideoStripper::session() const {
    std::lock_guard lock(m_mutex);
    return m_session;
}

float VideoStripper::progress() const {
    const auto current = session();
    return current ? current->progress() : 0.0f;
}

// The flag is set before the session is read, while exportAs() stores the session before it reads
// the flag. Whichever runs first, a cancel is therefore seen: either the session is found here, or
// exportAs() finds the flag. Swapping either pair would let a cancel slip between them.
void VideoStripper::cancel() {
    m_cancelled = true;
    if (const auto current = session())
        current->cancelExport();
}

void VideoStripper::run(const QString& source, const Naming& naming, bool replace,
                        const FolderCompletion& completion) {
    if (m_cancelled)
        return completion(false, {}, QStringLiteral("cancelled"));
    const auto asset = AVAsset::assetWithURL(QUrl::fromLocalFile(source));
    // This session only answers which file types fit; exportAs() makes a fresh one for each
    // attempt.
    const auto probe =
        AVAssetExportSession::initWithAsset(asset, AVAssetExportPresetHighestQuality);
    const QStringList types = probe->compatibleFileTypes();
    if (types.isEmpty()) {
        const QString reason = asset->errorString();
        return completion(
            false, {}, reason.isEmpty() ? AVAssetExportSession::noCopyableStreamError() : reason);
    }
    exportAs(source, types, naming, replace, completion);
}

// Takes the first type and leaves the rest for the completion handler to try, so the list must not
// be empty: run() and the handler both check that before calling.
void VideoStripper::exportAs(const QString& source, QStringList fileTypes, const Naming& naming,
                             bool replace, const FolderCompletion& completion) {
    const QString fileType = fileTypes.takeFirst();
    QString error;
    const QString target = naming(suffixOf(fileType, source), &error);
    if (target.isEmpty())
        return completion(false, {}, error);
    auto session = AVAssetExportSession::initWithAsset(
        AVAsset::assetWithURL(QUrl::fromLocalFile(source)), AVAssetExportPresetHighestQuality);
    session->setOutputURL(QUrl::fromLocalFile(target));
    session->setReplacesExistingFile(replace);
    session->setOutputFileType(fileType);
    if (m_partial) {
        // The filter holds its own copy of the selection and findings, so it does not depend on
        // the stripper's lifetime.
        session->setMetadataFilter([partial = *m_partial](const QString& key) {
            return partial.only.removesMovieKey(key, partial.findings);
        });
    } else {
        session->setMetadata({}); // none at all
    }
    // Nor what the pictures themselves carry.
    session->setSampleFilterFactory(CodedSampleFilter::factory());
    {
        std::lock_guard lock(m_mutex);
        m_session = session;
    }
    if (m_cancelled)
        session->cancelExport();
    // Keeps the stripper alive until the export reports back, even if the caller has dropped its
    // pointer. This needs an object owned by a shared_ptr, which is why the entry points use
    // make_shared.
    auto self = shared_from_this();
    session->exportAsynchronouslyWithCompletionHandler(
        [self, session, source, fileTypes, naming, target, replace, completion] {
            switch (session->status()) {
            case AVAssetExportSessionStatus::Completed:
                return completion(true, target, {});
            case AVAssetExportSessionStatus::Cancelled:
                return completion(false, {}, QStringLiteral("cancelled"));
            default:
                // QuickTime may take a codec in general but not this stream (FLAC, VP9): the
                // source's own container then, and the copy named after it.
                if (!fileTypes.isEmpty() && !self->m_cancelled)
                    return self->exportAs(source, fileTypes, naming, replace, completion);
                return completion(false, {}, session->error());
            }
        });
}

// Checks the target before any work is queued, so a bad one fails at once on the caller's thread.
bool VideoStripper::stripFile(const QString& source, const QString& target, bool replace,
                              QString* error, std::optional<Partial> partial) {
    QString written;
    return OutputFile::checkTarget(source, target, replace, error) &&
           stripNamed(source, fixedTarget(source, target, replace), replace, &written, error,
                      std::move(partial));
}

// Blocks the caller until the export has reported. That wait is what lets the pool task use `done`
// by reference and write through `written`.
bool VideoStripper::stripNamed(const QString& source, const Naming& naming, bool replace,
                               QString* written, QString* error, std::optional<Partial> partial) {
    std::promise<QString> done;
    auto result = done.get_future();
    auto stripper = std::make_shared<VideoStripper>(Private{});
    stripper->m_partial = std::move(partial);
    QThreadPool::globalInstance()->start([stripper, source, naming, replace, written, &done] {
        stripper->run(source, naming, replace,
                      [written, &done](bool ok, const QString& path, const QString& why) {
                          *written = ok ? path : QString();
                          // An empty string stands for success, so a failure that gives no reason
                          // has to be given one here. `written` is filled first because
                          // set_value() wakes the caller.
                          done.set_value(ok ? QString()
                                            : (why.isEmpty() ? QStringLiteral("failed") : why));
                      });
    });
    *error = result.get();
    return error->isEmpty();
}
