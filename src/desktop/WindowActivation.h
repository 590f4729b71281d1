#pragma once

#include <QByteArray>

class QWidget;

// Bringing a window to the front for a launch the user just made (a second `lumivant FILE`,
// the file manager's "Open With"), which the desktop marks with a token: X11's startup id
// (DESKTOP_STARTUP_ID) or Wayland's activation token (XDG_ACTIVATION_TOKEN). A window manager
// that prevents focus stealing raises a window only for a token of a recent user action.
// GUI thread only.
namespace WindowActivation {

// The token this process was started with, or empty. Read before the application object
// exists: the X11 platform takes DESKTOP_STARTUP_ID out of the environment.
QByteArray launchToken();

// Un-minimises, raises and focuses the window with the token of another launch (empty when
// it had none), and ends that launch's busy feedback on the desktop.
void activate(QWidget* window, const QByteArray& token);

} // namespace WindowActivation
