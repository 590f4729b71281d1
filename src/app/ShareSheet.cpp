/*
 * Shows one file with the ways to pass it on: drag, clipboard, saving, another application, email
 * or the file manager. The constructor builds the widgets with the file actions off, then
 * loadDetails() reads the file on a pool thread and showDetails() and showThumbnail() fill in the
 * result. checkPrivacy(), called separately, has the file's findings read on a pool thread too,
 * and showPrivacy() words them. Workers post back through qApp and a guarded pointer that is
 * tested on the GUI thread, because the sheet may be closed and deleted while they run.
 */
#include "app/ShareSheet.h"

#include "desktop/PortalFileChooser.h"
#include "format/Localizer.h"
#include "input/TypeIdentifier.h"
#include "page/FilePrivacy.h"
#include "platform/ImageSource.h"
#include "share/OutputFile.h"
#include "share/PrivacySummary.h"
#include "ui/HUD.h"
#include "ui/Palette.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QThreadPool>
#include <QVBoxLayout>

#include <functional>

namespace {

// The head of the sheet: the file's picture and name. Dragging it hands the file on.
class FileDragArea : public QWidget {
public:
    FileDragArea(std::function<void()> startDrag, QWidget* parent)
        : QWidget(parent), m_startDrag(std::move(startDrag)) {
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            m_pressed = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // A null point means that no press is waiting to become a drag.
        if (!(event->buttons() & Qt::LeftButton) || m_pressed.isNull())
            return;
        // Small movements of a click are no drag. The distance is the sum of both axes: with a
        // start distance of 10, moving 6 across and 4 down is enough.
        if ((event->position().toPoint() - m_pressed).manhattanLength() <
            QApplication::startDragDistance())
            return;
        // Cleared before the call, because the drag runs an event loop of its own and a further
        // move must not start a second one.
        m_pressed = {};
        m_startDrag();
    }

private:
    std::function<void()> m_startDrag;
    QPoint m_pressed;
};

// What a file gives away, as it is on disk; `error` says why it could not be read.
QList<PrivacyFinding> privacyOfFile(const QString& path, QString* error) {
    ReadError reason = ReadError::None;
    const QList<PrivacyFinding> found = FilePrivacy::findings(
        path, TypeIdentifier::isVideo(TypeIdentifier::forFile(path)), &reason);
    // `error` is written on failure only, so callers pass in an empty string and test it
    // afterwards.
    if (reason != ReadError::None)
        *error = ReadErrors::text(reason);
    return found;
}

// Gives a null image when the file cannot be opened as a picture; callers test for that. Touches
// no widget, since it runs on pool threads.
QImage uprightPicture(const QString& path, int maxSide) {
    const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path));
    if (!source)
        return {};
    ImageSource::ThumbnailOptions options;
    options.thumbnailMaxPixelSize = maxSide;
    return source->createThumbnailAtIndex(0, options);
}

} // namespace

ShareSheet::ShareSheet(const QVariantList& activityItems, bool withoutMetadata, QWidget* parent)
    : QDialog(parent), m_withoutMetadata(withoutMetadata) {
    // The first URL is the file and the first string the share text; further ones of either kind
    // are ignored.
    for (const QVariant& item : activityItems) {
        if (item.typeId() == QMetaType::QUrl && m_file.isEmpty())
            m_file = item.toUrl();
        else if (item.typeId() == QMetaType::QString && m_text.isEmpty())
            m_text = item.toString();
    }
    setWindowTitle(Localizer::text(QStringLiteral("Share")));
    setWindowModality(Qt::WindowModal);
    // The view has to exist first: for a file that is not local, loadDetails() fills the labels
    // and buttons before it returns.
    buildView();
    loadDetails();
}

