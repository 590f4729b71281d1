#include "CommandLine.h"
#include "Localizer.h"
#include "VideoFiles.h"
#include "VideoStripper.h"
#include "WindowLauncher.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    if (CommandLine::wantsConsole(arguments)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Lumivant"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumivant"));
        Localizer::install(qEnvironmentVariable("LUMIVANT_LANG"));
        return CommandLine::run(
            QCoreApplication::arguments(),
            {&VideoFiles::report, &VideoFiles::poster, &VideoStripper::stripFile});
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
