#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A server on 127.0.0.1 that answers as a broken or hostile one does, by the path's first part:
//   /endless      200 without a length, then bytes without end
//   /chunked-lie  "Content-Length: 1000", yet chunks without end (the chunks win)
//   /huge-length  "Content-Length: 10 GB", then bytes without end
//   /trickle      "Content-Length: 1000", then one byte every `trickleMs`
//   /away         302 to `awayBase` with the same path and query
//   /home         302 to /ok on this server
//   /ok           200, a small JSON body
// With a TLS configuration it speaks HTTPS. Every request's path is kept.
class HostileHttpServer : public QObject {
public:
    explicit HostileHttpServer(const QSslConfiguration& tls = {}, QObject* parent = nullptr)
        : QObject(parent), m_tls(!tls.isNull()) {
        if (m_tls) {
            auto* server = new QSslServer(this);
            server->setSslConfiguration(tls);
            m_server = server;
        } else {
            m_server = new QTcpServer(this);
        }
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server->listen(QHostAddress::LocalHost, 0);
    }

    QByteArray base() const {
        return (m_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") +
               QByteArray::number(m_server->serverPort());
    }
    void setAwayBase(const QByteArray& base) { m_awayBase = base; }
    void setTrickleMs(int ms) { m_trickleMs = ms; }
    const QList<QByteArray>& requests() const { return m_requests; }

private:
    void read(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (qsizetype end; (end = buffer.indexOf("\r\n\r\n")) >= 0;) {
            const QByteArray path = buffer.left(buffer.indexOf('\n')).split(' ').value(1);
            buffer.remove(0, end + 4);
            m_requests.append(path);
            if (!answer(socket, path)) {
                // The rest of this connection is the endless answer.
                m_buffers.remove(socket);
                disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
                return;
            }
        }
    }

    static QByteArray head(const QByteArray& status, const QByteArray& headers) {
        return "HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\n" + headers +
               "\r\n";
    }

    // Keeps a little in flight, as fast as the client reads, until it goes away.
    static void flood(QTcpSocket* socket, bool chunked) {
        static const QByteArray block(64 * 1024, 'x');
        const QByteArray piece =
            chunked ? QByteArray::number(block.size(), 16) + "\r\n" + block + "\r\n" : block;
        auto more = [socket, piece] {
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < 4 * piece.size())
                socket->write(piece);
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }

    // False when the answer goes on without end.
    bool answer(QTcpSocket* socket, const QByteArray& path) {
        const QByteArray kind = path.mid(1).split('/').value(0).split('?').value(0);
        if (kind == "endless") {
            socket->write(head("200 OK", "Connection: close\r\n"));
            flood(socket, false);
        } else if (kind == "chunked-lie") {
            socket->write(head("200 OK", "Content-Length: 1000\r\nTransfer-Encoding: chunked\r\n"));
            flood(socket, true);
        } else if (kind == "huge-length") {
            socket->write(head("200 OK", "Content-Length: 10737418240\r\n"));
            flood(socket, false);
        } else if (kind == "trickle") {
            socket->write(head("200 OK", "Content-Length: 1000\r\n"));
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            timer->start(m_trickleMs);
        } else if (kind == "away" || kind == "home") {
            const QByteArray target = kind == "away" ? m_awayBase + path : "/ok";
            socket->write(head("302 Found", "Location: " + target + "\r\nContent-Length: 0\r\n"));
            return true;
        } else {
            const QByteArray body = R"({"error":"Unable to geocode"})";
            socket->write(
                head("200 OK", "Content-Length: " + QByteArray::number(body.size()) + "\r\n") +
                body);
            return true;
        }
        return false;
    }

    bool m_tls = false;
    QTcpServer* m_server = nullptr;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QByteArray> m_requests;
    QByteArray m_awayBase;
    int m_trickleMs = 200;
};
