#pragma once

#include "platform/AVMetadataItem.h"

#include <QVariant>

// Track and disc positions ("n of count") share their storage forms.
namespace THPositionValue {

// {numberKey: n, countKey: count} of an iTunes binary atom (two reserved bytes, 16-bit
// number, 16-bit count) or a text "n" / "n/count"; a part that is missing holds the null
// marker. None for any other value.
QVariant displayValue(const AVMetadataItem& item, const QString& numberKey,
                      const QString& countKey);

} // namespace THPositionValue
