#include "Localizer.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Localizer {

void install(const QString& language) {
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    // Translators installed later are asked first, so English goes in first as the fallback.
    auto* base = new QTranslator(app);
    if (base->load(QStringLiteral(":/i18n/lumivant_en.qm")))
        QCoreApplication::installTranslator(base);

    auto* local = new QTranslator(app);
    const bool loaded = language.isEmpty()
                            ? local->load(QLocale(), QStringLiteral("lumivant"),
                                          QStringLiteral("_"), QStringLiteral(":/i18n"))
                            : local->load(QStringLiteral(":/i18n/lumivant_") + language);
    if (loaded && local->language() != QLatin1String("en"))
        QCoreApplication::installTranslator(local);
    else
        delete local;
}

QString text(const QString& key) {
    if (key.isEmpty())
        return key;
    const QByteArray utf8 = key.toUtf8();
    return QCoreApplication::translate("Localizable", utf8.constData());
}

} // namespace Localizer
