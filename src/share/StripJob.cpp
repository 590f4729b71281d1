/*
 * Makes one stripped copy: start() creates the folder, then hands the work to VideoStripper for a
 * movie or to a task on the global pool for a picture. Each outcome comes back as a queued call to
 * complete(), which tidies the folder and emits finished. m_done lets only the first outcome
 * through, and m_cancelled turns even a copy that succeeded into a failure.
 */
#include "share/StripJob.h"

#include "share/ExportDirectory.h"
#include "share/ImageStripper.h"
#include "share/PartialStripper.h"
#include "share/VideoStripper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

StripJob::StripJob(const QString& source, bool isVideo, QObject* parent,
                   std::optional<StripSelection> only)
    : QObject(parent), m_source(source), m_isVideo(isVideo), m_only(std::move(only)) {}

StripJob::~StripJob() {
    if (m_video && !m_done)
        m_video->cancel();
}

void StripJob::start(const QString& base) {
    QString error;
    m_folder =
        base.isEmpty() ? ExportDirectory::create(&error) : ExportDirectory::create(&error, base);
    if (m_folder.isEmpty()) {
        // Reported after start() returns, like every other outcome.
        QMetaObject::invokeMethod(
            this, [this, error] { complete(false, {}, error); }, Qt::QueuedConnection);
        return;
    }
    // The job may be deleted while a worker still runs, so the result is posted to qApp and the
    // pointer is tested there, on the thread that also deletes the job. The workers get copies of
    // the paths and never touch the job itself.
    QPointer<StripJob> self(this);
    const auto deliver = [self](bool ok, const QString& path, const QString& error) {
        QMetaObject::invokeMethod(
            qApp,
            [self, ok, path, error] {
                if (self)
                    self->complete(ok, path, error);
            },
            Qt::QueuedConnection);
    };
    const QString source = m_source;
    const QString folder = m_folder;
    if (m_isVideo) {
        std::optional<VideoStripper::Partial> partial;
        // The findings stay empty here, so removesMovieKey() decides by its key patterns alone.
        if (m_only)
            partial = VideoStripper::Partial{*m_only, {}};
        m_video = VideoStripper::startInFolder(
            source, folder,
            [deliver](bool ok, const QString& written, const QString& error) {
                deliver(ok, ok ? written : QString(), error);
            },
            partial);
        m_progressTimer = new QTimer(this);
        connect(m_progressTimer, &QTimer::timeout, this,
                [this] { emit progressChanged(m_video->progress()); });
        m_progressTimer->start(100);
        return;
    }
    QThreadPool::globalInstance()->start([source, folder, deliver, only = m_only] {
        QString written;
        QString error;
        const bool ok =
            only ? PartialStripper::stripIntoFolder(source, folder, false, *only, {}, &written,
                                                    &error)
                 : ImageStripper::stripIntoFolder(source, folder, false, &written, &error);
        deliver(ok, written, error);
    });
}

void StripJob::cancel() {
    if (m_done)
        return;
    m_cancelled = true;
    if (m_video)
        m_video->cancel();
}

void StripJob::complete(bool ok, const QString& outputPath, const QString& error) {
    if (m_done)
        return;
    m_done = true;
    if (m_progressTimer)
        m_progressTimer->stop();
    // The file has to go before the folder: rmdir() removes only an empty directory.
    if (m_cancelled && ok) {
        ok = false; // a picture that was done before the cancel arrived
        QFile::remove(outputPath);
    }
    if (!ok && !m_folder.isEmpty())
        QDir().rmdir(m_folder); // empty: nothing of a failed copy is left
    if (ok)
        emit progressChanged(1.0);
    emit finished(ok, ok ? outputPath : QString(),
                  m_cancelled ? QStringLiteral("cancelled") : error);
}
