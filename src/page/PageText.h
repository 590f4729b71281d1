#pragma once

#include "page/JsonWriter.h"
#include "page/PageModel.h"

#include <QJsonObject>
#include <QString>

// A page as the command line prints it: the same texts the window shows, as lines of text or
// as a JSON object, and the metadata text the copy action puts on the clipboard.
namespace PageText {

QString text(const PageModel& model);
// The page as a JSON object: the members written into an object the writer has open (the
// fast way, for many files), or the object itself.
void writeJson(const PageModel& model, JsonWriter& writer);
QJsonObject json(const PageModel& model);
// The metadata text: an image's property dictionary; a video's or audio file's figures, place
// and rows; empty for a file that did not read.
QString copyText(const PageModel& model);

// What the file gives away (the model's findings): the name, then one finding a line with
// its category; and the same as a JSON object.
QString privacyText(const PageModel& model);
QJsonObject privacyJson(const PageModel& model);

} // namespace PageText
