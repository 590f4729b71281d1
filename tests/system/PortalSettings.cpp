// The desktop's colour-scheme preference as the XDG settings portal serves it, for the real-X
// tests: the service org.freedesktop.portal.Desktop on the session bus of
// DBUS_SESSION_BUS_ADDRESS, answering Read("org.freedesktop.appearance", "color-scheme").
//
//   portal_settings VALUE      0 no preference, 1 dark, 2 light
//
// Prints "ready" once it is on the bus; each further line on standard input (a value) changes
// the preference and announces it with SettingChanged, as the portal does when the user
// switches.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusVariant>
#include <QObject>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

class PortalSettings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit PortalSettings(uint scheme) : m_scheme(scheme) {}

    void setScheme(uint scheme) {
        m_scheme = scheme;
        emit SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                            QStringLiteral("color-scheme"), QDBusVariant(m_scheme));
    }

public slots:
    // The value wrapped in a second variant, as the portal sends it.
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group != QLatin1String("org.freedesktop.appearance") ||
            key != QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(m_scheme)));
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    uint m_scheme;
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: portal_settings VALUE\n");
        return 2;
    }
    PortalSettings settings(QByteArray(argv[1]).toUInt());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &settings,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "portal_settings: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        const ssize_t n = read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        line[n] = 0;
        settings.setScheme(QByteArray(line).trimmed().toUInt());
    });
    return app.exec();
}

#include "PortalSettings.moc"
