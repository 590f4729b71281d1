#pragma once

#include <QString>

// Where the compiled map and place data (land.bin, places.bin, regions.bin) are found at run time:
// $LUMIVANT_DATA_DIR when set, else share/lumivant beside the running build tree or under the
// install prefix. Safe from any thread.
namespace LocationData {

// The directory holding `fileName`, or an empty text when no candidate has it.
QString directoryFor(const QString& fileName);

// The full path of a data file, or an empty text when it is nowhere.
QString pathOf(const QString& fileName);

// An index over a data file (a class constructed from the file's path, with isValid()),
// made for the process and never freed; null when the file is missing or damaged. Callers
// keep it in a function-local static, which makes the opening once-only.
template <typename Index> const Index* openIndex(const QString& fileName) {
    auto* opened = new Index(pathOf(fileName));
    if (opened->isValid())
        return opened;
    delete opened;
    return nullptr;
}

} // namespace LocationData