void ShareSheet::buildView() {
    auto* layout = new QVBoxLayout(this);

    auto* head = new FileDragArea([this] { startDrag(); }, this);
    head->setToolTip(Localizer::text(QStringLiteral("DragHint")));
    auto* headLayout = new QHBoxLayout(head);
    // A plain file icon until the file's type or picture is known.
    m_picture = new QLabel(head);
    // The size is fixed so that the layout does not move when a type icon or thumbnail replaces
    // the placeholder.
    m_picture->setFixedSize(72, 72);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(64, 64));
    headLayout->addWidget(m_picture);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(
        m_file.isLocalFile() ? QFileInfo(m_file.toLocalFile()).fileName() : QString(), head);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setWordWrap(true);
    texts->addWidget(name);
    // The note stands alone until showDetails() puts the file's size in front of it.
    m_details = new QLabel(Localizer::text(m_withoutMetadata ? QStringLiteral("WithoutMetadataNote")
                                                             : QStringLiteral("WithMetadataNote")),
                           head);
    m_details->setWordWrap(true);
    Palette::setTextColor(m_details, Palette::color2());
    texts->addWidget(m_details);
    auto* hint = new QLabel(Localizer::text(QStringLiteral("DragHint")), head);
    hint->setWordWrap(true);
    Palette::setTextColor(hint, Palette::color2());
    texts->addWidget(hint);
    headLayout->addLayout(texts, 1);
    layout->addWidget(head);

    // Off until the file is known to be there.
    const auto addButton = [this, layout](const char* icon, const QString& key, auto action) {
        auto* button =
            new QPushButton(QIcon::fromTheme(QLatin1String(icon)), Localizer::text(key), this);
        // The text key serves as the object name, which stays the same in every language.
        button->setObjectName(key);
        // Keeps Enter in the dialog from pressing one of these buttons.
        button->setAutoDefault(false);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 10px;"));
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, action);
        layout->addWidget(button);
        // showDetails() switches the whole list on or off together.
        m_fileButtons.append(button);
        return button;
    };
    addButton("edit-copy", QStringLiteral("CopyFile"), &ShareSheet::copyToClipboard);
    addButton("document-save-as", QStringLiteral("SaveCopy"), &ShareSheet::saveAs);
    // The click does nothing itself; the menu that showDetails() attaches opens instead.
    m_openWithButton = addButton("document-open", QStringLiteral("OpenWith"), [] {});
    m_emailButton = addButton("mail-send", QStringLiteral("SendByEmail"), &ShareSheet::sendByEmail);
    addButton("folder-open", QStringLiteral("ShowInFolder"), &ShareSheet::showInFolder);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(Localizer::text(QStringLiteral("Close")));
    // The Close button has the reject role, so its click arrives as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // As the buttons: once the file is known to be there.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    // The shortcut is not bound to the button, so the button being disabled would not hold it
    // back.
    connect(copy, &QShortcut::activated, this, [this] {
        if (m_haveFile)
            copyToClipboard();
    });
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] {
        if (m_haveFile)
            saveAs();
    });
    setMinimumWidth(340);
}

void ShareSheet::loadDetails() {
    // Nothing can be read, so the defaults are shown: the buttons stay off and the sheet counts as
    // ready by the time the constructor returns.
    if (!m_file.isLocalFile()) {
        showDetails({});
        showThumbnail({});
        return;
    }
    // The file's type and size, the applications for it (every desktop entry is read) and
    // its picture come from a worker: the sheet shows at once, and fills in as they arrive.
    QPointer<ShareSheet> self(this);
    // The path is copied into the task, which never touches the sheet's members. `self` is only
    // handed through and is tested in the posted calls: they run on the GUI thread, where the
    // sheet is deleted, so it cannot vanish between the test and the use.
    QThreadPool::globalInstance()->start([self, path = m_file.toLocalFile()] {
        Details details;
        const QFileInfo info(path);
        details.isFile = info.isFile();
        details.size = info.size();
        details.mimeType = QMimeDatabase().mimeTypeForFile(path).name();
        details.isImage = details.mimeType.startsWith(QLatin1String("image/"));
        details.applications = DesktopApplications::applicationsFor(details.mimeType);
        // xdg-email hands the message to the desktop's mail application: both must be there.
        details.canEmail =
            !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty() &&
            !DesktopApplications::applicationsFor(QStringLiteral("x-scheme-handler/mailto"),
                                                  DesktopApplications::Entries::Handlers)
                 .isEmpty();
        details.canShowFolder =
            !DesktopApplications::applicationsFor(QStringLiteral("inode/directory"),
                                                  DesktopApplications::Entries::Handlers)
                 .isEmpty();
        // Posted before the picture is decoded, so that a slow picture does not hold up the
        // buttons. Queued calls keep their order, so showThumbnail() can rely on the m_isImage set
        // here.
        QMetaObject::invokeMethod(
            qApp,
            [self, details] {
                if (self)
                    self->showDetails(details);
            },
            Qt::QueuedConnection);
        // 144 pixels are twice the label's 72, for screens with a pixel ratio of 2.
        const QImage thumbnail = details.isImage ? uprightPicture(path, 144) : QImage();
        QMetaObject::invokeMethod(
            qApp,
            [self, thumbnail] {
                if (self)
                    self->showThumbnail(thumbnail);
            },
            Qt::QueuedConnection);
    });
}

