// Compiled gettext catalogs (tests/data/messages-de-*.mo, made by msgfmt in both byte orders
// from six entries: a header, three plain texts, one with a context and one with plurals).
#include "format/MessageCatalog.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(LUMIVANT_TEST_DATA "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(MessageCatalog, ReadsPlainTextsInEitherByteOrder) {
    for (const char* name : {"messages-de-le.mo", "messages-de-be.mo"}) {
        const QByteArray data = fixture(name);
        ASSERT_FALSE(data.isEmpty()) << name;
        const MessageCatalog catalog = MessageCatalog::parse(data);
        // The header, the text with a context and the one with plurals are no readable forms.
        EXPECT_EQ(catalog.size(), 3) << name;
        EXPECT_EQ(catalog.translate(QStringLiteral("Single")), QStringLiteral("Einzel"));
        EXPECT_EQ(catalog.translate(QStringLiteral("Fine weather")),
                  QStringLiteral("Sch\u00f6nes Wetter"));
        EXPECT_EQ(catalog.translate(QStringLiteral("Open")), QString());
        EXPECT_EQ(catalog.translate(QStringLiteral("Untranslated")), QString());
    }
}

TEST(MessageCatalog, DamagedDataGivesAnEmptyCatalog) {
    const QByteArray data = fixture("messages-de-le.mo");
    ASSERT_FALSE(data.isEmpty());
    QByteArray hugeCount = data;
    hugeCount[8] = char(0xff);
    hugeCount[11] = char(0x7f);
    QByteArray textOutside = data;
    textOutside[0x4c + 8 + 7] = char(0x7f); // the second translation starts past the end
    for (const QByteArray& damaged :
         {data.left(27), data.left(data.size() / 2), data.left(data.size() - 2), hugeCount,
          textOutside, QByteArray("not a catalog at all, but long enough")})
        EXPECT_TRUE(MessageCatalog::parse(damaged).isEmpty()) << damaged.size();
    EXPECT_TRUE(MessageCatalog::load(QStringLiteral("/nonexistent/exiv2.mo")).isEmpty());
}
