#include "platform/PartialFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = ".lumivant-";
constexpr char kSuffix[] = ".part";
constexpr int kHexDigits = 16;

// The partial files open in this process, for the interrupt handler: fixed storage, since a
// signal handler may not allocate. A file beyond the slots is still removed on the next run.
constexpr int kSlots = 32;
constexpr size_t kPathBytes = 4096;
char g_paths[kSlots][kPathBytes];
std::atomic<int> g_state[kSlots]; // 0 free, 1 being filled in, 2 a path to remove

int claimSlot(const QByteArray& path) {
    if (size_t(path.size()) >= kPathBytes)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = 0;
        if (g_state[i].compare_exchange_strong(expected, 1)) {
            std::memcpy(g_paths[i], path.constData(), size_t(path.size()) + 1);
            g_state[i].store(2);
            return i;
        }
    }
    return -1;
}

void releaseSlot(int slot) {
    if (slot >= 0)
        g_state[slot].store(0);
}

extern "C" void removePartialFilesAndExit(int signal) {
    for (int i = 0; i < kSlots; ++i) {
        if (g_state[i].load() == 2)
            ::unlink(g_paths[i]);
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool isOurName(const char* name) {
    const size_t length = std::strlen(name);
    const size_t prefix = sizeof kPrefix - 1;
    const size_t suffix = sizeof kSuffix - 1;
    if (length != prefix + kHexDigits + suffix || std::strncmp(name, kPrefix, prefix) != 0 ||
        std::strcmp(name + prefix + kHexDigits, kSuffix) != 0)
        return false;
    for (size_t i = prefix; i < prefix + kHexDigits; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

// Folders already cleaned by this process: a batch into one folder looks once.
QMutex g_cleanedMutex;
QSet<QString> g_cleaned;

// rename() that never replaces: renameat2 where the file system has it, else a hard link
// (which fails on an existing name), else a check right before a plain rename.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    struct stat st;
    if (::lstat(to.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

PartialFile::PartialFile(QString path, int fd, int slot)
    : m_path(std::move(path)), m_fd(fd), m_slot(slot) {}

PartialFile::~PartialFile() {
    discard();
}

void PartialFile::discard() {
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    releaseSlot(m_slot);
    ::close(m_fd);
    m_fd = -1;
    m_slot = -1;
}

std::unique_ptr<PartialFile> PartialFile::create(const QString& target, mode_t mode,
                                                 QString* error) {
    const QDir folder = QFileInfo(target).dir();
    {
        QMutexLocker lock(&g_cleanedMutex);
        const QString key = folder.absolutePath();
        if (!g_cleaned.contains(key)) {
            g_cleaned.insert(key);
            lock.unlock();
            removeAbandoned(key);
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QString::fromLatin1(kPrefix) +
                             QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(),
                                                      kHexDigits, 16, QLatin1Char('0')) +
                             QString::fromLatin1(kSuffix);
        const QString path = folder.filePath(name);
        const QByteArray encoded = QFile::encodeName(path);
        // Named for the interrupt cleanup before it exists, so that an interrupt at any moment
        // removes it (a random name already taken by another file is a 1 in 2^64 chance).
        const int slot = claimSlot(encoded);
        const int fd = ::open(encoded.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0666);
        if (fd < 0) {
            const int openError = errno;
            releaseSlot(slot);
            if (openError == EEXIST)
                continue;
            errno = openError;
            *error = QStringLiteral("cannot write %1: %2").arg(target, systemError());
            return nullptr;
        }
        // Another process cleaning the folder may have taken the lock between open and lock,
        // and removed the name: then it is made again.
        struct stat st;
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            releaseSlot(slot);
            ::close(fd);
            continue;
        }
        return std::unique_ptr<PartialFile>(new PartialFile(path, fd, slot));
    }
    *error = QStringLiteral("cannot write %1: no free temporary name").arg(target);
    return nullptr;
}

bool PartialFile::commit(const QString& target, bool replace, QString* error) {
    if (m_fd < 0) {
        *error = QStringLiteral("cannot write %1").arg(target);
        return false;
    }
    const QByteArray from = QFile::encodeName(m_path);
    const QByteArray to = QFile::encodeName(target);
    const bool moved =
        replace ? ::rename(from.constData(), to.constData()) == 0 : renameNoReplace(from, to);
    if (!moved) {
        *error = errno == EEXIST ? QStringLiteral("%1 exists").arg(target)
                                 : QStringLiteral("cannot write %1: %2").arg(target, systemError());
        discard();
        return false;
    }
    releaseSlot(m_slot);
    ::close(m_fd);
    m_fd = -1;
    m_slot = -1;
    return true;
}

mode_t PartialFile::modeOf(const QString& source) {
    struct stat st;
    if (::stat(QFile::encodeName(source).constData(), &st) != 0)
        return 0600;
    return st.st_mode & 0666;
}

int PartialFile::removeAbandoned(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    const int dirFd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isOurName(entry->d_name))
            continue;
        const int fd = ::openat(dirFd, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat opened;
        struct stat named;
        // Only a regular file of this user that no live writer holds, still under its name.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
            ::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

void PartialFile::removeOnInterrupt() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_handler = removePartialFilesAndExit;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGTERM, &action, nullptr);
    });
}
