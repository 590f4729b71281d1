#pragma once

#include "input/InputItem.h"
#include "page/LibraryAsset.h"
#include "page/ProviderData.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

// The pages of a window, one per file, in input order: load() takes a batch of input items
// (files, folders) and adds their files after the pages there.
//
// Threading contract:
// - Make the list, call its members and destroy it on one thread, its owner's (in the window,
//   the GUI thread). published() is emitted there, from its event loop, never inside load().
// - A batch loads on the global thread pool: its attachments are asked for their files there
//   (an item provider may finish on a thread of its own) and a folder is listed there, never
//   on the owner's thread. Its files arrive in input order: a file waits for every load
//   before it; a folder's files come in runs while it is listed, its first file at once.
// - A list destroyed while batches load drops what they bring.
class PageList : public QObject {
    Q_OBJECT
public:
    explicit PageList(QObject* parent = nullptr);
    ~PageList() override;

    // Loads a batch. A batch that arrives later (`appended`) skips the files already open
    // (also under another spelling of their path) and turns the window to its first file,
    // new or already open; the first batch keeps every file it names.
    void load(const QList<InputItem>& inputItems, bool appended);
    // True while a batch is still loading.
    bool isLoading() const { return m_pendingBatches > 0; }

    const QList<ProviderData>& items() const { return m_items; }
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }

    // Takes the page at `index` out of the list (the file stays where it is); the pages after
    // it move up one.
    void remove(int index);

    // Sets the library asset of each page from `from` on to what `find` gives for its file
    // name.
    void matchAssets(const std::function<std::optional<LibraryAsset>(const QString&)>& find,
                     int from = 0);

signals:
    // A run of a batch is in the list: the pages from `oldCount` on are new (none when every
    // file of the run was open already); `turnTo` is the page the window is to turn to, or -1.
    // isLoading() already says whether batches are left.
    void published(int oldCount, int turnTo);

private:
    // Takes in a run of a batch (`last` when the batch has no more); `turnTo` turns the
    // window to its first file.
    void publish(const QList<ProviderData>& items, const QStringList& keys, bool appended,
                 bool turnTo, bool last);

    QList<ProviderData> m_items;
    // Each open file as its canonical path, with its page, to find a file that is opened again.
    QHash<QString, int> m_pageOfFile;
    int m_pendingBatches = 0;
};
