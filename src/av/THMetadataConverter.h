#pragma once

#include "platform/AVMetadataItem.h"

#include <QVariant>

// Turns a metadata item into what a page shows for its key.
//
// A display value is a QString, a QImage, a QVariantMap of field name to value (one item that
// fills several fields; an entry holding nullMarker() leaves its field unchanged) or an
// invalid QVariant for none.
class THMetadataConverter {
public:
    virtual ~THMetadataConverter() = default;

    virtual QVariant displayValueFromMetadataItem(const AVMetadataItem& item) const = 0;

    // The entry of a display dictionary that leaves its field as it is.
    static QVariant nullMarker() { return QVariant::fromValue(nullptr); }
    static bool isNullMarker(const QVariant& value) {
        return value.metaType() == QMetaType::fromType<std::nullptr_t>();
    }
};
