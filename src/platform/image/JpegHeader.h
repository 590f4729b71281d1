#pragma once

#include "platform/ReadError.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// What the JPEG markers before the scan data say: frame size and layout (SOF), the JFIF
// segment and the ICC profile (APP2). Reads only the marker segments, never the scan.
//
// Damage is read past where it can be: stray bytes between segments are skipped up to the
// next valid marker, and a file cut short keeps what its segments said before the cut.
struct JpegHeader {
    bool valid = false;                // a frame header (SOF) was read: the size is known
    ReadError error = ReadError::None; // why not, or what went wrong after it
    int width = 0;
    int height = 0;
    int components = 0;
    int precision = 0;
    bool progressive = false;
    bool arithmetic = false; // arithmetic-coded (SOF9 and above)
    bool hasJfif = false;
    int jfifMajor = 0;
    int jfifMinor = 0;
    int densityUnit = 0;
    int xDensity = 0;
    int yDensity = 0;
    QByteArray iccProfile;
    qint64 scanStart = -1; // offset of the entropy-coded data; -1 when the data ends before it
    bool needMore = false; // the markers before the scan run past the bytes given
    int strayRuns = 0;     // runs of stray bytes skipped between segments

    // `data` may be the start of a longer file: `needMore` then says whether the markers
    // before the scan reach beyond it.
    static JpegHeader parse(const uchar* data, qint64 size);

    // The number of scans (SOS markers) from `from` to the device's end, counted up to
    // `stopAfter` + 1 at most: a decoder makes one pass over the picture for each.
    static int countScans(QIODevice& device, qint64 from, int stopAfter);
};