void ShareSheet::showDetails(const Details& details) {
    m_mimeType = details.mimeType;
    m_isImage = details.isImage;
    m_applications = details.applications;
    // Everything that acts on the file depends on this: a file that has gone, or a folder, leaves
    // the buttons and shortcuts off.
    m_haveFile = m_file.isLocalFile() && details.isFile;
    // In an English locale, 2048 bytes show as "2.00 KiB" before the note.
    m_details->setText(
        QStringLiteral("%1 · %2").arg(QLocale().formattedDataSize(details.size), noteText()));
    // A picture keeps its placeholder until it is decoded.
    if (!details.isImage)
        showTypeIcon();

    auto* menu = new QMenu(m_openWithButton);
    menu->addAction(Localizer::text(QStringLiteral("DefaultApplication")), this,
                    &ShareSheet::openWithDefaultApplication);
    if (!m_applications.isEmpty())
        menu->addSeparator();
    // Each action holds its own copy of the application, so it does not depend on the list staying
    // as it is.
    for (const auto& application : std::as_const(m_applications))
        menu->addAction(QIcon::fromTheme(application.icon), application.name, this,
                        [this, application] { openWith(application); });
    // setMenu() does not take ownership, so the menu of an earlier call would otherwise live on as
    // a child of the button. Deleting null on the first call does nothing.
    delete m_openWithButton->menu();
    m_openWithButton->setMenu(menu);
    for (QPushButton* button : std::as_const(m_fileButtons))
        button->setEnabled(m_haveFile);
    // Offered whenever there is a file: without a mail application the button says so.
    m_canEmail = details.canEmail;
    m_canShowFolder = details.canShowFolder;
    // The new text can wrap onto more lines than the sheet had room for.
    fitContents();
}

void ShareSheet::fitContents() {
    if (!isVisible())
        return adjustSize(); // placed over its window as it shows
    // Grown in place, the sheet would keep the corner it opened at; and until the window
    // manager has said where it put the sheet, Qt holds the sheet's place inside the frame
    // (the screen's corner), which a resize would send back to it. The sheet's whole geometry
    // is given instead, over the middle of its window, worked out from that window alone.
    QSize size = sizeHint();
    // Labels that wrap need a height that fits the width; the plain size hint may have been worked
    // out for another width.
    if (layout() && layout()->hasHeightForWidth())
        size.setHeight(layout()->totalHeightForWidth(size.width()));
    // The sheet only grows: it never goes below its minimum or the size it has now, which may be
    // one the user gave it.
    size = size.expandedTo(minimumSize()).expandedTo(this->size());
    QRect placed(QPoint(), size);
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    placed.moveCenter(window ? window->mapToGlobal(window->rect().center()) : geometry().center());
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Keeps the sheet inside the usable screen area. With an area from 0 to 1919 and a sheet
        // 400 wide, a left edge of 1700 becomes 1519. The lower bound is applied last, so a sheet
        // wider than the area starts at its left edge, with its head in view.
        placed.moveLeft(
            std::max(area.left(), std::min(placed.left(), area.right() - size.width())));
        placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() - size.height())));
    }
    setGeometry(placed);
}

