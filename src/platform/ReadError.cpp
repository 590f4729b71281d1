/*
 * Maps each failure reason to a localization key and an English text through one constant table,
 * and tests a path before a reader opens it. key() and text() both go through entryOf(), which
 * uses the reason's numeric value as the row index; two compile-time checks keep rows and
 * enumeration aligned. checkPath() does not use the table: it asks the file system and returns a
 * reason that text() can then turn into words.
 */
#include "platform/ReadError.h"

#include "format/Localizer.h"

#include <QFileInfo>

#include <iterator>

namespace {

struct Entry {
    ReadError error;
    const char* key;
    const char* english; // shown when no translation table is installed
};

// A new reason needs its row at the same position as in the enumeration, or the build stops. The
// None row must stay first, since it is also the fallback.
constexpr Entry kEntries[] = {
    {ReadError::None, "", ""},
    {ReadError::NotLocalFile, "ReadErrorNotLocalFile", "not a local file"},
    {ReadError::NoSuchFile, "ReadErrorNoSuchFile", "no such file"},
    {ReadError::NotRegularFile, "ReadErrorNotRegularFile", "not a regular file"},
    {ReadError::PermissionDenied, "ReadErrorPermissionDenied", "permission denied"},
    {ReadError::CannotOpen, "ReadErrorCannotOpen", "cannot open the file"},
    {ReadError::EmptyFile, "ReadErrorEmptyFile", "empty file"},
    {ReadError::UnknownFormat, "ReadErrorUnknownFormat", "unknown image format"},
    {ReadError::NotMediaFile, "ReadErrorNotMediaFile", "not a media file"},
    {ReadError::CorruptStructure, "ReadErrorCorruptStructure", "corrupt file structure"},
    {ReadError::TruncatedData, "ReadErrorTruncatedData", "truncated image data"},
    {ReadError::InvalidImageSize, "ReadErrorInvalidImageSize", "invalid image size"},
    {ReadError::NoImageFrame, "ReadErrorNoImageFrame", "no image frame"},
    {ReadError::UnreadableMetadata, "ReadErrorUnreadableMetadata", "unreadable metadata"},
    {ReadError::TooLarge, "ReadErrorTooLarge", "image too large to decode"},
    {ReadError::CannotDecode, "ReadErrorCannotDecode", "cannot decode image"},
    {ReadError::NoVideoTrack, "ReadErrorNoVideoTrack", "no video track"},
    {ReadError::NoVideoFrame, "ReadErrorNoVideoFrame", "no video frame"},
    {ReadError::TimedOut, "ReadErrorTimedOut", "timed out"},
    {ReadError::OutOfMemory, "ReadErrorOutOfMemory", "out of memory"},
    {ReadError::NeedsApplication, "ReadErrorNeedsApplication",
     "video and audio files need the full application"},
    {ReadError::NoFullSizePicture, "ReadErrorNoFullSizePicture",
     "no full-size picture can be decoded"},
};

// One entry per reason, in the order of the enumeration, so that a reason is its index.
static_assert(std::size(kEntries) == size_t(ReadError::Count), "every reason has a text");
// Equal counts alone would let two swapped rows through, and each of those reasons would then show
// the other's text.
constexpr bool inOrder() {
    for (size_t i = 0; i < std::size(kEntries); ++i)
        if (kEntries[i].error != ReadError(i))
            return false;
    return true;
}
static_assert(inOrder(), "the texts are in the order of the reasons");

// A value outside the table gets the None row. Count itself is 22, one past the last index, so it
// falls back too.
const Entry& entryOf(ReadError error) {
    const auto index = size_t(error);
    return index < std::size(kEntries) ? kEntries[index] : kEntries[0];
}

} // namespace

namespace ReadErrors {

QString key(ReadError error) {
    return QString::fromLatin1(entryOf(error).key);
}

QString text(ReadError error) {
    const Entry& entry = entryOf(error);
    // Testing the row instead of the argument also covers out-of-range values, so no empty key is
    // looked up.
    if (entry.error == ReadError::None)
        return {};
    return Localizer::text(QString::fromLatin1(entry.key), entry.english);
}

ReadError checkPath(const QString& path) {
    const QFileInfo info(path);
    // The order decides the answer: a missing path would fail isFile() as well and be reported as
    // not regular.
    if (!info.exists())
        return ReadError::NoSuchFile;
    if (!info.isFile())
        return ReadError::NotRegularFile;
    if (!info.isReadable())
        return ReadError::PermissionDenied;
    // This describes the file at the moment of the check; opening it later can still fail.
    return ReadError::None;
}

} // namespace ReadErrors
