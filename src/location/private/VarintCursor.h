#pragma once

#include <QtGlobal>

// A bounded reader of the varints (LEB128, and zigzag for signed values) of one cell of the
// compiled map and region data: it never reads past `end`, and damaged data (a varint that
// runs on) sets `ok` to false and reads as 0.
struct VarintCursor {
    const uchar* p;
    const uchar* end;
    bool ok = true;

    quint64 varint() {
        quint64 value = 0;
        int shift = 0;
        while (p < end && shift < 63) {
            const uchar byte = *p++;
            value |= quint64(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
            shift += 7;
        }
        ok = false;
        return 0;
    }
    qint64 svarint() {
        const quint64 v = varint();
        return (v & 1) ? -qint64((v + 1) >> 1) : qint64(v >> 1);
    }
};
