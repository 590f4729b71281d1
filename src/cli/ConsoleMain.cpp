// The `lumivant` command. Printing image files needs only the image reader; the window and
// the audiovisual layer (Qt Widgets, Qt Multimedia, FFmpeg) live in `lumivant-app` beside
// this binary, which takes over every other run. Keeping those libraries out of this binary
// saves most of its start-up time (the dynamic loader would otherwise map ~170 libraries).
#include "cli/CommandLine.h"
#include "cli/ConsoleOutput.h"
#include "format/Localizer.h"
#include "input/LocalPath.h"
#include "location/NetworkPolicy.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string applicationBinary() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + "lumivant-app";
}

} // namespace

int main(int argc, char* argv[]) {
    // Taken as bytes: a file name that is not valid UTF-8 still reaches its file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(LocalPath::fromBytes(QByteArray(argv[i])));
    NetworkPolicy::takeOfflineOption(arguments);

    if (CommandLine::wantsConsole(arguments) && !CommandLine::needsFullApplication(arguments)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Lumivant"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumivant"));
        Localizer::install(qEnvironmentVariable("LUMIVANT_LANG"));
        return CommandLine::run(arguments);
    }

    const std::string app = applicationBinary();
    LocalPath::removeLinks(); // the application makes its own from argv
    if (!app.empty())
        execv(app.c_str(), argv);
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    // Without an application object the messages are in English.
    ConsoleOutput::error(ConsoleOutput::Message::CannotStart,
                         {QFile::decodeName(QByteArray::fromStdString(app)), reason});
    return ConsoleOutput::UsageError; // as before: nothing was read
}
