#include "cli/private/BatchRunner.h"

#include "cli/ConsoleOutput.h"
#include "cli/private/ProgressLine.h"
#include "cli/private/VideoService.h"
#include "input/LocalPath.h"
#include "input/TypeIdentifier.h"
#include "page/ImagePageBuilder.h"
#include "share/PrivacySummary.h"

#include <QFileInfo>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::atomic_bool interrupted{false};

void onInterrupt(int) {
    interrupted.store(true);
}

// Ctrl+C and SIGTERM end the run cleanly; a second one ends it at once (SA_RESETHAND).
class InterruptHandler {
public:
    InterruptHandler() {
        interrupted.store(false);
        struct sigaction action {};
        action.sa_handler = &onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(SIGINT, &action, &m_oldInterrupt);
        sigaction(SIGTERM, &action, &m_oldTerminate);
    }
    ~InterruptHandler() {
        sigaction(SIGINT, &m_oldInterrupt, nullptr);
        sigaction(SIGTERM, &m_oldTerminate, nullptr);
    }

private:
    struct sigaction m_oldInterrupt {};
    struct sigaction m_oldTerminate {};
};

struct Item {
    enum class Kind { Given, Image, Video, Unreadable, Loop, Again };
    QString path;
    Kind kind = Kind::Given;
    ReadError error = ReadError::None;
};

struct Record {
    bool ready = false;
    bool failed = false;
    QByteArray bytes;
    QString message;         // a line for standard error
    bool identifies = false; // --privacy: the file gives away a place, serial or person
};

class Run {
public:
    Run(const QStringList& paths, const BatchFormat& format, const BatchRunner::Options& options)
        : m_paths(paths), m_format(format), m_options(options), m_jobs(std::max(1, options.jobs)),
          m_window(std::max(64, m_jobs * 32)), m_slots(size_t(m_window)),
          m_progress(!options.quiet) {
        if (!options.videoModel)
            m_service = std::make_unique<VideoService>(options.serviceArguments, m_jobs);
    }

    int exec();

private:
    void list();
    bool push(Item item);
    void work();
    Record process(const Item& item);
    void writeReady(std::unique_lock<std::mutex>& lock);
    void write(std::vector<Record>& records);
    int status() const;

    const QStringList& m_paths;
    const BatchFormat& m_format;
    const BatchRunner::Options& m_options;
    const int m_jobs;
    // Records done ahead of the output, at most: room for the other workers to go on past a
    // slow file (a large XMP packet read under the XMP lock), yet a flat memory use.
    const qint64 m_window;
    std::unique_ptr<VideoService> m_service;

    std::mutex m_mutex;
    std::condition_variable m_workChanged; // workers and the listing wait on it
    std::condition_variable m_runChanged;  // the main thread waits on it
    std::deque<Item> m_queue;
    qint64 m_listed = 0;
    bool m_listingDone = false;
    qint64 m_taken = 0;
    qint64 m_written = 0;
    bool m_writing = false; // a worker is writing records out
    std::vector<Record> m_slots;
    bool m_stop = false;
    qint64 m_skipped = 0; // the listing's, read once it has ended

    // What has been written; only under m_output.
    std::mutex m_output;
    ProgressLine m_progress;
    bool m_anyRecord = false;
    bool m_failed = false;
    bool m_identifies = false;
};

// The listing runs this far ahead of the workers; a larger tree is counted as it goes.
constexpr qsizetype kListingLead = 65536;

bool Run::push(Item item) {
    std::unique_lock lock(m_mutex);
    m_workChanged.wait(lock, [this] { return m_stop || m_queue.size() < kListingLead; });
    if (m_stop)
        return false;
    m_queue.push_back(std::move(item));
    ++m_listed;
    m_workChanged.notify_all();
    return true;
}