void ShareSheet::showTypeIcon() {
    const QMimeType type = QMimeDatabase().mimeTypeForName(m_mimeType);
    // Tries the type's own icon, then the generic one of its family. An unknown type has neither
    // in the theme and gets the style's file icon below.
    QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_FileIcon);
    m_picture->setPixmap(icon.pixmap(64, 64));
}

void ShareSheet::showThumbnail(const QImage& thumbnail) {
    if (!thumbnail.isNull()) {
        // With the pixel ratio of 2 set below, 144 pixels take up 72 units, the label's size. A
        // picture of 4000 by 3000 becomes 144 by 108 pixels and shows as 72 by 54.
        QPixmap pixmap = QPixmap::fromImage(thumbnail).scaled(144, 144, Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(2.0);
        m_picture->setPixmap(pixmap);
    } else if (m_isImage) {
        // The picture could not be decoded, so the placeholder gives way to the type's icon. Other
        // files got theirs in showDetails().
        showTypeIcon();
    }
    // Set with or without a picture: ready means that loading is over, not that it succeeded.
    m_ready = true;
    emit ready();
}

// Meant to be called right after construction, as ShareFlow::preData() does. It writes the note
// alone; the details of a local file arrive later through the event loop and put the size back in
// front, with the note for this selection.
void ShareSheet::setPartial(const StripSelection& only) {
    m_partial = only;
    m_details->setText(noteText());
}

QString ShareSheet::noteText() const {
    // Selections are compared by their text form. Only one that names exactly the location gets
    // its own note; any other partial copy falls through to the general ones.
    if (m_partial && m_partial->toString() == StripSelection::location().toString())
        return Localizer::text(QStringLiteral("WithoutLocationNote"));
    return Localizer::text(m_withoutMetadata ? QStringLiteral("WithoutMetadataNote")
                                             : QStringLiteral("WithMetadataNote"));
}

// Works once per sheet: the label doubles as the mark that a check was started. `original` matters
// only for a copy; with an empty URL there is nothing to compare and just the shared file is read.
void ShareSheet::checkPrivacy(const QUrl& original) {
    if (!m_file.isLocalFile() || m_privacyLabel)
        return;
    m_compareOriginal = m_withoutMetadata && original.isLocalFile();
    // The cast relies on buildView() having installed a vertical layout. The head is at index 0,
    // so the label goes in at 1 and the two buttons at 2 and 3, above the file actions.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    m_privacyLabel = new QLabel(Localizer::text(QStringLiteral("PrivacyChecking")), this);
    m_privacyLabel->setObjectName(QStringLiteral("PrivacySummary"));
    m_privacyLabel->setWordWrap(true);
    m_privacyLabel->setTextFormat(Qt::PlainText);
    m_privacyLabel->setContentsMargins(10, 4, 10, 4);
    layout->insertWidget(1, m_privacyLabel);
    if (!m_withoutMetadata) {
        m_withoutMetadataButton =
            new QPushButton(Localizer::text(QStringLiteral("ShareImageNoExif")), this);
        m_withoutMetadataButton->setObjectName(QStringLiteral("ShareImageNoExif"));
        m_withoutMetadataButton->setAutoDefault(false);
        // Stays hidden until showPrivacy() knows that the file has something to leave out.
        m_withoutMetadataButton->hide();
        connect(m_withoutMetadataButton, &QPushButton::clicked, this, [this] {
            // The signal goes out before the sheet closes. A receiver that starts the copy at once
            // has its job running when this sheet is destroyed, and ShareFlow then does not take
            // the share for ended.
            emit shareWithoutMetadataRequested();
            accept();
        });
        layout->insertWidget(2, m_withoutMetadataButton);
        m_withoutLocationButton =
            new QPushButton(Localizer::text(QStringLiteral("ShareWithoutLocation")), this);
        m_withoutLocationButton->setObjectName(QStringLiteral("ShareWithoutLocation"));
        m_withoutLocationButton->setAutoDefault(false);
        m_withoutLocationButton->hide();
        connect(m_withoutLocationButton, &QPushButton::clicked, this, [this] {
            emit shareWithoutLocationRequested();
            accept();
        });
        layout->insertWidget(3, m_withoutLocationButton);
    }

    const QString file = m_file.toLocalFile();
    const QString source = m_compareOriginal ? original.toLocalFile() : QString();
    QPointer<ShareSheet> self(this);
    // Both files are read in one task, so the findings of the copy and of its original arrive
    // together and are never compared half loaded.
    QThreadPool::globalInstance()->start([self, file, source] {
        QString error;
        QString ignored;
        const QList<PrivacyFinding> findings = privacyOfFile(file, &error);
        const QList<PrivacyFinding> before =
            source.isEmpty() ? QList<PrivacyFinding>() : privacyOfFile(source, &ignored);
        QMetaObject::invokeMethod(
            qApp,
            [self, findings, before, error] {
                if (!self)
                    return;
                // Both lists must be in place before showPrivacy(), which reads them from the
                // members.
                self->m_findings = findings;
                self->m_originalFindings = before;
                self->showPrivacy(error);
            },
            Qt::QueuedConnection);
    });
}

// Needs the label from checkPrivacy(). The two buttons exist only on a sheet without
// m_withoutMetadata, so they may be touched only in the branch for that case.
void ShareSheet::showPrivacy(const QString& error) {
    QString text;
    // When the file could not be read, both buttons stay hidden, as nothing is known that they
    // could leave out.
    if (!m_withoutMetadata && !error.isEmpty()) {
        text = Localizer::text(QStringLiteral("PrivacyUnchecked")).arg(error);
    } else if (!m_withoutMetadata) {
        // The bullet is both the lead-in and the separator, so two findings give the heading and
        // then two lines, each with its bullet.
        text = m_findings.isEmpty()
                   ? Localizer::text(QStringLiteral("PrivacyNothing"))
                   : Localizer::text(QStringLiteral("PrivacyFileGivesAway")) +
                         QStringLiteral("\n\u2022 ") +
                         PrivacySummary::lines(m_findings).join(QStringLiteral("\n\u2022 "));
        m_withoutMetadataButton->setVisible(!m_findings.isEmpty());
        // Narrower than the button above: a file whose findings hold no location offers only the
        // copy without metadata.
        m_withoutLocationButton->setVisible(
            std::any_of(m_findings.begin(), m_findings.end(), [](const PrivacyFinding& f) {
                return StripSelection::location().covers(f);
            }));
    } else if (!error.isEmpty()) {
        // Nothing is claimed about a copy that could not be read back.
        text = Localizer::text(QStringLiteral("PrivacyCopyUnchecked")).arg(error);
    } else if (m_partial) {
        // A partial copy keeps the rest on purpose, so findings left in it do not speak against it
        // by themselves. The selection gets both lists to judge by.
        text = StripSelection::text(m_partial->check(m_originalFindings, m_findings));
    } else {
        // What the original gave away and the copy, read back, no longer does.
        QList<PrivacyFinding> removed;
        // Findings are matched by id, whatever else they hold. With A, B and C in the original and
        // B in the copy, A and C count as removed.
        for (const PrivacyFinding& finding : std::as_const(m_originalFindings)) {
            const bool kept =
                std::any_of(m_findings.begin(), m_findings.end(),
                            [&finding](const PrivacyFinding& f) { return f.id == finding.id; });
            if (!kept)
                removed.append(finding);
        }
        // What is still in the copy comes before what was removed: in the example of A, B and C,
        // the text names B and leaves out the other two.
        if (!m_findings.isEmpty())
            text = Localizer::text(QStringLiteral("PrivacyStillInCopy"))
                       .arg(PrivacySummary::list(m_findings));
        else if (!removed.isEmpty())
            text = Localizer::text(QStringLiteral("PrivacyRemoved"))
                       .arg(PrivacySummary::list(removed));
        else
            text = Localizer::text(QStringLiteral("PrivacyCopyClean"));
    }
    m_privacyLabel->setText(text);
    // The flag, the text and the new size are all in place before the signal, so a receiver sees
    // the finished state.
    m_privacyChecked = true;
    fitContents();
    emit privacyChecked();
}

QString ShareSheet::privacyText() const {
    return m_privacyLabel ? m_privacyLabel->text() : QString();
}

// Uses no member, so that copyToClipboard() can call it on a pool thread. The 0 asks for the
// picture without a size limit.
QImage ShareSheet::clipboardPicture(const QString& path) {
    return uprightPicture(path, 0);
}

QMimeData* ShareSheet::clipboardMimeData(const QImage& picture) const {
    auto* data = new QMimeData;
    data->setUrls({m_file});
    // File managers of GNOME and its relatives paste files from this form only.
    data->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + m_file.toEncoded());
    // A paste into a terminal or an editor gives the file's path, never the share text.
    if (m_file.isLocalFile())
        data->setText(m_file.toLocalFile());
    // A null picture is left out, so that no image format is offered with nothing behind it.
    if (!picture.isNull())
        data->setImageData(picture);
    return data;
}

