#pragma once

#include <QString>

// The text every share hands on after the file: "ShareTitle" filled with the product name and
// the store page link (a setting). An empty link means the user wants no such text: empty.
// Any thread.
namespace ShareText {

QString text(const QString& storePageLink);

} // namespace ShareText
