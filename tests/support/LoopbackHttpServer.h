/*
 * Bytes collect in a buffer per socket until a blank line completes a request head. The parsed
 * request is recorded and given to the handler, and its response is written at once or from a
 * timer. All of this runs in slots without locks, so the event loop of the server's thread must be
 * running for a client to get an answer.
 */
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

// A small HTTP/1.1 server on 127.0.0.1 for tests of network code: it answers GET requests
// through a handler, optionally after a delay, and records every request (path with query,
// headers, the time it came, how many were open at once).
class LoopbackHttpServer : public QObject {
public:
    struct Request {
        QByteArray path;                       // with the query
        QHash<QByteArray, QByteArray> headers; // names in lower case
        qint64 receivedMs = 0;                 // since the server started
    };
    struct Response {
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackHttpServer(Handler handler, QObject* parent = nullptr)
        : QObject(parent), m_handler(std::move(handler)) {
        m_clock.start();
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
        // Port 0 lets the system pick a free port, which port() then reports.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    quint16 port() const { return m_server.serverPort(); }
    QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(port()); }
    void setDelayMs(int ms) { m_delayMs = ms; }

    const QList<Request>& requests() const { return m_requests; }
    int maxOpen() const { return m_maxOpen; }
    // Requests still waiting for their answer stay counted as open: with two pending, the next one
    // makes the maximum 3.
    void clear() {
        m_requests.clear();
        m_maxOpen = 0;
    }

private:
    void read(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        // A read may bring part of a head, which stays buffered, or several heads, which are
        // answered in turn.
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            buffer.remove(0, end + 4);
            Request request;
            request.receivedMs = m_clock.elapsed();
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                           lines[i].mid(colon + 1).trimmed());
            }
            m_requests.append(request);
            // Counted before the handler runs and released in `answer`, so three requests arriving
            // within one delay give a maximum of 3.
            m_maxOpen = std::max(m_maxOpen, ++m_open);
            const Response response = m_handler(request);
            // Becomes null if the socket is destroyed during the delay.
            QPointer<QTcpSocket> target(socket);
            auto answer = [this, target, response] {
                // Lowered before the socket check, or a vanished client would count as open
                // forever.
                --m_open;
                if (!target)
                    return;
                QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
                out += "Content-Type: " + response.contentType + "\r\n";
                out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
                for (const auto& [name, value] : response.headers)
                    out += name + ": " + value + "\r\n";
                out += "\r\n" + response.body;
                target->write(out);
            };
            // The delay is read per request, so changing it leaves answers already scheduled
            // alone.
            if (m_delayMs > 0)
                QTimer::singleShot(m_delayMs, this, answer);
            else
                answer();
        }
    }

    QTcpServer m_server;
    Handler m_handler;
    QElapsedTimer m_clock;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<Request> m_requests;
    int m_delayMs = 0;
    int m_open = 0;
    int m_maxOpen = 0;
};
