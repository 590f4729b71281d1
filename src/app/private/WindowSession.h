#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class ActionViewController;
class SingleInstance;

// The windows of one process and the launches handed to it. A later launch's files go to the
// window used last, which comes to the front and turns to them; the app button's library
// (a launch with "exif://") gets a window of its own. The size and place of the window are
// kept between runs. GUI thread only.
class WindowSession : public QObject {
    Q_OBJECT
public:
    // `instance` (may be null) stops taking launches once the last window has closed, so that
    // a launch after it starts a process of its own.
    explicit WindowSession(SingleInstance* instance = nullptr, QObject* parent = nullptr);
    ~WindowSession() override;

    // A new window on the files (possibly none), shown. The first window of a session takes
    // the size and place of the last one closed; later ones stand a little below and beside
    // the window used last.
    // `beside`: a window of its own process (--new-window) beside the one that may be open
    // where the last one closed.
    ActionViewController* openWindow(const QStringList& files, bool beside = false);

    // What a launch hands to the running session: its files (absolute paths), whether they
    // want a window of their own, and its activation token.
    static QStringList handOffMessage(const QStringList& files, bool newWindow,
                                      const QByteArray& token);
    // Takes a launch's message.
    void receive(const QStringList& message);

    QList<ActionViewController*> windows() const;
    // The window the user worked in last (the newest when none was active yet).
    ActionViewController* lastUsedWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowClosed(ActionViewController* window);

    QPointer<SingleInstance> m_instance;
    QList<QPointer<ActionViewController>> m_windows;
    QPointer<ActionViewController> m_lastUsed;
};
