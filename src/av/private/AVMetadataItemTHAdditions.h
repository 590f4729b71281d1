#pragma once

#include "platform/AVMetadataItem.h"

#include <QString>

namespace THAdditions {

// An item's key as text: a text key as it is; a four-character code as its bytes, most
// significant first, leading zero bytes dropped, cut at the first zero byte, a leading 0xA9
// written as "@" (0xA96E616D gives "@nam"); no text when the bytes are not UTF-8;
// "<<unknown>>" for any other key.
QString keyString(const AVMetadataItem& item);

} // namespace THAdditions
