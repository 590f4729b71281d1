#pragma once

#include "page/PageRequest.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>

// Builds page models on a pool of worker threads and hands each result back to the thread
// that owns the loader (in the window, the GUI thread), so that no file is read there.
//
// Threading contract:
// - Make the loader, call request() and cancel(), and destroy it on one thread, its owner's.
//   Completions run on that thread, from its event loop, never inside request(), and at most
//   one job's completions in one pass of the loop.
// - The builders run on the loader's own pool and must touch nothing but their request and
//   the file: no widgets, no screen, no settings being changed.
// - Requests equal in every field share one job while it is queued or running.
// - cancel() is possible at any time. A job whose every ticket is cancelled before it starts
//   is dropped without reading the file; a job that has started runs to its end, but its
//   result goes to no cancelled ticket. A completion never runs after its ticket was
//   cancelled or its receiver destroyed.
// - Destroying the loader drops the queued jobs and waits for the running ones.
// - The shared loader (shared()) is made on first use and belongs to the application object;
//   its owner's thread is the GUI thread.
class PageLoader : public QObject {
    Q_OBJECT
public:
    using Builder = std::function<PageResult(const PageRequest&)>;
    using Completion = std::function<void(const PageResult&)>;
    using Ticket = quint64;

    // `image` and `video` build the two kinds; a kind without a builder gives the empty model
    // of its kind.
    PageLoader(Builder image, Builder video, QObject* parent = nullptr);
    ~PageLoader() override;

    // Starts (or joins) the job for a request; `completion` runs on the owner's thread while
    // `receiver` lives. Higher priorities start first.
    Ticket request(const PageRequest& request, QObject* receiver, Completion completion,
                   int priority = 0);
    void cancel(Ticket ticket);

    // The process's shared loader, which the window's pages use: made on first use with the
    // image builder and the video builder set by setSharedVideoBuilder() (none: video pages
    // stay empty), owned by the application object so that it and its threads end before it.
    // GUI thread only.
    static PageLoader& shared();
    // Video and audio pages need FFmpeg, which the image-only command never links: the
    // program that shows them hands their builder in, before or after the first use.
    static void setSharedVideoBuilder(Builder video);
    // Ends the shared loader now (its queued work dropped, its running work waited for), for a
    // process that ends without destroying its application object.
    static void releaseShared();

    // Jobs queued or running (tests and benchmarks).
    int pendingJobs() const { return int(m_jobs.size()); }
    QThreadPool* threadPool() { return &m_pool; }

private:
    struct Job;
    struct Waiter {
        QPointer<QObject> receiver;
        Completion completion;
        std::shared_ptr<Job> job;
    };

    void finished(const std::shared_ptr<Job>& job, const PageResult& result);
    void arrived(const std::shared_ptr<Job>& job, const PageResult& result);
    void deliverNext();

    Builder m_image;
    Builder m_video;
    QThreadPool m_pool;
    Ticket m_nextTicket = 1;
    QHash<PageRequest, std::shared_ptr<Job>> m_jobs;
    QHash<Ticket, Waiter> m_waiters;
    // Results back from the pool, handed on one per pass of the owner's event loop: pages that
    // finish together do not fill their widgets in one long pass.
    std::deque<std::pair<std::shared_ptr<Job>, PageResult>> m_arrived;
    bool m_deliveryQueued = false;
};
