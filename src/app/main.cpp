// lumivant-app: the window, and the console modes that `lumivant` hands over.
#include "app/WindowLauncher.h"
#include "cli/CommandLine.h"
#include "cli/ConsoleOutput.h"
#include "cli/MediaConsole.h"
#include "desktop/WindowActivation.h"
#include "format/Localizer.h"
#include "input/LocalPath.h"
#include "location/NetworkPolicy.h"

#include <QApplication>
#include <QGuiApplication>

namespace {

void setUpApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Lumivant"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumivant"));
    Localizer::install(qEnvironmentVariable("LUMIVANT_LANG"));
}

} // namespace

int main(int argc, char* argv[]) {
    // Taken as bytes: a file name that is not valid UTF-8 still reaches its file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(LocalPath::fromBytes(QByteArray(argv[i])));
    NetworkPolicy::takeOfflineOption(arguments);

    if (CommandLine::wantsConsole(arguments))
        return MediaConsole::run(argc, argv, arguments);

    const bool screenshot = WindowLauncher::wantsScreenshot(arguments);
    // A wrong option is named before the display is looked for: "no display" would send the
    // user after the wrong fault.
    const QString unknownOption = screenshot ? QString() : WindowLauncher::unknownOption(arguments);
    const bool noDisplay = !screenshot && qEnvironmentVariableIsEmpty("DISPLAY") &&
                           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!unknownOption.isEmpty() || noDisplay) {
        QCoreApplication app(argc, argv);
        setUpApplication();
        if (!unknownOption.isEmpty())
            return CommandLine::optionError(unknownOption);
        ConsoleOutput::error(ConsoleOutput::Message::NoDisplay);
        return ConsoleOutput::UsageError;
    }
    // Rendered without a display.
    if (screenshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Play through FFmpeg, which already reads our media; the GStreamer backend needs
    // plugins a machine may lack.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // Before the application object, which takes the X11 startup id for itself.
    const QByteArray launchToken = WindowActivation::launchToken();
    QApplication app(argc, argv);
    setUpApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("lumivant"));
    return screenshot ? WindowLauncher::screenshot(arguments)
                      : WindowLauncher::run(arguments, launchToken);
}
