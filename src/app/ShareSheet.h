#pragma once

#include "desktop/DesktopApplications.h"
#include "share/PrivacyFinding.h"
#include "share/StripSelection.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <optional>

class QDBusMessage;
class QLabel;
class QMimeData;
class QPushButton;

// The share sheet: what a Linux desktop can do with a file another program should get. It is
// handed the activity items of a share (the file's URL and the share text) and offers:
// dragging the file out into any application, copying it to the clipboard (as a file for file
// managers, and a picture also as image data for editors and chats), saving a copy, opening
// it with the default or another application, sending it by e-mail and showing it in its
// folder. The share text goes where the sheet hands on text: the e-mail body and the plain
// text on the clipboard.
//
// It also says what the file gives away (checkPrivacy()): before a share with metadata, the
// findings and a way to share without metadata instead; with a copy without metadata, what
// was removed, as the copy read back from disk shows, or what is still in it.
//
// Other programs are started with the file as an argument of its own, never through a shell.
// Threads: GUI thread only. The sheet reads nothing there: it shows at once with the file's
// name, a placeholder picture and its buttons off; the file's type, size and applications,
// then its picture, come from a pool thread (ready() follows), as do what it gives away and
// the picture for the clipboard.
class ShareSheet : public QDialog {
    Q_OBJECT
public:
    // `withoutMetadata` says that the file is a stripped copy (the sheet says so).
    ShareSheet(const QVariantList& activityItems, bool withoutMetadata, QWidget* parent = nullptr);

    // True once the sheet shows the file's details and picture (ready() was emitted).
    bool isReady() const { return m_ready; }

    QUrl fileURL() const { return m_file; }
    QString shareText() const { return m_text; }
    bool withoutMetadata() const { return m_withoutMetadata; }
    // The copy kept its metadata but what `only` names: the sheet says what went and what
    // stayed. Before checkPrivacy().
    void setPartial(const StripSelection& only);

    // Reads what the file gives away and shows it; for a copy without metadata, also what
    // `original` (the file it was made from) gives away, to say what was removed.
    // privacyChecked() follows.
    void checkPrivacy(const QUrl& original = QUrl());
    bool isPrivacyChecked() const { return m_privacyChecked; }
    // What the shared file gives away (for a copy: read back from it), and the original's.
    const QList<PrivacyFinding>& findings() const { return m_findings; }
    const QList<PrivacyFinding>& originalFindings() const { return m_originalFindings; }
    // The text the sheet shows about them.
    QString privacyText() const;

    // The actions of the sheet's buttons. Copying a picture decodes it off the GUI thread
    // first; the clipboard is set, and the HUD says so, once it is decoded.
    void copyToClipboard();
    void saveAs();
    void openWithDefaultApplication();
    void openWith(const DesktopApplications::Application& application);
    void sendByEmail();
    void showInFolder();

    // What they hand on (new objects; the caller owns them): `picture` is the whole upright
    // picture of an image file (clipboardPicture(), any thread), null for other files.
    QMimeData* clipboardMimeData(const QImage& picture = {}) const;
    static QImage clipboardPicture(const QString& path);
    QMimeData* dragMimeData() const;
    static DesktopApplications::Command emailCommand(const QString& path, const QString& body);
    static QDBusMessage showItemsMessage(const QString& path);
    // A share that failed, said in a window-modal message over `parent`.
    static void reportFailure(QWidget* parent, const QString& text);

    // The applications offered under "Open with…".
    QList<DesktopApplications::Application> applications() const { return m_applications; }

signals:
    void ready();
    void privacyChecked();
    // The user asked to share a copy without metadata instead of this file.
    void shareWithoutMetadataRequested();
    // ... or a copy without its location.
    void shareWithoutLocationRequested();

private:
    // What the sheet shows of the file, read on a pool thread.
    struct Details {
        bool isFile = false;
        qint64 size = 0;
        QString mimeType;
        bool isImage = false;
        QList<DesktopApplications::Application> applications;
        bool canEmail = false;      // xdg-email and a mail application are installed
        bool canShowFolder = false; // an application opens folders
    };

    void buildView();
    // What the file is: as it is, without metadata, or without its location.
    QString noteText() const;
    void loadDetails();
    void showDetails(const Details& details);
    // Takes the size the sheet's contents need now, centred over its window.
    void fitContents();
    void showThumbnail(const QImage& thumbnail);
    void showTypeIcon();
    void startDrag();
    bool startDetached(const DesktopApplications::Command& command);
    void reportFailure(const QString& text) { reportFailure(this, text); }
    void openFolder(const QString& path);
    // `error` says why the shared file could not be read; nothing is claimed about it then.
    void showPrivacy(const QString& error);

    QUrl m_file;
    QString m_text;
    bool m_withoutMetadata = false;
    bool m_isImage = false;
    QString m_mimeType;
    QList<DesktopApplications::Application> m_applications;
    bool m_haveFile = false;
    bool m_canEmail = false;
    bool m_canShowFolder = false;
    bool m_ready = false;
    QLabel* m_picture = nullptr;
    QLabel* m_details = nullptr;
    QList<QPushButton*> m_fileButtons;
    QPushButton* m_openWithButton = nullptr;
    QPushButton* m_emailButton = nullptr;
    QLabel* m_privacyLabel = nullptr;
    QPushButton* m_withoutMetadataButton = nullptr;
    QPushButton* m_withoutLocationButton = nullptr;
    std::optional<StripSelection> m_partial;
    bool m_privacyChecked = false;
    bool m_compareOriginal = false;
    QList<PrivacyFinding> m_findings;
    QList<PrivacyFinding> m_originalFindings;
};
