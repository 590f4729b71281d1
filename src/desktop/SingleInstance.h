#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One window per user session: a second launch hands its files to the running window over a
// local socket and exits.
//
// The socket is the user's own: in the user's runtime directory when that directory belongs
// to the user and is closed to others, else in the abstract socket namespace under a name
// with the user id. Neither side trusts the name alone: each checks the other's user id on
// the connection (SO_PEERCRED), so a socket that another user made first takes no files, and
// another user's launch hands none in. Main thread only.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    struct Endpoint {
        QString name;          // a socket path, or a name in the abstract namespace
        bool abstract = false; // true for the abstract namespace
    };

    explicit SingleInstance(const Endpoint& endpoint = defaultEndpoint(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // Sends the arguments to a running instance of this user; true when one took them.
    bool handOff(const QStringList& arguments);
    // Becomes the instance that later launches hand their arguments to.
    bool listen();
    // Stops taking arguments (the window is closing).
    void close();

    static Endpoint defaultEndpoint();

signals:
    void argumentsReceived(const QStringList& arguments);

private:
    Endpoint m_endpoint;
    QLocalServer* m_server = nullptr;
};
