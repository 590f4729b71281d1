#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QPalette>

class QDBusPendingCallWatcher;

// Light or dark, as the desktop says: the colour-scheme preference of the XDG settings portal
// ("org.freedesktop.appearance" "color-scheme": 1 dark, 2 light, 0 no preference), followed
// while the program runs. Without a portal or a preference the palette the platform gives
// stays. The application palette carries the choice, so every page colour follows it.
// GUI thread only; needs a QApplication.
class Appearance : public QObject {
    Q_OBJECT
public:
    enum class Scheme { NoPreference, Dark, Light };

    // Asks the portal on `bus` (the session bus by default) without waiting for it.
    explicit Appearance(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                        QObject* parent = nullptr);

    Scheme scheme() const { return m_scheme; }
    // Sets the application palette for a scheme: the platform's own when it already matches,
    // else the program's light or dark one.
    void apply(Scheme scheme);

    static QPalette lightPalette();
    static QPalette darkPalette();
    // The portal's value (an unsigned number, possibly wrapped in variants) as a scheme.
    static Scheme schemeOf(const QVariant& value);

signals:
    void schemeChanged(Appearance::Scheme scheme);

private slots:
    // SettingChanged(group, key, value) of the portal.
    void settingChanged(const QDBusMessage& message);

private:
    void readReply(QDBusPendingCallWatcher* call);

    QDBusConnection m_bus;
    QPalette m_platformPalette;
    Scheme m_scheme = Scheme::NoPreference;
};
