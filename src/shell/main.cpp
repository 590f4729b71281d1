#include "CommandLine.h"
#include "Localizer.h"
#include "MapCommand.h"
#include "NetworkPolicy.h"
#include "VideoFiles.h"
#include "WindowLauncher.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    NetworkPolicy::takeOfflineOption(arguments);

    if (CommandLine::wantsConsole(arguments)) {
        // The map picture has text on it, which needs a GUI application (without a display).
        std::unique_ptr<QCoreApplication> app;
        if (MapCommand::wants(arguments)) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        QCoreApplication::setOrganizationName(QStringLiteral("Lumivant"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumivant"));
        Localizer::install(qEnvironmentVariable("LUMIVANT_LANG"));
        return CommandLine::run(arguments, {&VideoFiles::report, &VideoFiles::poster},
                                &MapCommand::run);
    }

    const bool screenshot = WindowLauncher::wantsScreenshot(arguments);
    if (screenshot) {
        // Rendered without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (qEnvironmentVariableIsEmpty("DISPLAY") &&
               qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
               qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "lumivant: no display; use --print FILE... or --screenshot OUT.png "
                             "FILE... (see lumivant --help)\n");
        return 2;
    }

    // Play through FFmpeg, which already reads our media; the GStreamer backend needs
    // plugins a machine may lack.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lumivant"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumivant"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumivant"));
    Localizer::install(qEnvironmentVariable("LUMIVANT_LANG"));
    return screenshot ? WindowLauncher::screenshot(arguments) : WindowLauncher::run(arguments);
}
