/*
 * Lets a second start of the program pass its arguments to the one already running, over a local
 * socket. The starter calls handOff() first and calls listen() only if that fails. The listener
 * decodes each message, answers "ok" and emits argumentsReceived().
 */
#include "SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringList>

namespace {
// Applies to each wait separately, so handOff() can block for up to three times this, 4.5 seconds.
constexpr int kTimeoutMs = 1500;
constexpr qint64 kMaxMessage = 4 * 1024 * 1024;
} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_name(name) {}

SingleInstance::~SingleInstance() {
    close();
}

QString SingleInstance::serverName() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/lumivant-window");
}

bool SingleInstance::handOff(const QStringList& arguments) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    QByteArray message;
    {
        QDataStream stream(&message, QIODevice::WriteOnly);
        stream << arguments;
    }
    QByteArray framed;
    {
        QDataStream stream(&framed, QIODevice::WriteOnly);
        // Writing the byte array again puts its length in front, which tells the receiver when it
        // is complete. A list holding just "a.jpg" takes 18 bytes (count, length, ten bytes of
        // UTF-16) and 22 with the frame.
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
    // Only this user may connect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left behind by a crashed instance: nobody answered handOff(), so reclaim it.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) {
            delete m_server;
            m_server = nullptr;
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->bytesAvailable() > kMaxMessage) {
                    socket->abort();
                    return;
                }
                QDataStream stream(socket);
                // If only part of the message has arrived, the transaction puts the bytes back and
                // the next readyRead starts over.
                stream.startTransaction();
                QByteArray message;
                stream >> message;
                if (!stream.commitTransaction())
                    return; // wait for the rest
                QStringList arguments;
                QDataStream decode(message);
                decode >> arguments;
                // The answer goes out before the signal, so slow slots do not make the sender time
                // out.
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
        // Accepted sockets are children of the server and go with it.
        delete m_server;
        m_server = nullptr;
    }
}
