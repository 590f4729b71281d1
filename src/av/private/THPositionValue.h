#pragma once

#include "platform/AVMetadataItem.h"

#include <QVariant>

#include <optional>

// Track and disc positions ("n of count") share their storage forms.
namespace THPositionValue {

// {numberKey: n, countKey: count} of an iTunes binary atom (two reserved bytes, 16-bit
// number, 16-bit count) or a text "n" / "n/count"; a part that is missing holds the null
// marker. None for any other value.
QVariant displayValue(const AVMetadataItem& item, const QString& numberKey,
                      const QString& countKey);

// The item carrying such a dictionary, in the form of `item` (binary atom or text).
std::optional<AVMetadataItem> itemFromDisplayValue(const QVariant& value,
                                                   const AVMetadataItem& item,
                                                   const QString& numberKey,
                                                   const QString& countKey);

} // namespace THPositionValue
