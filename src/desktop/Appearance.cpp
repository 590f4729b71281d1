/*
 * Reads the desktop's colour-scheme preference over D-Bus and turns it into the application
 * palette. The constructor subscribes to changes, then asks for the current value; a portal too
 * slow to answer is asked again without blocking. Replies and later change signals pass through
 * schemeOf() to apply(), which sets the palette and then announces the scheme. If the bus is
 * missing or the reads fail, the platform's palette stays until a change signal arrives.
 */
#include "desktop/Appearance.h"

#include "format/DebugLog.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Lightness runs from 0 to 255: the window colour of darkPalette() gives (36 + 38) / 2 = 37 and
// counts as dark, that of lightPalette() gives 247.
bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace

// The platform's palette must be copied before the first apply(), since QApplication::palette()
// afterwards returns the one set there.
Appearance::Appearance(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus), m_platformPalette(QApplication::palette()) {
    if (!m_bus.isConnected())
        return;
    // Subscribing before the read leaves no gap in which a change could be lost.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(settingChanged(QDBusMessage)));
    QDBusMessage read =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kGroup << kKey;
    // A running portal answers at once, before the first window shows in the wrong colours;
    // one that is still starting is waited for in the background.
    const QDBusMessage answer = m_bus.call(read, QDBus::Block, 300);
    if (answer.type() == QDBusMessage::ReplyMessage) {
        apply(schemeOf(answer.arguments().value(0)));
        return;
    }
    // NoReply is what running into the 300 ms limit gives, so only that error earns a second,
    // non-blocking try of up to 10 s; others, such as an unknown service, end the attempt.
    if (answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
        qCDebug(lumivantDebug) << "appearance----:" << answer.errorMessage();
        return;
    }
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(read, 10000), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &Appearance::readReply);
}

// A missing or non-numeric value ends as NoPreference, so callers may pass an invalid variant, as
// the constructor does when the reply has no arguments.
Appearance::Scheme Appearance::schemeOf(const QVariant& value) {
    QVariant inner = value;
    // Read answers a variant holding the value's variant.
    while (inner.canConvert<QDBusVariant>() && inner.userType() == qMetaTypeId<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    if (inner.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = inner.value<QDBusArgument>();
        QDBusVariant unwrapped;
        argument >> unwrapped;
        inner = unwrapped.variant();
    }
    bool ok = false;
    const uint number = inner.toUInt(&ok);
    if (!ok)
        return Scheme::NoPreference;
    return number == 1 ? Scheme::Dark : number == 2 ? Scheme::Light : Scheme::NoPreference;
}

void Appearance::readReply(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    if (reply.isError()) {
        qCDebug(lumivantDebug) << "appearance----:" << reply.error().message();
        return;
    }
    apply(schemeOf(QVariant::fromValue(reply.value())));
}

// SettingChanged is sent for other settings too, so other groups and keys are dropped here.
void Appearance::settingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() == 3 && arguments.at(0).toString() == kGroup &&
        arguments.at(1).toString() == kKey)
        apply(schemeOf(arguments.at(2)));
}

// Each call starts from the saved platform palette, not from the current one. On a light platform,
// Dark sets darkPalette() and a later Light or NoPreference brings the platform's own back.
void Appearance::apply(Scheme scheme) {
    m_scheme = scheme;
    QPalette palette = m_platformPalette;
    if (scheme == Scheme::Dark && !isDark(palette))
        palette = darkPalette();
    else if (scheme == Scheme::Light && isDark(palette))
        palette = lightPalette();
    QApplication::setPalette(palette);
    emit schemeChanged(scheme);
}

QPalette Appearance::lightPalette() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion->standardPalette();
    palette.setColor(QPalette::Window, QColor(246, 246, 248));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

QPalette Appearance::darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(36, 36, 38));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(18, 18, 20));
    palette.setColor(QPalette::AlternateBase, QColor(36, 36, 38));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(44, 44, 46));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(44, 44, 46));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(140, 140, 145));
    // setColor() without a group writes all groups, so the disabled greys must come after the
    // general colours or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 125));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 125));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 125));
    return palette;
}
