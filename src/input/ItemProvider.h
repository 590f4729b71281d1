#pragma once

#include <QStringList>
#include <QVariant>

#include <functional>

// One attachment of an input item: what it can be loaded as (type identifiers, most specific
// first) and the load itself. The completion gets the loaded item (a QUrl) or an invalid
// QVariant when loading failed; it may run on any thread.
class ItemProvider {
public:
    virtual ~ItemProvider() = default;
    virtual QStringList registeredTypeIdentifiers() const = 0;
    virtual bool hasItemConformingToTypeIdentifier(const QString& typeIdentifier) const = 0;
    virtual void
    loadItemForTypeIdentifier(const QString& typeIdentifier,
                              std::function<void(const QVariant& item)> completion) = 0;
};