void Run::list() {
    bool serviceStarted = false;
    for (const QString& path : m_paths) {
        if (!QFileInfo(path).isDir()) {
            if (!push({path}))
                break;
            continue;
        }
        FolderListing listing(path, m_options.listing);
        bool going = true;
        while (going) {
            const std::optional<FolderListing::Entry> entry = listing.next();
            if (!entry)
                break;
            using Kind = FolderListing::Entry::Kind;
            const Item::Kind kind = entry->kind == Kind::Video        ? Item::Kind::Video
                                    : entry->kind == Kind::Unreadable ? Item::Kind::Unreadable
                                    : entry->kind == Kind::Loop       ? Item::Kind::Loop
                                    : entry->kind == Kind::Again      ? Item::Kind::Again
                                                                      : Item::Kind::Image;
            // lumivant-app starts while the pictures before the first video are read.
            if (kind == Item::Kind::Video && m_service && !serviceStarted) {
                m_service->prepare();
                serviceStarted = true;
            }
            going = push({entry->path, kind, entry->error});
        }
        m_skipped += listing.skipped();
        if (!going)
            break;
    }
    const std::lock_guard lock(m_mutex);
    m_listingDone = true;
    m_workChanged.notify_all();
    m_runChanged.notify_all();
}

void Run::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_workChanged.wait(lock, [this] {
            return m_stop || (!m_queue.empty() && m_taken < m_written + m_window) ||
                   (m_listingDone && m_queue.empty());
        });
        if (m_stop || m_queue.empty())
            return;
        const Item item = std::move(m_queue.front());
        m_queue.pop_front();
        const qint64 index = m_taken++;
        m_workChanged.notify_all(); // room for the listing
        lock.unlock();
        Record record = process(item);
        record.ready = true;
        lock.lock();
        m_slots[size_t(index % m_window)] = std::move(record);
        // The worker that finishes the next record in order writes it (and those after it
        // that are ready): no thread is woken for each record.
        if (index == m_written && !m_writing)
            writeReady(lock);
    }
}

void Run::writeReady(std::unique_lock<std::mutex>& lock) {
    m_writing = true;
    while (!m_stop && m_slots[size_t(m_written % m_window)].ready) {
        std::vector<Record> records;
        for (Record* slot = &m_slots[size_t(m_written % m_window)]; slot->ready;
             slot = &m_slots[size_t(m_written % m_window)]) {
            records.push_back(std::move(*slot));
            *slot = Record();
            ++m_written;
        }
        const qint64 done = m_written;
        const qint64 total = m_listingDone ? m_listed : -1;
        m_workChanged.notify_all(); // room in the window
        lock.unlock();
        write(records);
        {
            const std::lock_guard output(m_output);
            m_progress.update(done, total);
        }
        lock.lock();
    }
    m_writing = false;
    if (m_listingDone && m_written == m_listed)
        m_runChanged.notify_all(); // the end
}

void Run::write(std::vector<Record>& records) {
    const std::lock_guard output(m_output);
    QByteArray out;
    for (Record& record : records) {
        if (!record.bytes.isEmpty()) {
            if (m_anyRecord)
                out += m_format.separator();
            out += record.bytes;
            m_anyRecord = true;
        }
        m_failed = m_failed || record.failed;
        m_identifies = m_identifies || record.identifies;
        if (!record.message.isEmpty()) {
            m_progress.clear();
            ConsoleOutput::writeError(record.message);
        }
    }
    ConsoleOutput::write(out);
}

