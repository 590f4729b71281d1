#include "share/VideoStripper.h"

#include "platform/AVAsset.h"
#include "platform/AVAssetExportSession.h"
#include "platform/AVFoundationKeys.h"
#include "share/OutputFile.h"

#include <QFile>
#include <QThreadPool>

#include <future>

VideoStripper::VideoStripper(Private) {}

std::shared_ptr<VideoStripper> VideoStripper::start(const QString& source, const QString& target,
                                                    bool replace, Completion completion) {
    auto stripper = std::make_shared<VideoStripper>(Private{});
    // Opening the file to choose the container reads it: off the caller's thread too.
    QThreadPool::globalInstance()->start([stripper, source, target, replace, completion] {
        stripper->run(source, target, replace, completion);
    });
    return stripper;
}

std::shared_ptr<AVAssetExportSession> VideoStripper::session() const {
    std::lock_guard lock(m_mutex);
    return m_session;
}

float VideoStripper::progress() const {
    const auto current = session();
    return current ? current->progress() : 0.0f;
}

void VideoStripper::cancel() {
    m_cancelled = true;
    if (const auto current = session())
        current->cancelExport();
}

void VideoStripper::run(const QString& source, const QString& target, bool replace,
                        Completion completion) {
    QString error;
    if (m_cancelled)
        return completion(false, QStringLiteral("cancelled"));
    if (!OutputFile::checkTarget(source, target, replace, &error))
        return completion(false, error);
    const auto asset = AVAsset::assetWithURL(QUrl::fromLocalFile(source));
    const auto probe =
        AVAssetExportSession::initWithAsset(asset, AVAssetExportPresetHighestQuality);
    const QStringList types = probe->compatibleFileTypes();
    if (types.isEmpty()) {
        const QString reason = asset->errorString();
        return completion(false, reason.isEmpty()
                                     ? QStringLiteral("no video or audio stream that can be copied")
                                     : reason);
    }
    exportAs(source, types, target, replace, completion);
}

void VideoStripper::exportAs(const QString& source, QStringList fileTypes, const QString& target,
                             bool replace, const Completion& completion) {
    auto session = AVAssetExportSession::initWithAsset(
        AVAsset::assetWithURL(QUrl::fromLocalFile(source)), AVAssetExportPresetHighestQuality);
    const QString temporary = OutputFile::temporaryPathFor(target);
    session->setOutputURL(QUrl::fromLocalFile(temporary));
    session->setOutputFileType(fileTypes.takeFirst());
    session->setMetadata({}); // none at all
    {
        std::lock_guard lock(m_mutex);
        m_session = session;
    }
    if (m_cancelled)
        session->cancelExport();
    auto self = shared_from_this();
    session->exportAsynchronouslyWithCompletionHandler(
        [self, session, source, fileTypes, temporary, target, replace, completion] {
            QString failure;
            switch (session->status()) {
            case AVAssetExportSessionStatus::Completed:
                if (OutputFile::commit(temporary, target, replace, &failure))
                    return completion(true, {});
                return completion(false, failure);
            case AVAssetExportSessionStatus::Cancelled:
                return completion(false, QStringLiteral("cancelled"));
            default:
                // QuickTime may take a codec in general but not this stream (FLAC, VP9).
                if (!fileTypes.isEmpty() && !self->m_cancelled)
                    return self->exportAs(source, fileTypes, target, replace, completion);
                return completion(false, session->error());
            }
        });
}

bool VideoStripper::stripFile(const QString& source, const QString& target, bool replace,
                              QString* error) {
    std::promise<QString> done;
    auto result = done.get_future();
    const auto stripper = start(source, target, replace, [&done](bool ok, const QString& why) {
        done.set_value(ok ? QString() : (why.isEmpty() ? QStringLiteral("failed") : why));
    });
    *error = result.get();
    return error->isEmpty();
}
