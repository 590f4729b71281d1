#pragma once

#include <QThreadPool>

#include <gtest/gtest.h>

// Test binaries keep their application object to the end, so nothing waits for the thread
// pool before the exit handlers take Qt apart: a map still being drawn there would crash the
// exit. Registered once, this waits for the pool after the last test.
inline void waitForWorkersAtExit() {
    struct Wait : ::testing::Environment {
        void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }
    };
    static const bool added = [] {
        ::testing::AddGlobalTestEnvironment(new Wait);
        return true;
    }();
    Q_UNUSED(added);
}