Record Run::process(const Item& item) {
    if (item.kind == Item::Kind::Loop || item.kind == Item::Kind::Again)
        return {true,
                false,
                {},
                ConsoleOutput::line(item.kind == Item::Kind::Loop
                                        ? ConsoleOutput::Message::LinkLoop
                                        : ConsoleOutput::Message::LinkAgain,
                                    {LocalPath::displayPath(item.path)})};
    ReadError reason = item.error;
    if (reason == ReadError::None)
        reason = ReadErrors::checkPath(item.path);
    if (reason != ReadError::None)
        return {true, true, m_format.missing(LocalPath::displayPath(item.path), reason),
                ConsoleOutput::cannotReadLine(item.path, reason)};

    const bool video =
        item.kind == Item::Kind::Video ||
        (item.kind == Item::Kind::Given && TypeIdentifier::isVideo(TypeIdentifier::forListedFile(
                                               item.path, QFileInfo(item.path).fileName())));
    if (video && m_service) {
        const VideoService::Answer answer = m_service->read(item.path);
        const bool failed = answer.error != ReadError::None;
        QByteArray bytes = answer.record;
        // A service that could not be had: the file still keeps its place.
        if (failed && bytes.isEmpty())
            bytes = m_format.missing(LocalPath::displayPath(item.path), answer.error);
        return {true, failed, bytes,
                failed ? ConsoleOutput::cannotReadLine(item.path, answer.error) : QString(),
                answer.identifies};
    }
    const bool privacy = m_format.privacy();
    PageModel model = video ? m_options.videoModel(item.path, privacy)
                            : BatchRunner::imageModel(item.path, privacy);
    model.file = LocalPath::displayPath(item.path);
    // A file whose metadata read but whose picture is lost is warned of; it does not fail.
    QString message;
    if (!model.ok())
        message = ConsoleOutput::cannotReadLine(item.path, model.error);
    else if (!model.warning.isEmpty())
        message = ConsoleOutput::line(ConsoleOutput::Message::Reason,
                                      {model.file + QStringLiteral(": ") + model.warning});
    return {true, !model.ok(), m_format.record(model), message,
            PrivacySummary::identifies(model.findings.value_or(QList<PrivacyFinding>()))};
}

int Run::exec() {
    const InterruptHandler interruptHandler;
    ConsoleOutput::write(m_format.header());
    // One file is read on this thread: on a busy machine every hand-over between threads
    // can wait for a time slice, which one file would notice.
    if (m_paths.size() == 1 && !QFileInfo(m_paths.first()).isDir()) {
        std::vector<Record> records{process({m_paths.first()})};
        write(records);
        m_service.reset();
        ConsoleOutput::write(m_format.footer(m_anyRecord));
        return status();
    }
    std::thread lister([this] { list(); });
    std::vector<std::thread> workers;
    for (int i = 0; i < m_jobs; ++i)
        workers.emplace_back([this] { work(); });

    // The workers write; this thread watches for the end and Ctrl+C, and keeps the progress
    // line going while a slow file holds up the output.
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_runChanged.wait_for(lock, std::chrono::milliseconds(100));
        const bool finished = m_listingDone && m_written == m_listed && !m_writing;
        if (finished || interrupted.load())
            break;
        const qint64 done = m_written;
        const qint64 total = m_listingDone ? m_listed : -1;
        lock.unlock();
        {
            const std::lock_guard output(m_output);
            m_progress.update(done, total);
        }
        lock.lock();
    }
    m_stop = true;
    m_workChanged.notify_all();
    lock.unlock();
    if (interrupted.load() && m_service)
        m_service->abort();
    lister.join();
    for (std::thread& worker : workers)
        worker.join();
    m_service.reset();

    ConsoleOutput::write(m_format.footer(m_anyRecord));
    m_progress.clear();
    if (m_skipped > 0)
        ConsoleOutput::error(m_skipped == 1 ? ConsoleOutput::Message::SkippedOne
                                            : ConsoleOutput::Message::SkippedMany,
                             {QString::number(m_skipped)});
    if (interrupted.load())
        return ConsoleOutput::Interrupted;
    return status();
}

int Run::status() const {
    if (m_failed)
        return ConsoleOutput::Failed;
    // A privacy check of files that were all read tells whether any identifies.
    return m_format.privacy() && m_identifies ? ConsoleOutput::GivesAway : ConsoleOutput::Success;
}

} // namespace

namespace BatchRunner {

PageModel imageModel(const QString& path, bool privacy) {
    PageRequest request;
    request.url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    request.withPicture = false;
    request.privacy = privacy;
    return ImagePageBuilder::build(request).model;
}

int run(const QStringList& paths, const BatchFormat& format, const Options& options) {
    Run batch(paths, format, options);
    return batch.exec();
}

} // namespace BatchRunner
