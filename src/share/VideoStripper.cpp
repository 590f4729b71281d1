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

std::shared_ptr<VideoStripper> VideoStripper::start(const QString& source, const QString& target,
                                                    bool replace, Completion completion) {
    auto stripper = std::make_shared<VideoStripper>(Private{});
    // Opening the file to choose the container reads it: off the caller's thread too.
    QThreadPool::globalInstance()->start([stripper, source, target, replace, completion] {
        stripper->run(
            source, target, {}, replace,
            [completion](bool ok, const QString&, const QString& error) { completion(ok, error); });
    });
    return stripper;
}

std::shared_ptr<VideoStripper> VideoStripper::startInFolder(const QString& source,
                                                            const QString& folder,
                                                            FolderCompletion completion) {
    auto stripper = std::make_shared<VideoStripper>(Private{});
    QThreadPool::globalInstance()->start([stripper, source, folder, completion] {
        stripper->run(source, {}, folder, false, completion);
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

void VideoStripper::run(const QString& source, QString target, const QString& folder, bool replace,
                        const FolderCompletion& completion) {
    QString error;
    if (m_cancelled)
        return completion(false, {}, QStringLiteral("cancelled"));
    if (folder.isEmpty() && !OutputFile::checkTarget(source, target, replace, &error))
        return completion(false, {}, error);
    const auto asset = AVAsset::assetWithURL(QUrl::fromLocalFile(source));
    const auto probe =
        AVAssetExportSession::initWithAsset(asset, AVAssetExportPresetHighestQuality);
    const QStringList types = probe->compatibleFileTypes();
    if (types.isEmpty()) {
        const QString reason = asset->errorString();
        return completion(
            false, {}, reason.isEmpty() ? AVAssetExportSession::noCopyableStreamError() : reason);
    }
    if (!folder.isEmpty()) {
        const QString suffix = types.first() == AVFileTypeQuickTimeMovie
                                   ? QStringLiteral("mov")
                                   : QFileInfo(source).suffix();
        target = QDir(folder).filePath(
            ImageStripper::outputFileName(QFileInfo(source).fileName(), suffix));
        if (!OutputFile::checkTarget(source, target, replace, &error))
            return completion(false, {}, error);
    }
    exportAs(source, types, target, replace, completion);
}

void VideoStripper::exportAs(const QString& source, QStringList fileTypes, const QString& target,
                             bool replace, const FolderCompletion& completion) {
    auto session = AVAssetExportSession::initWithAsset(
        AVAsset::assetWithURL(QUrl::fromLocalFile(source)), AVAssetExportPresetHighestQuality);
    session->setOutputURL(QUrl::fromLocalFile(target));
    session->setReplacesExistingFile(replace);
    session->setOutputFileType(fileTypes.takeFirst());
    session->setMetadata({}); // none at all
    // Nor what the pictures themselves carry.
    session->setSampleFilterFactory(CodedSampleFilter::factory());
    {
        std::lock_guard lock(m_mutex);
        m_session = session;
    }
    if (m_cancelled)
        session->cancelExport();
    auto self = shared_from_this();
    session->exportAsynchronouslyWithCompletionHandler(
        [self, session, source, fileTypes, target, replace, completion] {
            switch (session->status()) {
            case AVAssetExportSessionStatus::Completed:
                return completion(true, target, {});
            case AVAssetExportSessionStatus::Cancelled:
                return completion(false, {}, QStringLiteral("cancelled"));
            default:
                // QuickTime may take a codec in general but not this stream (FLAC, VP9).
                if (!fileTypes.isEmpty() && !self->m_cancelled)
                    return self->exportAs(source, fileTypes, target, replace, completion);
                return completion(false, {}, session->error());
            }
        });
}

QString VideoStripper::outputSuffix(const QString& source) {
    const auto probe = AVAssetExportSession::initWithAsset(
        AVAsset::assetWithURL(QUrl::fromLocalFile(source)), AVAssetExportPresetHighestQuality);
    const QStringList types = probe->compatibleFileTypes();
    if (types.isEmpty())
        return {};
    return types.first() == AVFileTypeQuickTimeMovie ? QStringLiteral("mov")
                                                     : QFileInfo(source).suffix();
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
