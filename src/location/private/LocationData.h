#pragma once

#include <QString>

// Where the compiled map and place data (land.bin, places.bin) are found at run time:
// $LUMIVANT_DATA_DIR when set, else share/lumivant beside the running build tree or under the
// install prefix. Safe from any thread.
namespace LocationData {

// The directory holding `fileName`, or an empty text when no candidate has it.
QString directoryFor(const QString& fileName);

// The full path of a data file, or an empty text when it is nowhere.
QString pathOf(const QString& fileName);

} // namespace LocationData
