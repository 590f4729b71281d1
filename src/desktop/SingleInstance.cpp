#include "desktop/SingleInstance.h"

#include "format/DebugLog.h"
#include "input/LocalPath.h"

#include <QDataStream>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kTimeoutMs = 1500;
constexpr qint64 kMaxMessage = 4 * 1024 * 1024;

// True when the process at the other end of the socket runs as this user.
bool peerIsThisUser(qintptr descriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (descriptor < 0 ||
        getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return false;
    return credentials.uid == geteuid();
}

// A directory that only this user can enter or change: no other user can have put a socket
// there or replace one.
bool isPrivateDirectory(const QByteArray& path) {
    struct stat info {};
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}
} // namespace

SingleInstance::SingleInstance(const Endpoint& endpoint, QObject* parent)
    : QObject(parent), m_endpoint(endpoint) {}

SingleInstance::~SingleInstance() {
    close();
}

SingleInstance::Endpoint SingleInstance::defaultEndpoint() {
    // Not QStandardPaths: without XDG_RUNTIME_DIR it makes a folder under /tmp, which another
    // user can have made first.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && isPrivateDirectory(runtime))
        return {QFile::decodeName(runtime) + QStringLiteral("/lumivant-window"), false};
    return {QStringLiteral("lumivant-window-%1").arg(geteuid()), true};
}

bool SingleInstance::handOff(const QStringList& arguments) {
    QLocalSocket socket;
    if (m_endpoint.abstract)
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(m_endpoint.name);
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    if (!peerIsThisUser(socket.socketDescriptor())) {
        qCDebug(lumivantDebug) << "handoff refused----: the window socket belongs to another user";
        socket.abort();
        return false;
    }
    // Paths travel as bytes, so names that are not UTF-8 arrive intact.
    QList<QByteArray> paths;
    for (const QString& argument : arguments)
        paths.append(LocalPath::toBytes(argument));
    QByteArray message;
    {
        QDataStream stream(&message, QIODevice::WriteOnly);
        stream << paths;
    }
    QByteArray framed;
    {
        QDataStream stream(&framed, QIODevice::WriteOnly);
        stream << message;
    }
    socket.write(framed);
    if (!socket.waitForBytesWritten(kTimeoutMs))
        return false;
    // The running window answers once it has taken the files.
    return socket.waitForReadyRead(kTimeoutMs) && socket.readAll().startsWith("ok");
}

bool SingleInstance::listen() {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(m_endpoint.abstract ? QLocalServer::AbstractNamespaceOption
                                                   : QLocalServer::UserAccessOption);
    bool listening = m_server->listen(m_endpoint.name);
    if (!listening && !m_endpoint.abstract) {
        // A socket file left behind by a crashed instance (nobody answered handOff(); the
        // folder is the user's own): reclaim it. An abstract name leaves nothing behind.
        QLocalServer::removeServer(m_endpoint.name);
        listening = m_server->listen(m_endpoint.name);
    }
    if (!listening) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!peerIsThisUser(socket->socketDescriptor())) {
                qCDebug(lumivantDebug) << "handoff refused----: a launch of another user";
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->bytesAvailable() > kMaxMessage) {
                    socket->abort();
                    return;
                }
                QDataStream stream(socket);
                stream.startTransaction();
                QByteArray message;
                stream >> message;
                if (!stream.commitTransaction())
                    return; // wait for the rest
                QList<QByteArray> paths;
                QDataStream decode(message);
                decode >> paths;
                QStringList arguments;
                for (const QByteArray& path : std::as_const(paths))
                    arguments.append(LocalPath::fromBytes(path));
                socket->write("ok");
                socket->flush();
                emit argumentsReceived(arguments);
            });
        }
    });
    return true;
}

void SingleInstance::close() {
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
}
