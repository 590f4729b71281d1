#include "page/PageLoader.h"

#include "page/ImagePageBuilder.h"

#include <QCoreApplication>

#include <QRunnable>
#include <QThread>

#include <atomic>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

struct PageLoader::Job {
    PageRequest request;
    QList<Ticket> tickets;     // owner's thread only
    QRunnable* task = nullptr; // the pool's; deleted once it has run
    std::atomic<bool> started{false};
    std::atomic<bool> dropped{false};
};

namespace {

// The pages' readers run a little behind the GUI thread: when the cores are busy, a frame of
// the window comes before the next file. Linux keeps a nice value per thread.
void yieldToTheWindow() {
    thread_local bool done = false;
    if (done)
        return;
    done = true;
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 5);
}

class JobTask : public QRunnable {
public:
    JobTask(std::function<void()> work) : m_work(std::move(work)) { setAutoDelete(true); }
    void run() override {
        yieldToTheWindow();
        m_work();
        // A page's reading allocates and frees tens of megabytes (a decoded camera picture);
        // give them back instead of keeping them in this thread's heap.
        malloc_trim(0);
    }

private:
    std::function<void()> m_work;
};

} // namespace

namespace {

QPointer<PageLoader>& sharedLoader() {
    static QPointer<PageLoader> loader;
    return loader;
}

PageLoader::Builder& sharedVideoBuilder() {
    static PageLoader::Builder builder;
    return builder;
}

} // namespace

PageLoader& PageLoader::shared() {
    QPointer<PageLoader>& loader = sharedLoader();
    if (!loader)
        loader = new PageLoader(&ImagePageBuilder::build, sharedVideoBuilder(),
                                QCoreApplication::instance());
    return *loader;
}

void PageLoader::setSharedVideoBuilder(Builder video) {
    sharedVideoBuilder() = video;
    // Jobs already queued keep the builder they were given.
    if (PageLoader* loader = sharedLoader())
        loader->m_video = std::move(video);
}

void PageLoader::releaseShared() {
    delete sharedLoader().data();
}

PageLoader::PageLoader(Builder image, Builder video, QObject* parent)
    : QObject(parent), m_image(std::move(image)), m_video(std::move(video)) {
    // A thread per core, and never fewer than two: a file that waits on a slow disk does not hold
    // up the next page even on one core.
    m_pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    m_pool.setObjectName(QStringLiteral("PageLoader"));
}

PageLoader::~PageLoader() {
    for (const auto& job : std::as_const(m_jobs))
        job->dropped = true;
    m_pool.clear();
    m_pool.waitForDone();
}

PageLoader::Ticket PageLoader::request(const PageRequest& request, QObject* receiver,
                                       Completion completion, int priority) {
    const Ticket ticket = m_nextTicket++;
    std::shared_ptr<Job> job = m_jobs.value(request);
    if (!job) {
        job = std::make_shared<Job>();
        job->request = request;
        m_jobs.insert(request, job);
        const Builder builder = request.kind == PageModel::Kind::Video ? m_video : m_image;
        std::weak_ptr<Job> weak = job;
        job->task = new JobTask([this, weak, builder] {
            const std::shared_ptr<Job> job = weak.lock();
            if (!job)
                return;
            job->started = true;
            if (job->dropped)
                return;
            PageResult result;
            if (builder) {
                result = builder(job->request);
            } else {
                result.model.kind = job->request.kind;
                result.model.url = job->request.url;
            }
            if (job->dropped)
                return;
            QMetaObject::invokeMethod(
                this, [this, job, result] { arrived(job, result); }, Qt::QueuedConnection);
        });
        m_pool.start(job->task, priority);
    }
    job->tickets.append(ticket);
    m_waiters.insert(ticket, Waiter{receiver, std::move(completion), job});
    return ticket;
}

void PageLoader::cancel(Ticket ticket) {
    const auto it = m_waiters.find(ticket);
    if (it == m_waiters.end())
        return;
    const std::shared_ptr<Job> job = it->job;
    m_waiters.erase(it);
    job->tickets.removeOne(ticket);
    if (!job->tickets.isEmpty())
        return;
    // Nobody waits for it any more: drop it, and take it out of the queue if it has not
    // started (a started one sees the flag and delivers nothing).
    job->dropped = true;
    m_jobs.remove(job->request);
    // Only this thread queues tasks, so a task that has not started is still in the queue
    // under its own address.
    if (!job->started && m_pool.tryTake(job->task))
        delete job->task;
}

void PageLoader::arrived(const std::shared_ptr<Job>& job, const PageResult& result) {
    m_arrived.emplace_back(job, result);
    if (m_deliveryQueued)
        return;
    m_deliveryQueued = true;
    // Posted while this pass runs, so it runs in the next one.
    QMetaObject::invokeMethod(this, &PageLoader::deliverNext, Qt::QueuedConnection);
}

void PageLoader::deliverNext() {
    m_deliveryQueued = false;
    if (m_arrived.empty())
        return;
    auto [job, result] = std::move(m_arrived.front());
    m_arrived.pop_front();
    if (!m_arrived.empty()) {
        m_deliveryQueued = true;
        QMetaObject::invokeMethod(this, &PageLoader::deliverNext, Qt::QueuedConnection);
    }
    finished(job, result);
}

void PageLoader::finished(const std::shared_ptr<Job>& job, const PageResult& result) {
    if (m_jobs.value(job->request) == job)
        m_jobs.remove(job->request);
    const QList<Ticket> tickets = job->tickets;
    job->tickets.clear();
    for (const Ticket ticket : tickets) {
        const Waiter waiter = m_waiters.take(ticket);
        if (waiter.receiver && waiter.completion)
            waiter.completion(result);
    }
}
