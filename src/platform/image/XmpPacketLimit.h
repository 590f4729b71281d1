#pragma once

#include <QByteArray>

// The caps on the XMP packets that are parsed ("maxXmpBytes", "maxXmpProperties"). The cost
// of Exiv2's XMP parse grows faster than the packet: 100,000 properties take minutes. A packet
// above a cap is skipped, with a line in the debug log; the file's other metadata is read.
// Immutable; safe to use from any thread.
class XmpPacketLimit {
public:
    XmpPacketLimit(qint64 maxBytes, qint64 maxProperties);
    // The caps of the user's settings.
    static XmpPacketLimit fromSettings();

    qint64 maxBytes() const { return m_maxBytes; }

    // Whether a packet is within both caps (logs when it is not).
    bool allows(const QByteArray& packet) const;

    // Finds the XMP packets kept as plain text in `data` (whatever the container) and
    // disables those above a cap, so that a parser finds no RDF in them. Returns how many.
    int disableOversized(uchar* data, qint64 size) const;

    // Start tags and attributes: an upper bound of the properties a packet holds.
    static qint64 countProperties(const char* data, qint64 size);

private:
    bool allows(const char* data, qint64 size) const;

    qint64 m_maxBytes;
    qint64 m_maxProperties;
};
