#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QWidget;

// "Save as…" through the desktop's own file dialog: the file chooser portal when the session
// has one (the dialog of GNOME, KDE and the others, also for sandboxed setups), Qt's file
// dialog otherwise. Asynchronous: exactly one of chosen() or cancelled() follows saveFile().
//
// Threads: GUI thread only.
class PortalFileChooser : public QObject {
    Q_OBJECT
public:
    explicit PortalFileChooser(QWidget* parent);

    // True when the session bus offers the portal (running or startable).
    static bool available();

    void saveFile(const QString& title, const QString& suggestedName, const QString& folder);

signals:
    void chosen(const QString& path);
    void cancelled();

private Q_SLOTS:
    void portalResponse(uint response, const QVariantMap& results);

private:
    void fallBackToDialog();
    QString parentWindow() const;
    void listenOn(const QString& handle);

    QPointer<QWidget> m_parent;
    QString m_title;
    QString m_name;
    QString m_folder;
    QString m_handle;
    bool m_answered = false;
};
