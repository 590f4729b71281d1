#include "app/private/WindowSession.h"

#include "app/ActionViewController.h"
#include "desktop/SingleInstance.h"
#include "desktop/WindowActivation.h"
#include "input/InputItem.h"
#include "ui/ImageAssets.h"
#include "ui/PanelLayout.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QSettings>

namespace {

const QString kNewWindow = QStringLiteral("--new-window");
const QString kToken = QStringLiteral("--activation-token=");
const QString kGeometry = QStringLiteral("geometry");
const QString kPanelWidth = QStringLiteral("panelWidth");
constexpr int kCascade = 32;

// The window's size and place live in a file of their own beside the settings, which the
// viewer only reads.
QSettings windowState() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lumivant"),
                     QStringLiteral("window"));
}

} // namespace

WindowSession::WindowSession(SingleInstance* instance, QObject* parent)
    : QObject(parent), m_instance(instance) {}

WindowSession::~WindowSession() = default;

QStringList WindowSession::handOffMessage(const QStringList& files, bool newWindow,
                                          const QByteArray& token) {
    // Files travel as absolute paths, so an option can never be taken for one.
    QStringList message;
    if (newWindow)
        message.append(kNewWindow);
    if (!token.isEmpty())
        message.append(kToken + QString::fromUtf8(token));
    message.append(files);
    return message;
}

ActionViewController* WindowSession::openWindow(const QStringList& files, bool beside) {
    ActionViewController* previous = lastUsedWindow();
    auto* window = new ActionViewController(InputItem::fromArguments(files));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(ImageAssets::iconNamed(QStringLiteral("exifapp")));
    if (previous) {
        window->resize(previous->size());
        window->move(previous->pos() + QPoint(kCascade, kCascade));
    } else if (const QByteArray geometry = windowState().value(kGeometry).toByteArray();
               !geometry.isEmpty()) {
        // Moved back onto a screen when the one it was on is gone.
        window->restoreGeometry(geometry);
        // Another process's window may stand where the last one closed: never on top of it.
        if (beside)
            window->move(window->pos() + QPoint(kCascade, kCascade));
    }
    // The metadata panel of a wide window keeps the width the user gave it.
    window->panelLayout()->setPanelWidth(
        windowState().value(kPanelWidth, PanelLayout::kDefaultPanelWidth).toInt());
    window->installEventFilter(this);
    connect(window, &ActionViewController::libraryWindowRequested, this,
            [this](const QStringList& library) { openWindow(library); });
    connect(window, &ActionViewController::requestCompleted, this,
            [this, window] { windowClosed(window); });
    m_windows.append(window);
    m_lastUsed = window;
    window->show();
    return window;
}

void WindowSession::receive(const QStringList& message) {
    bool newWindow = false;
    QByteArray token;
    QStringList files;
    for (const QString& part : message) {
        if (part == kNewWindow)
            newWindow = true;
        else if (part.startsWith(kToken))
            token = part.mid(kToken.size()).toUtf8();
        else
            files.append(part);
    }
    ActionViewController* window = newWindow ? nullptr : lastUsedWindow();
    if (window)
        window->appendInputItems(InputItem::fromArguments(files));
    else
        window = openWindow(files);
    WindowActivation::activate(window, token);
}

QList<ActionViewController*> WindowSession::windows() const {
    QList<ActionViewController*> open;
    for (const auto& window : m_windows)
        if (window)
            open.append(window);
    return open;
}

ActionViewController* WindowSession::lastUsedWindow() const {
    if (m_lastUsed)
        return m_lastUsed;
    const QList<ActionViewController*> open = windows();
    return open.isEmpty() ? nullptr : open.last();
}

bool WindowSession::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        if (auto* window = qobject_cast<ActionViewController*>(watched))
            m_lastUsed = window;
    }
    return QObject::eventFilter(watched, event);
}

void WindowSession::windowClosed(ActionViewController* window) {
    windowState().setValue(kGeometry, window->saveGeometry());
    windowState().setValue(kPanelWidth, window->panelLayout()->panelWidth());
    m_windows.removeAll(window);
    if (m_lastUsed == window)
        m_lastUsed.clear();
    // A launch after the last window starts a window (and a process) of its own.
    if (windows().isEmpty() && m_instance)
        m_instance->close();
}
