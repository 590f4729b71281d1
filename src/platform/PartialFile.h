#pragma once

#include <QString>

#include <memory>
#include <sys/types.h>

// A file being written in place of its target: created new beside it (O_EXCL, no link
// followed) under a short hidden name of our own (".lumivant-<16 hex>.part", so any target
// name fits the file system's limit), with at most the permission bits it is given, and
// locked while it is open. It is renamed onto the target when complete; otherwise it is
// removed when the object goes, when the process is interrupted (SIGINT, SIGTERM, once
// removeOnInterrupt() ran) and, after a process was killed, by the next one that makes a
// partial file in that folder (a lock nobody holds marks it as abandoned).
//
// One instance is used by one thread at a time; the interrupt cleanup covers the files of
// every thread.
class PartialFile {
public:
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // Null with `error` when the folder of `target` cannot take a new file. `mode` is ANDed
    // with 0666 and the umask.
    static std::unique_ptr<PartialFile> create(const QString& target, mode_t mode, QString* error);

    QString path() const { return m_path; }
    // Open for writing; stays open (and locked) until commit() or the end of the object.
    int descriptor() const { return m_fd; }

    // Moves the finished file onto `target` (replacing an existing one only when `replace`
    // is set); on failure the partial file is removed and `error` says why.
    bool commit(const QString& target, bool replace, QString* error);

    // The permission bits a copy of `source` gets: its own read and write bits (0600 when
    // they cannot be read).
    static mode_t modeOf(const QString& source);

    // Removes the abandoned partial files of ours in `folder`; how many.
    static int removeAbandoned(const QString& folder);

    // Installs SIGINT and SIGTERM handlers that remove the open partial files and then end
    // the process as the signal would have. For programs that run to the end of their work
    // (the console modes); idempotent.
    static void removeOnInterrupt();

private:
    PartialFile(QString path, int fd, int slot);
    void discard();

    QString m_path;
    int m_fd = -1;
    int m_slot = -1;
};