// Carries the URL alone, without the path as text that the clipboard gets, so a drop target has
// only the file to take.
QMimeData* ShareSheet::dragMimeData() const {
    auto* data = new QMimeData;
    data->setUrls({m_file});
    return data;
}

void ShareSheet::copyToClipboard() {
    if (!m_file.isLocalFile())
        return;
    // Runs on the GUI thread only, which the clipboard needs; the clipboard takes ownership of the
    // data. The lambda holds a plain `this`, which is why the posted call below tests `self`
    // before using it.
    const auto copy = [this](const QImage& picture) {
        QGuiApplication::clipboard()->setMimeData(clipboardMimeData(picture));
        HUD::showSuccess(this, Localizer::text(QStringLiteral("CopiedFile")));
    };
    // Videos and other files go at once, with no picture to wait for.
    if (!m_isImage)
        return copy({});
    // The whole picture is decoded off the GUI thread; the clipboard gets everything at once.
    QPointer<ShareSheet> self(this);
    QThreadPool::globalInstance()->start([self, copy, path = m_file.toLocalFile()] {
        const QImage picture = clipboardPicture(path);
        QMetaObject::invokeMethod(
            qApp,
            [self, copy, picture] {
                if (self)
                    copy(picture);
            },
            Qt::QueuedConnection);
    });
}

