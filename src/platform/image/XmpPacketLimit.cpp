/*
 * Measures XMP packets against a byte cap and a property cap, and hides those above either one
 * from a later parser. A packet that is already extracted is just tested with allows(). In a raw
 * file buffer, disableOversized() locates packets by their RDF namespace, applies the same test
 * and alters the namespace in place, so it has to run before the buffer is parsed.
 */
#include "platform/image/XmpPacketLimit.h"

#include "format/DebugLog.h"
#include "settings/SettingInstance.h"

#include <QByteArrayView>

#include <cstring>

namespace {

// Every XMP packet declares the RDF namespace; without it no property is found.
constexpr QByteArrayView kRdfNamespace("http://www.w3.org/1999/02/22-rdf-syntax-ns#");

qint64 find(const uchar* data, qint64 size, qint64 from, QByteArrayView needle) {
    if (from >= size)
        return -1;
    // The buffer is binary and may hold zero bytes, which would end a C string search. The result
    // is an offset from data, not from the starting point.
    const void* hit =
        memmem(data + from, size_t(size - from), needle.data(), size_t(needle.size()));
    return hit ? static_cast<const uchar*>(hit) - data : -1;
}

bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

XmpPacketLimit::XmpPacketLimit(qint64 maxBytes, qint64 maxProperties)
    : m_maxBytes(maxBytes), m_maxProperties(maxProperties) {}

XmpPacketLimit XmpPacketLimit::fromSettings() {
    const SettingInstance& settings = SettingInstance::sharedSingleton();
    return XmpPacketLimit(settings.maxXmpBytes(), settings.maxXmpProperties());
}

qint64 XmpPacketLimit::countProperties(const char* data, qint64 size) {
    qint64 count = 0;
    for (qint64 i = 0; i + 1 < size; ++i) {
        // In <a b="1"></a> this counts <a and =", giving 2; the closing tag does not count because
        // a slash is no name start.
        if (data[i] == '<' && isNameStart(data[i + 1]))
            ++count;
        else if (data[i] == '=' && (data[i + 1] == '"' || data[i + 1] == '\''))
            ++count;
    }
    return count;
}

bool XmpPacketLimit::allows(const char* data, qint64 size) const {
    // The size test comes first, so a packet that is too long is not scanned for properties.
    if (size > m_maxBytes) {
        qCDebug(lumivantDebug, "xmp----:skipped a packet of %lld bytes (maxXmpBytes %lld)",
                qlonglong(size), qlonglong(m_maxBytes));
        return false;
    }
    const qint64 properties = countProperties(data, size);
    if (properties > m_maxProperties) {
        qCDebug(lumivantDebug,
                "xmp----:skipped a packet of %lld properties (maxXmpProperties %lld)",
                qlonglong(properties), qlonglong(m_maxProperties));
        return false;
    }
    return true;
}

bool XmpPacketLimit::allows(const QByteArray& packet) const {
    return allows(packet.constData(), packet.size());
}

int XmpPacketLimit::disableOversized(uchar* data, qint64 size) const {
    int disabled = 0;
    qint64 pos = 0;
    while (true) {
        const qint64 start = find(data, size, pos, kRdfNamespace);
        if (start < 0)
            return disabled;
        // The packet runs to its closing wrapper (or, without one, to the data's end).
        qint64 end = -1;
        for (QByteArrayView closing :
             {QByteArrayView("</x:xmpmeta>"), QByteArrayView("<?xpacket end"),
              QByteArrayView("</x:xapmeta>")}) {
            const qint64 at = find(data, size, start, closing);
            // The nearest closing wins, so a packet does not swallow the next one when they use
            // different wrappers.
            if (at >= 0 && (end < 0 || at < end))
                end = at;
        }
        if (end < 0)
            end = size;
        if (!allows(reinterpret_cast<const char*>(data + start), end - start)) {
            ++disabled;
            // Every declaration of the namespace in the packet: with none left, the parser
            // sees no RDF and builds nothing.
            for (qint64 at = start; at >= 0 && at < end;
                 at = find(data, end, at + 1, kRdfNamespace))
                data[at + kRdfNamespace.size() - 1] = '_';
        }
        // Resuming at the packet's end keeps a namespace repeated inside it from being taken for
        // another packet.
        pos = std::max(end, start + 1);
    }
}
