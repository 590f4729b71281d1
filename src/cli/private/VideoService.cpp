/*
 * Reads movies in a helper process and holds both ends of the talk: VideoService in the command,
 * serve() in the helper. A request is "id path" ended by a zero byte; an answer is the line "id
 * error identifies size", then that many bytes of record. The ids let answers come back in any
 * order, so several threads can wait in read() while the helper works on several files. A reader
 * thread hands each answer to its waiter through State::pending. Where both locks are held,
 * State::mutex is taken before State::writing.
 */
#include "cli/private/VideoService.h"

#include "cli/ConsoleOutput.h"
#include "cli/private/BatchFormat.h"
#include "input/LocalPath.h"
#include "share/PrivacySummary.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

extern char** environ;

namespace {

bool sendAll(int fd, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a service that has gone away fails the request instead of killing
        // the command with SIGPIPE.
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Buffered reading of a descriptor: up to a delimiter, or a given number of bytes.
class Reader {
public:
    explicit Reader(int fd) : m_fd(fd) {}

    // Bytes read past the delimiter stay in the buffer for the next call. At the end of input or
    // on an error it returns false, and an unfinished piece is not handed out.
    bool until(char delimiter, QByteArray* out) {
        for (;;) {
            const qsizetype at = m_buffer.indexOf(delimiter, m_start);
            if (at >= 0) {
                *out = m_buffer.mid(m_start, at - m_start);
                m_start = at + 1;
                return true;
            }
            if (!fill())
                return false;
        }
    }

    bool exactly(qsizetype size, QByteArray* out) {
        while (m_buffer.size() - m_start < size)
            if (!fill())
                return false;
        *out = m_buffer.mid(m_start, size);
        m_start += size;
        return true;
    }

private:
    bool fill() {
        m_buffer.remove(0, m_start);
        m_start = 0;
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            m_buffer.append(chunk, n);
            return true;
        }
    }

    int m_fd;
    QByteArray m_buffer;
    qsizetype m_start = 0;
};

struct Pending {
    bool done = false;
    VideoService::Answer answer;
};

} // namespace

// What the callers of read() and the reader thread share. `mutex` guards the requests and the
// state of the process; `generation` changes only with both locks held, so either one is enough to
// read it.
struct VideoService::State {
    QStringList arguments;
    int jobs = 1;

    std::mutex mutex;
    std::condition_variable answered;
    std::unordered_map<quint64, Pending> pending;
    quint64 nextId = 1;
    pid_t pid = -1;
    bool running = false;
    bool aborted = false;
    bool unavailable = false;
    std::thread reader;

    // Held while a request is written and while the service is replaced.
    std::mutex writing;
    int input = -1; // our end of the service's standard input (a socket)
    int generation = 0;

    bool start() {
        // The caller holds `mutex` and saw `running` false, so an old reader thread is past its
        // last use of that lock and joining it cannot deadlock.
        if (reader.joinable())
            reader.join();
        const std::lock_guard lock(writing);
        if (input >= 0)
            ::close(input);
        input = -1;
        int in[2];
        int out[2];
        // A socket, since MSG_NOSIGNAL belongs to send(), which a pipe does not take.
        // Close-on-exec matters too: a child that inherited our end would never see the end of its
        // input.
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0)
            return false;
        if (pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return false;
        }
        const QByteArray app = applicationPath();
        QList<QByteArray> words = {app, "--video-service"};
        for (const QString& argument : std::as_const(arguments))
            words.append(LocalPath::toBytes(argument));
        words.append("--jobs");
        words.append(QByteArray::number(jobs));
        // The pointers lead into `words`, which must stay unchanged until the spawn.
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        pid_t child = -1;
        const int result =
            posix_spawn(&child, app.constData(), &actions, nullptr, argv.data(), environ);
        // Our copies of the child's ends are closed next; with out[1] still open here, the reader
        // thread would never see the end of the answers.
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[1]);
        ::close(out[1]);
        if (result != 0) {
            ConsoleOutput::error(
                ConsoleOutput::Message::CannotStart,
                {QFile::decodeName(app), QString::fromLocal8Bit(std::strerror(result))});
            ::close(in[0]);
            ::close(out[0]);
            return false;
        }
        pid = child;
        input = in[0];
        running = true;
        ++generation;
        reader = std::thread([this, output = out[0], child] { readAnswers(output, child); });
        return true;
    }

    void readAnswers(int output, pid_t child) {
        Reader from(output);
        QByteArray header;
        while (from.until('\n', &header)) {
            const QList<QByteArray> parts = header.split(' ');
            bool ok = parts.size() == 4;
            // For "12 0 1 340": id 12, error 0, identifies, 340 bytes to follow. A header that
            // does not parse or a record cut short ends the loop, as the start of the next answer
            // could not be found.
            const quint64 id = ok ? parts[0].toULongLong(&ok) : 0;
            const int error = ok ? parts[1].toInt(&ok) : 0;
            const bool identifies = ok && parts[2] == "1";
            const qsizetype size = ok ? parts[3].toLongLong(&ok) : 0;
            QByteArray record;
            if (!ok || size < 0 || !from.exactly(size, &record))
                break;
            const std::lock_guard lock(mutex);
            const auto it = pending.find(id);
            if (it != pending.end()) {
                it->second.done = true;
                it->second.answer = {error >= 0 && error < int(ReadError::Count)
                                         ? static_cast<ReadError>(error)
                                         : ReadError::CannotOpen,
                                     record, identifies};
            }
            answered.notify_all();
        }
        ::close(output);
        bool lost = false;
        {
            const std::lock_guard lock(mutex);
            // Cleared under the same lock that settles the open requests: a read() either
            // registered before and is answered here, or comes later and starts a new service.
            running = false;
            for (auto& [id, request] : pending) {
                if (!request.done) {
                    lost = true;
                    request.done = true;
                    request.answer = {ReadError::NeedsApplication, {}};
                }
            }
            answered.notify_all();
        }
        // The child is reaped only after `running` is false, so abort() cannot signal a process
        // number that has since been given to another process.
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // A reader that crashed on a file is worth a word; Ctrl+C stopping it is not.
        if (WIFSIGNALED(status) && WTERMSIG(status) != SIGINT && WTERMSIG(status) != SIGTERM)
            ConsoleOutput::error(lost ? ConsoleOutput::Message::ReaderStoppedLost
                                      : ConsoleOutput::Message::ReaderStopped,
                                 {QString::number(WTERMSIG(status))});
    }
};

