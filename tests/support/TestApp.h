#pragma once

#include <QCoreApplication>

// Some code needs an application object (translators, the event loop). Tests call this
// first; the object lives until the test binary exits.
inline QCoreApplication* ensureTestApp() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "lumivant-tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    return QCoreApplication::instance();
}
