/*
 * Asks for a save location through the desktop portal and falls back to QFileDialog when the
 * portal is absent or the call fails. saveFile() subscribes to the request's Response signal,
 * sends the call and returns; the user's choice comes later in portalResponse(), not in the reply
 * to the call. Both ways share m_answered, so whichever answers first is the one reported. It is
 * not reset, so an object reports one result in its life.
 */
#include "desktop/PortalFileChooser.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QUrl>
#include <QWidget>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

} // namespace

PortalFileChooser::PortalFileChooser(QWidget* parent) : QObject(parent), m_parent(parent) {}

bool PortalFileChooser::available() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(kService))
        return true;
    // A portal that is not running yet still counts if the bus can start it, which the call in
    // saveFile() then brings about.
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")));
    return reply.type() == QDBusMessage::ReplyMessage &&
           reply.arguments().value(0).toStringList().contains(kService);
}

// On X11 the portal takes the top-level window's id in hexadecimal: 41943046 becomes x11:2800006.
QString PortalFileChooser::parentWindow() const {
    // Wayland would need an exported handle; the dialog then simply has no parent.
    if (m_parent && QGuiApplication::platformName() == QLatin1String("xcb"))
        return QStringLiteral("x11:%1").arg(m_parent->window()->winId(), 0, 16);
    return {};
}

// Keeps one subscription at a time and its path in m_handle, which saveFile() compares with the
// path the portal returns.
void PortalFileChooser::listenOn(const QString& handle) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_handle.isEmpty())
        bus.disconnect(kService, m_handle, QStringLiteral("org.freedesktop.portal.Request"),
                       QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
    m_handle = handle;
    bus.connect(kService, handle, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
}

void PortalFileChooser::saveFile(const QString& title, const QString& suggestedName,
                                 const QString& folder) {
    m_title = title;
    m_name = suggestedName;
    m_folder = folder;
    if (!available())
        return fallBackToDialog();

    QDBusConnection bus = QDBusConnection::sessionBus();
    // The reply names the request object; listening on its predictable path before the call
    // means a fast answer is not missed.
    const QString token = QStringLiteral("lumivant%1").arg(QRandomGenerator::global()->generate());
    // A unique name of :1.42 becomes 1_42, so with the token lumivant7 the path ends in
    // /request/1_42/lumivant7.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    listenOn(QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token));

    QVariantMap options{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("modal"), true},
                        {QStringLiteral("current_name"), suggestedName}};
    // The portal expects the folder as bytes with a closing NUL, which QByteArray does not send by
    // itself.
    if (!folder.isEmpty())
        options.insert(QStringLiteral("current_folder"), QFile::encodeName(folder).append('\0'));
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.portal.FileChooser"),
        QStringLiteral("SaveFile"));
    call << parentWindow() << title << options;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError())
            return fallBackToDialog();
        if (reply.value().path() != m_handle)
            listenOn(reply.value().path()); // an older portal that ignores the token
    });
}

void PortalFileChooser::portalResponse(uint response, const QVariantMap& results) {
    if (m_answered)
        return;
    // Set before the signal goes out, so a receiver that causes another answer does not get a
    // second signal.
    m_answered = true;
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    // toLocalFile() is empty for an address that is not a local file, so such a choice is reported
    // as cancelled.
    const QString path = uris.isEmpty() ? QString() : QUrl(uris.first()).toLocalFile();
    if (response == 0 && !path.isEmpty())
        emit chosen(path);
    else
        emit cancelled();
}

void PortalFileChooser::fallBackToDialog() {
    if (m_answered)
        return;
    auto* dialog = new QFileDialog(m_parent, m_title, m_folder);
    // Nothing here keeps a pointer to the dialog for later, so it has to free itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(m_name);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        if (!m_answered) {
            m_answered = true;
            emit chosen(path);
        }
    });
    connect(dialog, &QFileDialog::rejected, this, [this] {
        if (!m_answered) {
            m_answered = true;
            emit cancelled();
        }
    });
    // open() returns at once, so saveFile() stays asynchronous on this way too.
    dialog->open();
}
