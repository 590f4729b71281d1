#include "platform/ColorProfileText.h"

#include "platform/image/PngChunks.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

#include <cstring>

namespace ColorProfileText {

namespace {

constexpr qsizetype kHeader = 128;

quint32 big32(const uchar* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

void putBig32(QByteArray& out, qsizetype at, quint32 value) {
    out[at] = char(value >> 24);
    out[at + 1] = char(value >> 16);
    out[at + 2] = char(value >> 8);
    out[at + 3] = char(value);
}

void appendBig32(QByteArray& out, quint32 value) {
    out.append(4, char(0));
    putBig32(out, out.size() - 4, value);
}

constexpr quint32 sig(const char (&s)[5]) {
    return (quint32(uchar(s[0])) << 24) | (quint32(uchar(s[1])) << 16) |
           (quint32(uchar(s[2])) << 8) | quint32(uchar(s[3]));
}

// The tags that say how colours are transformed, and nothing about who or what made them.
bool isColourTag(quint32 tag) {
    static const QSet<quint32> tags = {
        sig("A2B0"), sig("A2B1"), sig("A2B2"), sig("B2A0"), sig("B2A1"), sig("B2A2"), sig("D2B0"),
        sig("D2B1"), sig("D2B2"), sig("D2B3"), sig("B2D0"), sig("B2D1"), sig("B2D2"), sig("B2D3"),
        sig("rXYZ"), sig("gXYZ"), sig("bXYZ"), sig("rTRC"), sig("gTRC"), sig("bTRC"), sig("kTRC"),
        sig("wtpt"), sig("bkpt"), sig("chad"), sig("chrm"), sig("cicp"), sig("gamt"), sig("lumi"),
        sig("meas"), sig("pre0"), sig("pre1"), sig("pre2"), sig("rig0"), sig("rig2"), sig("tech"),
        sig("view"), sig("ciis")};
    return tags.contains(tag);
}

// The names published colour spaces go by: such a profile is the same in every file that
// carries it. Our own neutral names are among them.
bool isPublishedName(const QString& name) {
    static const QSet<QString> names = {
        QStringLiteral("RGB"),
        QStringLiteral("Gray"),
        QStringLiteral("CMYK"),
        QStringLiteral("Lab"),
        QStringLiteral("Colour"),
        QStringLiteral("sRGB"),
        QStringLiteral("sRGB IEC61966-2.1"),
        QStringLiteral("sRGB IEC61966-2-1 black scaled"),
        QStringLiteral("sRGB built-in"),
        QStringLiteral("sRGB v4 ICC preference perceptual intent beta"),
        QStringLiteral("c2"),
        QStringLiteral("Display P3"),
        QStringLiteral("DCI-P3"),
        QStringLiteral("DCI(P3) RGB"),
        QStringLiteral("P3 D65"),
        QStringLiteral("Adobe RGB (1998)"),
        QStringLiteral("Apple RGB"),
        QStringLiteral("ColorMatch RGB"),
        QStringLiteral("Generic RGB Profile"),
        QStringLiteral("Generic Gray Profile"),
        QStringLiteral("Generic Gray Gamma 2.2 Profile"),
        QStringLiteral("Generic CMYK Profile"),
        QStringLiteral("Generic Lab Profile"),
        QStringLiteral("Gray Gamma 2.2"),
        QStringLiteral("Dot Gain 20%"),
        QStringLiteral("sGray"),
        QStringLiteral("sGrey"),
        QStringLiteral("ProPhoto RGB"),
        QStringLiteral("ROMM-RGB"),
        QStringLiteral("eciRGB v2"),
        QStringLiteral("Rec. 2020"),
        QStringLiteral("Rec. ITU-R BT.2020-1"),
        QStringLiteral("ITU-R BT.2020"),
        QStringLiteral("Rec. ITU-R BT.709-5"),
        QStringLiteral("HDTV (Rec. 709)"),
        QStringLiteral("U.S. Web Coated (SWOP) v2"),
        QStringLiteral("Coated FOGRA27 (ISO 12647-2:2004)"),
        QStringLiteral("Coated FOGRA39 (ISO 12647-2:2004)"),
        QStringLiteral("Japan Color 2001 Coated"),
    };
    return names.contains(name.trimmed());
}

QString neutralName(const QByteArray& icc) {
    const QByteArray space = icc.mid(16, 4);
    if (space == "RGB ")
        return QStringLiteral("RGB");
    if (space == "GRAY")
        return QStringLiteral("Gray");
    if (space == "CMYK")
        return QStringLiteral("CMYK");
    if (space == "Lab ")
        return QStringLiteral("Lab");
    return QStringLiteral("Colour");
}

struct Tag {
    quint32 signature;
    quint32 offset;
    quint32 size;
};

// The tag table, each tag within the profile; none for bytes that are no profile.
std::optional<QList<Tag>> tagTable(const QByteArray& icc, qsizetype* length) {
    const auto* p = reinterpret_cast<const uchar*>(icc.constData());
    if (icc.size() < kHeader + 4 || std::memcmp(p + 36, "acsp", 4) != 0)
        return std::nullopt;
    const qsizetype declared = qsizetype(big32(p));
    const qsizetype size = std::min(icc.size(), declared);
    if (size < kHeader + 4)
        return std::nullopt;
    const quint32 count = big32(p + kHeader);
    if (count > quint32((size - kHeader - 4) / 12))
        return std::nullopt;
    QList<Tag> tags;
    for (quint32 i = 0; i < count; ++i) {
        const uchar* entry = p + kHeader + 4 + 12 * i;
        const Tag tag{big32(entry), big32(entry + 4), big32(entry + 8)};
        if (tag.offset < kHeader || tag.size > quint32(size) ||
            tag.offset > quint32(size) - tag.size)
            continue; // a tag outside the profile is no tag
        tags.append(tag);
    }
    *length = size;
    return tags;
}

// A text tag's text: textType, textDescriptionType (its ASCII part) or the US English (or
// else the first) entry of a multiLocalizedUnicodeType.
QString textOf(const QByteArray& icc, const Tag& tag) {
    const QByteArray data = icc.mid(tag.offset, tag.size);
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    if (data.size() < 12)
        return {};
    const QByteArray type = data.left(4);
    if (type == "text")
        return QString::fromLatin1(data.mid(8)).section(QChar(0), 0, 0).trimmed();
    if (type == "desc") {
        const quint32 count = big32(p + 8);
        if (count == 0 || count > quint32(data.size() - 12))
            return {};
        return QString::fromLatin1(data.mid(12, qsizetype(count)))
            .section(QChar(0), 0, 0)
            .trimmed();
    }
    if (type == "mluc" && data.size() >= 16) {
        const quint32 records = big32(p + 8);
        const quint32 recordSize = big32(p + 12);
        if (recordSize < 12 || records > quint32((data.size() - 16) / recordSize))
            return {};
        QString first;
        for (quint32 i = 0; i < records; ++i) {
            const uchar* record = p + 16 + i * recordSize;
            const quint32 length = big32(record + 4);
            const quint32 offset = big32(record + 8);
            if (offset > quint32(data.size()) || length > quint32(data.size()) - offset)
                continue;
            QString text;
            for (quint32 c = 0; c + 1 < length; c += 2)
                text.append(QChar(char16_t((p[offset + c] << 8) | p[offset + c + 1])));
            text = text.section(QChar(0), 0, 0).trimmed();
            if (std::memcmp(record, "enUS", 4) == 0)
                return text;
            if (first.isEmpty())
                first = text;
        }
        return first;
    }
    return {};
}

QString tagText(const QByteArray& icc, const QList<Tag>& tags, quint32 signature) {
    for (const Tag& tag : tags)
        if (tag.signature == signature)
            return textOf(icc, tag);
    return {};
}

// The description as a tag of the profile's version: multiLocalizedUnicodeType from
// version 4 on, textDescriptionType before.
QByteArray descriptionTag(const QString& text, bool version4) {
    QByteArray out;
    if (version4) {
        out.append("mluc").append(4, char(0));
        appendBig32(out, 1);
        appendBig32(out, 12);
        out.append("enUS");
        appendBig32(out, quint32(text.size() * 2));
        appendBig32(out, 28);
        for (const QChar c : text)
            out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return out;
    }
    const QByteArray ascii = text.toLatin1();
    out.append("desc").append(4, char(0));
    appendBig32(out, quint32(ascii.size() + 1));
    out.append(ascii).append(char(0));
    out.append(8, char(0));  // no Unicode description
    out.append(3, char(0));  // no ScriptCode description
    out.append(67, char(0)); // its fixed field
    return out;
}

} // namespace

QByteArray withoutText(const QByteArray& icc) {
    qsizetype size = 0;
    const auto tags = tagTable(icc, &size);
    if (!tags)
        return {};
    const bool version4 = uchar(icc.at(8)) >= 4;
    QString name = tagText(icc, *tags, sig("desc"));
    if (!isPublishedName(name))
        name = neutralName(icc);

    struct Kept {
        quint32 signature;
        QByteArray data;
        qsizetype shared = -1; // the kept tag whose data this one shares
    };
    QList<Kept> kept;
    QHash<quint64, qsizetype> byPlace;
    for (const Tag& tag : *tags) {
        if (!isColourTag(tag.signature))
            continue;
        const quint64 place = (quint64(tag.offset) << 32) | tag.size;
        const auto same = byPlace.constFind(place);
        if (same != byPlace.cend()) {
            kept.append({tag.signature, {}, *same});
            continue;
        }
        byPlace.insert(place, kept.size());
        kept.append({tag.signature, icc.mid(tag.offset, tag.size)});
    }
    kept.prepend({sig("desc"), descriptionTag(name, version4)});
    for (Kept& k : kept)
        if (k.shared >= 0)
            ++k.shared; // one entry was put in front

    QByteArray out = icc.left(kHeader);
    std::memset(out.data() + 48, 0, 8); // device manufacturer and model
    std::memset(out.data() + 80, 0, 4); // creator
    appendBig32(out, quint32(kept.size()));
    const qsizetype table = out.size();
    out.append(QByteArray(12 * kept.size(), char(0)));
    QList<quint32> offsets(kept.size(), 0);
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const Kept& k = kept.at(i);
        quint32 offset;
        quint32 length;
        if (k.shared >= 0) {
            offset = offsets.at(k.shared);
            length = quint32(kept.at(k.shared).data.size());
        } else {
            while (out.size() % 4)
                out.append(char(0));
            offset = quint32(out.size());
            length = quint32(k.data.size());
            out.append(k.data);
        }
        offsets[i] = offset;
        putBig32(out, table + 12 * i, k.signature);
        putBig32(out, table + 12 * i + 4, offset);
        putBig32(out, table + 12 * i + 8, length);
    }
    while (out.size() % 4)
        out.append(char(0));
    putBig32(out, 0, quint32(out.size()));
    std::memset(out.data() + 84, 0, 16);
    if (version4) {
        // The profile ID: MD5 of the profile with its flags, rendering intent and ID as zeros.
        QByteArray hashed = out;
        std::memset(hashed.data() + 44, 0, 4);
        std::memset(hashed.data() + 64, 0, 4);
        const QByteArray id = QCryptographicHash::hash(hashed, QCryptographicHash::Md5);
        std::memcpy(out.data() + 84, id.constData(), 16);
    }
    return out;
}

QByteArray pngChunkWithoutText(const QByteArray& chunkData) {
    // A profile name (itself free text), NUL, compression method 0, the zlib stream.
    const qsizetype nul = chunkData.indexOf('\0');
    if (nul < 0 || nul + 2 > chunkData.size())
        return {};
    const QByteArray icc = withoutText(
        PngChunks::inflate(reinterpret_cast<const uchar*>(chunkData.constData()) + nul + 2,
                           chunkData.size() - nul - 2));
    if (icc.isEmpty())
        return {};
    QByteArray data("ICC profile", 12);
    data.append(char(0));
    data.append(qCompress(icc).mid(4)); // qCompress puts the length before the zlib stream
    return data;
}

QList<std::pair<QString, QString>> fields(const QByteArray& icc) {
    qsizetype size = 0;
    const auto tags = tagTable(icc, &size);
    if (!tags)
        return {};
    const Tag* makeAndModel = nullptr;
    for (const Tag& tag : *tags)
        if (tag.signature == sig("mmod") && tag.size >= 20)
            makeAndModel = &tag;
    const QString description = tagText(icc, *tags, sig("desc"));
    if (!makeAndModel && isPublishedName(description))
        return {};
    QList<std::pair<QString, QString>> found;
    const auto add = [&found](const char* key, const QString& value) {
        if (!value.isEmpty())
            found.append({QLatin1String(key), value});
    };
    add("ICC.ProfileDescription", description);
    add("ICC.ProfileCopyright", tagText(icc, *tags, sig("cprt")));
    add("ICC.DeviceModelDesc", tagText(icc, *tags, sig("dmdd")));
    add("ICC.DeviceMfgDesc", tagText(icc, *tags, sig("dmnd")));
    if (makeAndModel) {
        const auto* p = reinterpret_cast<const uchar*>(icc.constData()) + makeAndModel->offset;
        add("ICC.MakeAndModel", QStringLiteral("%1 %2 %3")
                                    .arg(big32(p + 8), 8, 16, QLatin1Char('0'))
                                    .arg(big32(p + 12), 8, 16, QLatin1Char('0'))
                                    .arg(big32(p + 16)));
    }
    return found;
}

} // namespace ColorProfileText
