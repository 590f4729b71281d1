#include "desktop/SingleInstance.h"
#include "TestApp.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <grp.h>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A user id that no account has: the second local user of these tests.
uid_t unusedUid() {
    for (uid_t uid = 61000; uid < 62000; ++uid)
        if (!getpwuid(uid))
            return uid;
    return 0;
}

sockaddr_un addressOf(const QByteArray& name, bool abstract, socklen_t* length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0; // the abstract namespace starts with a zero byte
    std::memcpy(address.sun_path + offset, name.constData(), size_t(name.size()));
    *length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + size_t(name.size()) +
                        (abstract ? 0 : 1));
    return address;
}

// Runs `body` in a child process that has become the other user; the child's exit status is
// what `body` returns.
pid_t asOtherUser(uid_t other, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(other) != 0 || setuid(other) != 0)
            _exit(100);
        _exit(body());
    }
    return pid;
}

int waitForChild(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureTestApp();
        if (geteuid() != 0)
            GTEST_SKIP() << "acting as a second local user needs root (as in CI)";
        other = unusedUid();
        ASSERT_NE(other, 0u);
        ASSERT_TRUE(dir.isValid());
        // A shared folder like /tmp: everyone may create entries, each keeps their own.
        chmod(QFile::encodeName(dir.path()).constData(), 01777);
    }

    uid_t other = 0;
    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, HandOffNeverReachesAListenerOfAnotherUser) {
    // Without XDG_RUNTIME_DIR, the other user makes the runtime folder a launch would use
    // first, and listens where a launch could turn next: the shared temporary folder and the
    // abstract name with our user id.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    const QByteArray shared = QFile::encodeName(dir.path()) + "/lumivant-window";
    const QByteArray squatted = "lumivant-window-" + QByteArray::number(geteuid());
    const QByteArray runtime =
        QFile::encodeName(dir.path()) + "/runtime-" + QByteArray(getpwuid(geteuid())->pw_name);

    int ready[2];
    int stop[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(stop), 0);
    // Exit status: the number of bytes the other user received (capped), 100+ on setup errors.
    const pid_t listener = asOtherUser(other, [&]() -> int {
        mkdir(runtime.constData(), 0700);
        int sockets[2];
        for (int i = 0; i < 2; ++i) {
            socklen_t length = 0;
            const sockaddr_un address = addressOf(i == 0 ? shared : squatted, i == 1, &length);
            sockets[i] = socket(AF_UNIX, SOCK_STREAM, 0);
            if (bind(sockets[i], reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
                listen(sockets[i], 4) != 0)
                return 101;
            if (i == 0)
                chmod(shared.constData(), 0777);
        }
        (void)!write(ready[1], "r", 1);
        int received = 0;
        pollfd watched[3] = {
            {sockets[0], POLLIN, 0}, {sockets[1], POLLIN, 0}, {stop[0], POLLIN, 0}};
        while (poll(watched, 3, 10000) > 0 && !(watched[2].revents & POLLIN)) {
            for (int i = 0; i < 2; ++i) {
                if (!(watched[i].revents & POLLIN))
                    continue;
                const int connection = accept(sockets[i], nullptr, nullptr);
                pollfd in{connection, POLLIN, 0};
                char buffer[4096];
                ssize_t n = 0;
                while (poll(&in, 1, 500) > 0 && (n = read(connection, buffer, sizeof buffer)) > 0) {
                    received += int(n);
                    (void)!write(connection, "ok", 2);
                }
                close(connection);
            }
        }
        return received > 99 ? 99 : received;
    });
    close(ready[1]);
    close(stop[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the other user's listener did not start";

    SingleInstance launch;
    EXPECT_FALSE(launch.handOff({QStringLiteral("/home/me/secret.jpg")}));

    (void)!write(stop[1], "s", 1);
    EXPECT_EQ(waitForChild(listener), 0) << "the other user received the hand-off";
    close(ready[0]);
    close(stop[1]);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    if (savedRuntime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", savedTmp);
    if (savedTmp.isEmpty())
        qunsetenv("TMPDIR");
}

TEST_F(SingleInstanceTest, RunningWindowTakesNoFilesFromAnotherUser) {
    // The abstract namespace has no permissions: anyone can connect to the name.
    const QString name = QStringLiteral("lumivant-test-%1").arg(getpid());
    SingleInstance running({name, true});
    ASSERT_TRUE(running.listen());
    QStringList received;
    QObject::connect(&running, &SingleInstance::argumentsReceived,
                     [&received](const QStringList& arguments) { received = arguments; });

    // A well-formed hand-off, as a launch of ours would send it.
    QByteArray message;
    QDataStream messageStream(&message, QIODevice::WriteOnly);
    messageStream << QList<QByteArray>{"/tmp/planted.jpg"};
    QByteArray framed;
    QDataStream framedStream(&framed, QIODevice::WriteOnly);
    framedStream << message;

    const QByteArray encoded = name.toUtf8();
    // Exit status 0 when the window answered "ok".
    const pid_t launch = asOtherUser(other, [&]() -> int {
        socklen_t length = 0;
        const sockaddr_un address = addressOf(encoded, true, &length);
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(s, reinterpret_cast<const sockaddr*>(&address), length) != 0)
            return 101;
        (void)!write(s, framed.constData(), size_t(framed.size()));
        pollfd in{s, POLLIN, 0};
        char answer[2] = {};
        return poll(&in, 1, 2000) > 0 && read(s, answer, 2) == 2 && answer[0] == 'o' ? 0 : 1;
    });
    int status = -1;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        int raw = 0;
        if (waitpid(launch, &raw, WNOHANG) == launch) {
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            break;
        }
    }
    EXPECT_EQ(status, 1) << "the other user's launch was answered or could not connect";
    EXPECT_TRUE(received.isEmpty());

    // A launch of our own still gets through (from a thread: this one runs the window's loop).
    std::atomic_bool handed = false;
    std::thread ours([&] { handed = SingleInstance({name, true}).handOff({"/tmp/mine.jpg"}); });
    timer.restart();
    while (!handed && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ours.join();
    EXPECT_TRUE(handed);
    EXPECT_EQ(received, QStringList{QStringLiteral("/tmp/mine.jpg")});
}

} // namespace
