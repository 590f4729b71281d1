#pragma once

#include "PageModel.h"

#include <QJsonObject>
#include <QString>

// A page as the command line prints it: the same texts the window shows, as lines of text or
// as a JSON object, and the metadata text the copy action puts on the clipboard.
namespace PageText {

QString text(const PageModel& model);
QJsonObject json(const PageModel& model);
// The metadata text of an image (empty for a video, which has no property dictionary).
QString copyText(const PageModel& model);

} // namespace PageText
