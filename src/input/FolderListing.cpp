#include "input/FolderListing.h"

#include "input/LocalPath.h"
#include "input/TypeIdentifier.h"

#include <QCollator>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

ReadError errorOf(int error) {
    switch (error) {
    case ENOENT:
        return ReadError::NoSuchFile;
    case ENOTDIR:
        return ReadError::NotRegularFile;
    case EACCES:
    case EPERM:
        return ReadError::PermissionDenied;
    default:
        return ReadError::CannotOpen;
    }
}

struct Name {
    QByteArray bytes;
    QString text;
};

struct Folder {
    QString path;
    QByteArray bytes; // what the system calls get
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<Name> folders;
    std::vector<Name> files;
    size_t nextFolder = 0;
    size_t nextFile = 0;
};

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The folders of the system itself: files that are no files (/proc, /sys) and devices.
bool isSystemFolder(int fd, const QByteArray& path) {
    struct statfs fs {};
    if (fstatfs(fd, &fs) == 0 && (fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC))
        return true;
    char real[PATH_MAX];
    if (!realpath(path.constData(), real))
        return false;
    const QByteArray canonical(real);
    for (const char* system : {"/proc", "/sys", "/dev"}) {
        if (canonical == system || canonical.startsWith(QByteArray(system) + '/'))
            return true;
    }
    return false;
}

struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

struct FolderIdHash {
    size_t operator()(const FolderId& id) const {
        return std::hash<quint64>()(quint64(id.inode) * 31 + quint64(id.device));
    }
};

} // namespace

struct FolderListing::State {
    Options options;
    QString root;
    bool started = false;
    std::vector<Folder> stack;
    std::unordered_set<FolderId, FolderIdHash> entered; // every folder opened once
    qint64 skipped = 0;
    QCollator collator;

    // Natural order as people read names: numbers by value, case ignored, the user's
    // alphabet; names equal by that order keep a fixed order by their text.
    void sort(std::vector<Name>& names) {
        struct Keyed {
            QCollatorSortKey key;
            Name* name;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(names.size());
        for (Name& name : names)
            keyed.push_back({collator.sortKey(name.text), &name});
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            const int order = a.key.compare(b.key);
            return order != 0 ? order < 0 : a.name->bytes < b.name->bytes;
        });
        std::vector<Name> sorted;
        sorted.reserve(names.size());
        for (Keyed& entry : keyed)
            sorted.push_back(std::move(*entry.name));
        names = std::move(sorted);
    }

    // Opens and reads one folder; an entry to report instead when it cannot be listed.
    std::optional<Entry> open(const QString& path, const QByteArray& bytes) {
        const int fd = ::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return Entry{path, Entry::Kind::Unreadable, errorOf(errno)};
        struct stat info {};
        if (fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            return Entry{path, Entry::Kind::Unreadable, errorOf(error)};
        }
        for (const Folder& outer : stack) {
            if (outer.device == info.st_dev && outer.inode == info.st_ino) {
                ::close(fd);
                return Entry{path, Entry::Kind::Loop, ReadError::None};
            }
        }
        if (!entered.insert({info.st_dev, info.st_ino}).second) {
            ::close(fd);
            return Entry{path, Entry::Kind::Again, ReadError::None};
        }
        // The folder given may be anything the user chose; below it, the system's own
        // folders are passed over (a link to / would walk /proc).
        if (!stack.empty() && isSystemFolder(fd, bytes)) {
            ::close(fd);
            return std::nullopt;
        }
        DIR* dir = fdopendir(fd);
        if (!dir) {
            const int error = errno;
            ::close(fd);
            return Entry{path, Entry::Kind::Unreadable, errorOf(error)};
        }
        Folder folder;
        folder.path = path;
        folder.bytes = bytes;
        folder.device = info.st_dev;
        folder.inode = info.st_ino;
        while (const dirent* entry = readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            if (name.startsWith('.') && !options.hidden)
                continue;
            bool isFolder = entry->d_type == DT_DIR;
            bool isFile = entry->d_type == DT_REG;
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat target {};
                if (fstatat(dirfd(dir), entry->d_name, &target, 0) != 0) {
                    // A dangling link: its read says what is wrong, if it names a media file.
                    isFile = true;
                } else {
                    isFolder = S_ISDIR(target.st_mode);
                    isFile = S_ISREG(target.st_mode);
                }
            }
            if (isFolder) {
                if (options.recursive)
                    folder.folders.push_back({name, QFile::decodeName(name)});
            } else if (isFile) {
                folder.files.push_back({name, QFile::decodeName(name)});
            } else {
                ++skipped; // pipes, sockets and devices are no media files
            }
        }
        closedir(dir);
        sort(folder.folders);
        sort(folder.files);
        stack.push_back(std::move(folder));
        return std::nullopt;
    }
};

FolderListing::FolderListing(const QString& folder, Options options)
    : d(std::make_unique<State>()) {
    d->options = options;
    d->root = folder;
    // The C locale compares code units and knows no numbers: its names are ordered by the
    // root collation, as English readers order them.
    if (QLocale().language() == QLocale::C)
        d->collator.setLocale(QLocale(QLocale::English));
    d->collator.setNumericMode(true);
    d->collator.setCaseSensitivity(Qt::CaseInsensitive);
}

FolderListing::~FolderListing() = default;

qint64 FolderListing::skipped() const {
    return d->skipped;
}

std::optional<FolderListing::Entry> FolderListing::next() {
    if (!d->started) {
        d->started = true;
        if (auto problem = d->open(d->root, LocalPath::toBytes(d->root)))
            return problem;
    }
    while (!d->stack.empty()) {
        Folder& folder = d->stack.back();
        if (folder.nextFolder < folder.folders.size()) {
            const Name& name = folder.folders[folder.nextFolder++];
            const QByteArray bytes = joined(folder.bytes, name.bytes);
            // May grow the stack: `folder` is not used after this.
            if (auto problem = d->open(LocalPath::fromBytes(bytes), bytes))
                return problem;
            continue;
        }
        if (folder.nextFile < folder.files.size()) {
            const Name& name = folder.files[folder.nextFile++];
            const QString path = LocalPath::fromBytes(joined(folder.bytes, name.bytes));
            const QString type = TypeIdentifier::forListedFile(path, name.text);
            if (!TypeIdentifier::isMedia(type)) {
                ++d->skipped;
                continue;
            }
            return Entry{path,
                         TypeIdentifier::isVideo(type) ? Entry::Kind::Video : Entry::Kind::Image};
        }
        d->stack.pop_back();
    }
    return std::nullopt;
}