VideoService::VideoService(QStringList arguments, int jobs) : d(std::make_shared<State>()) {
    d->arguments = std::move(arguments);
    d->jobs = jobs;
}

// Closing comes before joining: the reader thread ends with the service, and the service waits for
// the end of its input.
VideoService::~VideoService() {
    {
        const std::lock_guard lock(d->writing);
        if (d->input >= 0) {
            ::close(d->input); // the service finishes and exits at the end of its input
            d->input = -1;
        }
    }
    if (d->reader.joinable())
        d->reader.join();
}

// Waiting read() calls are not woken here but by the reader thread, once the stopped service's
// output ends.
void VideoService::abort() {
    const std::lock_guard lock(d->mutex);
    d->aborted = true;
    if (d->running && d->pid > 0)
        ::kill(d->pid, SIGTERM);
}

void VideoService::prepare() {
    const std::lock_guard lock(d->mutex);
    if (!d->running && !d->aborted && !d->unavailable && !d->start())
        d->unavailable = true;
}

VideoService::Answer VideoService::read(const QString& path) {
    std::unique_lock lock(d->mutex);
    if (d->aborted || d->unavailable)
        return {ReadError::NeedsApplication, {}};
    // A service that ended is started again by the next request, so a crash costs the files in
    // work and not the rest.
    if (!d->running && !d->start()) {
        d->unavailable = true;
        return {ReadError::NeedsApplication, {}};
    }
    // Registered before it is sent, or a quick answer would find no entry. The lock is then let
    // go, since a full socket can block the send while the reader thread needs the lock to store
    // answers.
    const quint64 id = d->nextId++;
    d->pending[id] = Pending();
    const int generation = d->generation;
    lock.unlock();
    bool sent;
    {
        const std::lock_guard writeLock(d->writing);
        // A service started since the registration has another generation; this request was
        // settled when the old one ended and must not reach the new. `writing` covers the whole
        // request, so the bytes of two threads do not mix.
        sent = d->generation == generation && d->input >= 0 &&
               sendAll(d->input, QByteArray::number(id) + ' ' + LocalPath::toBytes(path) + '\0');
    }
    lock.lock();
    if (!sent) {
        d->pending.erase(id);
        return {ReadError::NeedsApplication, {}};
    }
    d->answered.wait(lock, [this, id] { return d->pending[id].done; });
    const Answer answer = d->pending[id].answer;
    d->pending.erase(id);
    return answer;
}

QByteArray VideoService::applicationPath() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    const QByteArray path(self, n);
    return path.left(path.lastIndexOf('/') + 1) + "lumivant-app";
}

int VideoService::serve(const BatchFormat& format, int jobs,
                        PageModel (*model)(const QString&, bool)) {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<QByteArray, QString>> queue;
    bool ended = false;
    std::mutex writing;

    const auto work = [&] {
        for (;;) {
            std::pair<QByteArray, QString> request;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return ended || !queue.empty(); });
                // `ended` alone does not stop a worker: requests still queued are answered first.
                if (queue.empty())
                    return;
                request = std::move(queue.front());
                queue.pop_front();
            }
            // No lock is held here, so `model` can run on several threads at once and has to allow
            // it.
            PageModel read = model(request.second, format.privacy());
            read.file = LocalPath::displayPath(request.second);
            const QByteArray record = format.record(read);
            const bool identifies =
                PrivacySummary::identifies(read.findings.value_or(QList<PrivacyFinding>()));
            const QByteArray answer = request.first + ' ' + QByteArray::number(int(read.error)) +
                                      (identifies ? " 1 " : " 0 ") +
                                      QByteArray::number(record.size()) + '\n' + record;
            // One answer at a time, header and record together, or the command would lose its
            // place in the stream.
            const std::lock_guard lock(writing);
            ConsoleOutput::write(answer);
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < std::max(1, jobs); ++i)
        workers.emplace_back(work);

    Reader from(STDIN_FILENO);
    QByteArray id;
    QByteArray path;
    // The path ends at a zero byte, so it may hold spaces and line breaks; a request cut off by
    // the end of input is dropped.
    while (from.until(' ', &id) && from.until('\0', &path)) {
        const std::lock_guard lock(mutex);
        queue.emplace_back(id, LocalPath::fromBytes(path));
        wake.notify_one();
    }
    {
        const std::lock_guard lock(mutex);
        ended = true;
        wake.notify_all();
    }
    // The workers use this function's locals by reference, so they must finish before it returns.
    for (std::thread& worker : workers)
        worker.join();
    return 0;
}