void ShareSheet::startDrag() {
    if (!m_file.isLocalFile())
        return;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data.
    drag->setMimeData(dragMimeData());
    if (!m_picture->pixmap().isNull())
        drag->setPixmap(m_picture->pixmap().scaled(64, 64, Qt::KeepAspectRatio));
    // Blocks until the drop or its cancellation. Copying is the only action offered, so a target
    // is not invited to move the file away from its place.
    drag->exec(Qt::CopyAction);
}

void ShareSheet::saveAs() {
    if (!m_file.isLocalFile())
        return;
    auto* chooser = new PortalFileChooser(this);
    // Whatever is not an image starts in the videos folder, audio files included.
    const auto location =
        m_isImage ? QStandardPaths::PicturesLocation : QStandardPaths::MoviesLocation;
    // The chooser ends with one of its two signals, and each of them disposes of it. Both are
    // connected before saveFile() opens it, so no answer can be missed.
    connect(chooser, &PortalFileChooser::cancelled, chooser, &QObject::deleteLater);
    connect(chooser, &PortalFileChooser::chosen, this, [this, chooser](const QString& target) {
        chooser->deleteLater();
        const QString source = m_file.toLocalFile();
        QPointer<ShareSheet> self(this);
        // A video can be large: copied off the GUI thread. The dialog asked before replacing.
        QThreadPool::globalInstance()->start([self, source, target] {
            QString error;
            // `true` allows replacing an existing target, which the user has already agreed to.
            const bool ok = OutputFile::copy(source, target, true, &error);
            QMetaObject::invokeMethod(
                qApp,
                [self, ok, error] {
                    if (!self)
                        return;
                    if (ok)
                        HUD::showSuccess(self, Localizer::text(QStringLiteral("Saved")));
                    else
                        self->reportFailure(error);
                },
                Qt::QueuedConnection);
        });
    });
    // Offers the file's present name in that folder as a start; the user may change both.
    chooser->saveFile(Localizer::text(QStringLiteral("SaveCopy")),
                      QFileInfo(m_file.toLocalFile()).fileName(),
                      QStandardPaths::writableLocation(location));
}

