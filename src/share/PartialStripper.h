#pragma once

#include "share/PrivacyFinding.h"
#include "share/StripSelection.h"

#include <QList>
#include <QString>

// Copies of pictures without only part of their metadata (StripSelection): the metadata is
// rewritten by the image library's writer without the chosen entries; the picture data and
// every other entry are copied as they are. JPEG, PNG, WebP and TIFF files; other formats are
// refused with the reason. The copy is written as ImageStripper writes (a new file renamed
// into place, with at most the original's permission bits; the original is never the target).
//
// Pure functions of the files; callable from any thread.
namespace PartialStripper {

// `findings` are what the original gives away (its keys are left out where they belong to the
// selection; none: the selection's own key list alone decides).
bool stripFile(const QString& source, const QString& target, bool replace,
               const StripSelection& selection, const QList<PrivacyFinding>& findings,
               QString* error);

// Into `folder` under the original's name; `written` gets the path.
bool stripIntoFolder(const QString& source, const QString& folder, bool replace,
                     const StripSelection& selection, const QList<PrivacyFinding>& findings,
                     QString* written, QString* error);

} // namespace PartialStripper
