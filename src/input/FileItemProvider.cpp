/*
 * Answers type questions about a local file from one identifier, looked up once and kept, and
 * hands the file's URL to a completion on a thread of the global pool.
 */
#include "input/FileItemProvider.h"

#include "input/TypeIdentifier.h"

#include <QThreadPool>

FileItemProvider::FileItemProvider(const QUrl& fileURL) : m_url(fileURL) {}

QStringList FileItemProvider::registeredTypeIdentifiers() const {
    // TypeIdentifier::forFile() gives at least "public.data", so an empty text here means only
    // that the type was not looked up yet.
    if (m_typeIdentifier.isEmpty())
        m_typeIdentifier = TypeIdentifier::forFile(m_url.toLocalFile());
    return {m_typeIdentifier};
}

bool FileItemProvider::hasItemConformingToTypeIdentifier(const QString& typeIdentifier) const {
    return registeredTypeIdentifiers().contains(typeIdentifier);
}

void FileItemProvider::loadItemForTypeIdentifier(const QString&,
                                                 std::function<void(const QVariant&)> completion) {
    // A missing or unreadable file still loads as its URL: its page then shows it empty.
    const QUrl url = m_url;
    // The task holds its own copies of the URL and the completion, so it does not need this
    // provider to be alive when it runs.
    QThreadPool::globalInstance()->start([url, completion = std::move(completion)] {
        completion(url.isLocalFile() ? QVariant(url) : QVariant());
    });
}
