#pragma once

#include "input/ItemProvider.h"

#include <QUrl>

// An attachment that is a local file: its type identifier comes from the file's MIME type
// (name and content); it loads as its file URL on a pool thread.
class FileItemProvider : public ItemProvider {
public:
    explicit FileItemProvider(const QUrl& fileURL);

    QStringList registeredTypeIdentifiers() const override;
    bool hasItemConformingToTypeIdentifier(const QString& typeIdentifier) const override;
    void loadItemForTypeIdentifier(const QString& typeIdentifier,
                                   std::function<void(const QVariant& item)> completion) override;

    QUrl fileURL() const { return m_url; }

private:
    QUrl m_url;
    mutable QString m_typeIdentifier; // made on first use, on the loading thread
};
