#pragma once

#include <QImage>
#include <QList>

// Whether a picture stored beside a file's main picture (an EXIF thumbnail, a preview) shows
// something the main picture does not: the whole frame of a picture that was cropped since,
// what a redaction covered, or another picture altogether. A thumbnail that editors leave
// stale is a known way that photos leak.
//
// Both pictures are compared small, as luminance normalised for brightness and contrast
// (cameras render thumbnails with tones of their own), after the bars a thumbnail may carry to
// fill its frame are taken off; a thumbnail stored turned or mirrored is the same picture
// when one of the eight orientations matches. A blank or token main picture (a few pixels, one
// colour) beside a thumbnail that shows something differs from it. Pure functions; callable
// from any thread.
class HiddenPictureCheck {
public:
    // The share (0...1) of the compared points where the two pictures differ by more than
    // their contrast: near 0 for the same picture at another size and quality.
    static double difference(const QImage& picture, const QImage& embedded);
    // True when the difference is above what rendering and compression alone make.
    static bool differs(const QImage& picture, const QImage& embedded);
    // How many of `embedded` differ from `picture`.
    static int countDiffering(const QImage& picture, const QList<QImage>& embedded);
};
