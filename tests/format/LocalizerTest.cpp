#include "Localizer.h"
#include "PhotoKeys.h"
#include "TestApp.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

QStringList uiKeys()
{
    return {QStringLiteral("Common"),     QStringLiteral("FPSTitle"),
            QStringLiteral("ExifNoData"), QStringLiteral("Unknown"),
            QStringLiteral("ShareTitle"), QStringLiteral("FileSize"),
            QStringLiteral("VideoSize"),  QStringLiteral("TimeLength"),
            QStringLiteral("Latitude"),   QStringLiteral("Longitude"),
            QStringLiteral("GPS"),        QStringLiteral("Exif"),
            QStringLiteral("TIFF"),       QStringLiteral("IPTC")};
}

// Each table is complete: every key the pages show has a text of its own in it.
TEST(Localizer, EveryShownKeyHasATextInEachLanguage)
{
    ensureTestApp();
    const QStringList keys = PhotoKeys::all() + uiKeys();
    for (const char* language : {"en", "de"}) {
        QTranslator table;
        ASSERT_TRUE(table.load(QStringLiteral(":/i18n/lumivant_") + QLatin1String(language)))
            << language;
        for (const QString& key : keys) {
            const QString text = table.translate("Localizable", key.toUtf8().constData());
            EXPECT_FALSE(text.isEmpty()) << language << " has no text for " << key.toStdString();
        }
    }
}

TEST(Localizer, KeyWithoutTextShowsItself)
{
    ensureTestApp();
    Localizer::install(QStringLiteral("de"));
    EXPECT_EQ(Localizer::text(QStringLiteral("NoSuchKey-42")), QStringLiteral("NoSuchKey-42"));
    EXPECT_EQ(Localizer::text(QStringLiteral("Common")), QStringLiteral("Allgemein"));
}

} // namespace
