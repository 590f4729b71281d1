/*
 * Runs a share from a page's file to the closed sheet. share() opens the sheet on the file itself
 * or goes on to shareCopy(), where a StripJob writes a copy behind a progress dialog and its
 * finished signal opens the sheet on the output. m_stripJob and m_shareSheet are guarded pointers
 * that clear themselves when their objects are deleted, and together they decide when shareEnded()
 * goes out.
 */
#include "app/ShareFlow.h"

#include "app/ShareSheet.h"
#include "format/Localizer.h"
#include "share/ShareText.h"
#include "share/StripJob.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QWidget>

ShareFlow::ShareFlow(QWidget* window, QString storePageLink)
    : QObject(window), m_window(window), m_storePageLink(std::move(storePageLink)) {}

ShareFlow::~ShareFlow() = default;

ShareSheet* ShareFlow::shareSheet() const {
    return qobject_cast<ShareSheet*>(m_shareSheet.data());
}

StripJob* ShareFlow::stripJob() const {
    return m_stripJob;
}

QVariantList ShareFlow::activityItems(const QUrl& url) const {
    QVariantList items{url};
    if (const QString text = ShareText::text(m_storePageLink); !text.isEmpty())
        items.append(text);
    return items;
}

void ShareFlow::share(const ProviderData& item, bool withMetaData) {
    if (item.url.isEmpty() || !item.url.isLocalFile())
        return;
    const QString path = item.url.toLocalFile();
    if (!QFileInfo(path).isFile())
        return ShareSheet::reportFailure(m_window, Localizer::text(QStringLiteral("FileMissing")));
    if (withMetaData)
        return preData(activityItems(item.url));
    shareCopy(item);
}

void ShareFlow::shareCopy(const ProviderData& item, std::optional<StripSelection> only) {
    if (item.url.isEmpty() || !item.url.isLocalFile())
        return;
    const QString path = item.url.toLocalFile();
    if (!QFileInfo(path).isFile()) {
        ShareSheet::reportFailure(m_window, Localizer::text(QStringLiteral("FileMissing")));
        // Reported as ended too, so that a caller working through several items can go on to the
        // next.
        return emit shareEnded();
    }
    // No shareEnded() here: the job already running will send its own.
    if (m_stripJob)
        return; // one copy at a time

    auto* job = new StripJob(path, item.isVideo, this, only);
    m_stripJob = job;
    // A maximum of 0 makes the dialog a busy indicator, for pictures. A video counts to 1000, so a
    // progress of 0.25 shows as 250.
    auto* progress = new QProgressDialog(Localizer::text(QStringLiteral("StrippingProgress")),
                                         Localizer::text(QStringLiteral("Cancel")), 0,
                                         item.isVideo ? 1000 : 0, m_window);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(400); // a picture is usually done before it would show
    // Otherwise the dialog would reset and hide itself on reaching its maximum, while the job may
    // still be finishing; the finished handler removes it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setValue(0);
    connect(job, &StripJob::progressChanged, progress,
            [progress](double value) { progress->setValue(int(value * 1000)); });
    connect(progress, &QProgressDialog::canceled, job, &StripJob::cancel);
    connect(job, &StripJob::finished, this,
            [this, job, progress, original = item.url](bool ok, const QString& output,
                                                       const QString& error) {
                progress->deleteLater();
                job->deleteLater();
                if (ok)
                    return preData(activityItems(QUrl::fromLocalFile(output)), true, original,
                                   job->only());
                // A cancelled job gives no message, but its share is over all the same.
                if (!job->isCancelled())
                    ShareSheet::reportFailure(
                        m_window, Localizer::text(QStringLiteral("ShareFailed")).arg(error));
                emit shareEnded();
            });
    job->start();
}

void ShareFlow::preData(const QVariantList& activityItems, bool withoutMetadata,
                        const QUrl& original, std::optional<StripSelection> only) {
    // The old sheet is deleted later, from the event loop. By then m_shareSheet names the new one,
    // so the old sheet's destroyed handler does not report an end.
    if (m_shareSheet)
        m_shareSheet->close();
    auto* sheet = new ShareSheet(activityItems, withoutMetadata, m_window);
    if (only)
        sheet->setPartial(*only);
    sheet->checkPrivacy(original);
    connect(sheet, &ShareSheet::shareWithoutMetadataRequested, this,
            &ShareFlow::shareWithoutMetadataRequested);
    connect(sheet, &ShareSheet::shareWithoutLocationRequested, this,
            &ShareFlow::shareWithoutLocationRequested);
    // A sheet that hands over to a copy's sheet ends its share with that one.
    connect(sheet, &QObject::destroyed, this, [this, sheet] {
        // The pointer may be cleared already or still name this sheet; both mean that no other
        // sheet took over. While a job exists the share goes on with the copy, and the end comes
        // from there.
        if ((!m_shareSheet || m_shareSheet.data() == sheet) && !m_stripJob)
            emit shareEnded();
    });
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_shareSheet = sheet;
    sheet->open();
}
