#include "page/PageList.h"

#include "format/DebugLog.h"
#include "input/FileItemProvider.h"
#include "input/FolderListing.h"
#include "input/TypeIdentifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace {

// The shared result of one batch of loads: a slot per attachment in input order, and a count
// of loads still running (plus one while loads are still being started).
struct Batch {
    QMutex mutex;
    std::vector<std::optional<ProviderData>> entries;
    int pending = 1;
    size_t published = 0;    // entries handed to the list so far
    bool handedOver = false; // whether any run has gone to the list
};

// A run of a batch on its way to the list: its items, the files they are (to find a file that
// is opened again) and whether it is the batch's first run.
struct Part {
    QList<ProviderData> items;
    QStringList keys;
    bool first = false;
};

// What identifies a file that is opened again under another spelling of its path. Links are
// not followed: a folder of links to one picture still shows every name it holds.
QString fileKey(const QUrl& url) {
    if (!url.isLocalFile())
        return url.toString();
    return QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
}

// The entries not yet handed over: up to the first still loading, or (at the end) all of
// them, skipping those that gave nothing. Called with the batch's mutex held.
QList<ProviderData> takeReady(Batch& batch, bool all) {
    QList<ProviderData> items;
    size_t i = batch.published;
    for (; i < batch.entries.size(); ++i) {
        if (batch.entries[i])
            items.append(*batch.entries[i]);
        else if (!all)
            break;
    }
    batch.published = i;
    return items;
}

// The folder an attachment stands for, when it is a local folder.
QString folderOf(const ItemProvider& provider) {
    const auto* file = dynamic_cast<const FileItemProvider*>(&provider);
    if (!file || !file->fileURL().isLocalFile())
        return {};
    const QString path = file->fileURL().toLocalFile();
    return QFileInfo(path).isDir() ? path : QString();
}

// A folder's media files as entries of the batch, listed as they are needed: the first page
// is handed over as soon as it is found, the others in runs, while the listing goes on.
void listFolder(const QString& folder, Batch& batch, const std::function<void()>& publishReady) {
    FolderListing listing(folder, {});
    int added = 0;
    while (const std::optional<FolderListing::Entry> entry = listing.next()) {
        using Kind = FolderListing::Entry::Kind;
        if (entry->kind != Kind::Image && entry->kind != Kind::Video)
            continue;
        {
            QMutexLocker lock(&batch.mutex);
            batch.entries.emplace_back(ProviderData(QUrl::fromLocalFile(entry->path), std::nullopt,
                                                    entry->kind == Kind::Video));
        }
        if (++added == 1 || added % 100 == 0)
            publishReady();
    }
}

// Called with the batch's mutex held, so that the runs go out in order.
Part takePart(Batch& batch, bool all) {
    Part part;
    part.items = takeReady(batch, all);
    part.first = !batch.handedOver && !part.items.isEmpty();
    batch.handedOver = batch.handedOver || part.first;
    for (const ProviderData& item : std::as_const(part.items))
        part.keys.append(fileKey(item.url));
    return part;
}

} // namespace

PageList::PageList(QObject* parent) : QObject(parent) {}

PageList::~PageList() = default;

void PageList::load(const QList<InputItem>& inputItems, bool appended) {
    auto batch = std::make_shared<Batch>();
    ++m_pendingBatches;
    QPointer<PageList> self(this);
    // Only the first run of a batch that arrives later turns the window to it.
    const auto post = [self, appended](const Part& part, bool last) {
        QMetaObject::invokeMethod(
            qApp,
            [self, part, appended, last] {
                if (self)
                    self->publish(part.items, part.keys, appended, appended && part.first, last);
            },
            Qt::QueuedConnection);
    };
    const auto finish = [batch, post] {
        QMutexLocker lock(&batch->mutex);
        post(takePart(*batch, true), true);
    };
    const auto publishReady = [batch, post] {
        QMutexLocker lock(&batch->mutex);
        const Part part = takePart(*batch, false);
        if (!part.items.isEmpty())
            post(part, false);
    };
    QThreadPool::globalInstance()->start([inputItems, batch, finish, publishReady] {
        for (const InputItem& item : inputItems) {
            for (const auto& provider : item.attachments) {
                if (!provider)
                    continue;
                if (const QString folder = folderOf(*provider); !folder.isEmpty()) {
                    listFolder(folder, *batch, publishReady);
                    continue;
                }
                const QString type = provider->registeredTypeIdentifiers().value(0);
                if (!provider->hasItemConformingToTypeIdentifier(type))
                    continue; // contributes nothing and holds nothing up
                size_t entry;
                {
                    QMutexLocker lock(&batch->mutex);
                    entry = batch->entries.size();
                    batch->entries.emplace_back();
                    ++batch->pending;
                }
                provider->loadItemForTypeIdentifier(
                    type, [batch, entry, type, finish](const QVariant& loaded) {
                        qCDebug(lumivantDebug, "url = %s", qUtf8Printable(loaded.toString()));
                        const QUrl url = loaded.toUrl();
                        bool last;
                        {
                            QMutexLocker lock(&batch->mutex);
                            batch->entries[entry] =
                                ProviderData(url, std::nullopt, TypeIdentifier::isVideo(type));
                            last = --batch->pending == 0;
                        }
                        if (last)
                            finish();
                    });
            }
        }
        bool last;
        {
            QMutexLocker lock(&batch->mutex);
            last = --batch->pending == 0;
        }
        if (last)
            finish();
    });
}

void PageList::publish(const QList<ProviderData>& items, const QStringList& keys, bool appended,
                       bool turnTo, bool last) {
    if (last)
        --m_pendingBatches;
    const int oldCount = size();
    // The page an arriving batch turns to: its first file, new or already open.
    int target = -1;
    for (int i = 0; i < items.size(); ++i) {
        const ProviderData& item = items.at(i);
        const QString& key = keys.at(i);
        const int open = appended && !item.url.isEmpty() ? m_pageOfFile.value(key, -1) : -1;
        if (open < 0) {
            m_items.append(item);
            if (!item.url.isEmpty() && !m_pageOfFile.contains(key))
                m_pageOfFile.insert(key, size() - 1);
        }
        if (target < 0)
            target = open >= 0 ? open : size() - 1;
    }
    emit published(oldCount, turnTo ? target : -1);
}

void PageList::matchAssets(const std::function<std::optional<LibraryAsset>(const QString&)>& find,
                           int from) {
    for (qsizetype i = std::max(0, from); i < m_items.size(); ++i) {
        ProviderData& item = m_items[i];
        if (!item.url.isEmpty())
            item.asset = find(item.url.fileName());
    }
}

void PageList::remove(int index) {
    if (index < 0 || index >= size())
        return;
    m_items.removeAt(index);
    for (auto it = m_pageOfFile.begin(); it != m_pageOfFile.end();) {
        if (it.value() == index) {
            it = m_pageOfFile.erase(it);
            continue;
        }
        if (it.value() > index)
            --it.value();
        ++it;
    }
}
