#pragma once

#include "SpinUntil.h"
#include "WaitForWorkers.h"
#include "format/Localizer.h"
#include "page/PageLoader.h"
#include "page/VideoPageBuilder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>

#include <functional>

#include <gtest/gtest.h>

// The application object is never destroyed, so the pages' shared loader is ended when the
// tests are done: its threads must not run on while the process exits.
class WidgetTestEnvironment : public ::testing::Environment {
public:
    void TearDown() override { PageLoader::releaseShared(); }
};

// Widget tests need a QApplication (on the offscreen platform, set by CTest). Settings go to
// the test locations, never to the user's files.
inline QApplication* ensureWidgetApp() {
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty()
                                       ? QByteArray("offscreen")
                                       : qgetenv("QT_QPA_PLATFORM"));
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "lumivant-widget-tests";
        static char* argv[] = {name, nullptr};
        // Never destroyed: tearing it down among the exit handlers races Qt's own statics.
        new QApplication(argc, argv);
        Localizer::install(QStringLiteral("en"));
        // Video pages as the window builds them.
        PageLoader::setSharedVideoBuilder(&VideoPageBuilder::build);
        ::testing::AddGlobalTestEnvironment(new WidgetTestEnvironment);
        waitForWorkersAtExit();
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}
