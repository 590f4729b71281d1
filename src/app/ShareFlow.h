#pragma once

#include "page/ProviderData.h"
#include "share/StripSelection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <optional>

class QWidget;
class ShareSheet;
class StripJob;

// Passing a page's file on: as it is, or as a copy without its metadata made first (with
// progress and cancel; a failure is reported), through the share sheet. One sheet and one
// copy at a time; the sheet and the messages are window-modal over `window`.
//
// Threads: GUI thread only. The copy is made by a StripJob on a worker; the sheet reads the
// file on pool threads.
class ShareFlow : public QObject {
    Q_OBJECT
public:
    // `storePageLink` is the link at the end of the share text; empty: shares add no text.
    ShareFlow(QWidget* window, QString storePageLink);
    ~ShareFlow() override;

    // True: the item's file as it is; false: a copy without its metadata, made first.
    void share(const ProviderData& item, bool withMetaData);
    // A copy without its metadata, or with `only` without just what that names ("Share
    // without location"), made first.
    void shareCopy(const ProviderData& item, std::optional<StripSelection> only = std::nullopt);
    // Opens the share sheet with the activity items (the file's URL, then the share text).
    // `original` is the file a copy without metadata was made from; `only` what that copy
    // left out when it kept the rest.
    void preData(const QVariantList& activityItems, bool withoutMetadata = false,
                 const QUrl& original = QUrl(), std::optional<StripSelection> only = std::nullopt);

    ShareSheet* shareSheet() const;
    StripJob* stripJob() const;

signals:
    // The sheet of a file shared as it is was asked for a copy without metadata instead.
    void shareWithoutMetadataRequested();
    // ... or for a copy without its location.
    void shareWithoutLocationRequested();
    // A share is over: its sheet closed, or its copy failed or was cancelled.
    void shareEnded();

private:
    QVariantList activityItems(const QUrl& url) const;

    QWidget* m_window;
    QString m_storePageLink;
    // The sheet as a widget: its destroyed() comes from ~QWidget, when it is no ShareSheet any
    // more, and the pointer must not be taken as one then.
    QPointer<QWidget> m_shareSheet;
    QPointer<StripJob> m_stripJob;
};
