#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One window per user session: a second launch hands its files to the running window over
// a local socket in the user's runtime directory and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name`: the socket; the user's runtime directory by default.
    explicit SingleInstance(const QString& name = serverName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Sends the arguments to a running instance; true when one took them.
    bool handOff(const QStringList& arguments);
    // Becomes the instance that later launches hand their arguments to.
    bool listen();
    // Stops taking arguments (the window is closing).
    void close();

    static QString serverName();

signals:
    void argumentsReceived(const QStringList& arguments);

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};