void ShareSheet::openWithDefaultApplication() {
    // A false return means that the desktop could not pass the file on.
    if (m_file.isLocalFile() && !QDesktopServices::openUrl(m_file))
        reportFailure(Localizer::text(QStringLiteral("NoApplication")));
}

void ShareSheet::openWith(const DesktopApplications::Application& application) {
    // A command that cannot be built or started is reported in startDetached(), so nothing is
    // checked here.
    startDetached(DesktopApplications::commandFor(application, m_file.toLocalFile()));
}

// For "/tmp/a.jpg" with the text "Hi" the arguments are --subject a.jpg --body Hi --attach
// /tmp/a.jpg. They are passed as a list, without a shell, so spaces in a name need no quoting.
DesktopApplications::Command ShareSheet::emailCommand(const QString& path, const QString& body) {
    QStringList arguments{QStringLiteral("--subject"), QFileInfo(path).fileName()};
    if (!body.isEmpty())
        arguments << QStringLiteral("--body") << body;
    arguments << QStringLiteral("--attach") << path;
    return {QStringLiteral("xdg-email"), arguments, {}};
}

void ShareSheet::sendByEmail() {
    if (!m_file.isLocalFile())
        return;
    // Checked at the click rather than by disabling the button, so that the user learns the
    // reason.
    if (!m_canEmail)
        return reportFailure(Localizer::text(QStringLiteral("NoEmailApplication")));
    startDetached(emailCommand(m_file.toLocalFile(), m_text));
}

QDBusMessage ShareSheet::showItemsMessage(const QString& path) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id; the id is left empty. The URI is fully
    // encoded, so a space in the path goes out as %20.
    message << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    return message;
}

void ShareSheet::showInFolder() {
    if (!m_file.isLocalFile())
        return;
    const QString path = m_file.toLocalFile();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus no file manager can be asked, so the folder is opened directly.
    if (!bus.isConnected())
        return openFolder(path);
    // The file manager selects the file in its folder; without one, the folder opens.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(showItemsMessage(path)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, path](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                // An error also covers the case that no program offers this service on the bus.
                if (call->isError())
                    openFolder(path);
            });
}

void ShareSheet::openFolder(const QString& path) {
    // If the worker found no application for folders, the desktop is not asked at all. The URL is
    // that of the folder holding the file, so here the file is not selected.
    if (!m_canShowFolder ||
        !QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath())))
        reportFailure(Localizer::text(QStringLiteral("NoFolderApplication")));
}

// The program runs on its own and outlives the sheet. True says only that it was started, not that
// it opened the file; on false the user has already been told, so callers add no message.
bool ShareSheet::startDetached(const DesktopApplications::Command& command) {
    if (!command.program.isEmpty() &&
        QProcess::startDetached(command.program, command.arguments, command.workingDirectory))
        return true;
    // An empty program name means that no command could be made; "?" then stands in its place in
    // the message.
    reportFailure(Localizer::text(QStringLiteral("CannotStart"))
                      .arg(command.program.isEmpty() ? QStringLiteral("?") : command.program));
    return false;
}

// Takes the parent as an argument so that ShareFlow can report over its window when there is no
// sheet. open() returns at once, and the box deletes itself when closed, so callers must not count
// on an answer.
void ShareSheet::reportFailure(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, Localizer::text(QStringLiteral("Share")),
                                text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
