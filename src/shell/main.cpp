#include "CommandLine.h"
#include "Localizer.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lumivant"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumivant"));
    Localizer::install(qEnvironmentVariable("LUMIVANT_LANG"));
    return CommandLine::run(QCoreApplication::arguments());
}
