// The loader against a builder the test holds back: shared jobs, cancellation before and
// after a job starts, and results only for live tickets.
#include "page/PageLoader.h"
#include "TestApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A builder that counts its calls and waits at a gate until the test opens it.
struct GatedBuilder {
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>(0);
    std::shared_ptr<std::atomic_int> calls = std::make_shared<std::atomic_int>(0);

    PageLoader::Builder builder() const {
        return [gate = gate, calls = calls](const PageRequest& request) {
            ++*calls;
            gate->acquire();
            PageResult result;
            result.model.url = request.url;
            result.model.name = request.url.fileName();
            return result;
        };
    }
};

PageRequest requestFor(const QString& name) {
    PageRequest request;
    request.url = QUrl::fromLocalFile(QStringLiteral("/pictures/") + name);
    return request;
}

class PageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureTestApp();
        loader = std::make_unique<PageLoader>(gated.builder(), PageLoader::Builder());
        loader->threadPool()->setMaxThreadCount(1); // one job at a time: the next one queues
    }
    void TearDown() override {
        gated.gate->release(100);
        loader.reset();
    }

    GatedBuilder gated;
    std::unique_ptr<PageLoader> loader;
    QObject receiver;
};

TEST_F(PageLoaderTest, EqualRequestsShareOneJobAndEachTicketGetsTheResult) {
    QStringList names;
    const auto note = [&names](const PageResult& result) { names.append(result.model.name); };
    loader->request(requestFor("a.jpg"), &receiver, note);
    loader->request(requestFor("a.jpg"), &receiver, note);
    EXPECT_EQ(loader->pendingJobs(), 1);
    EXPECT_TRUE(names.isEmpty()) << "never inside request()";
    gated.gate->release();
    ASSERT_TRUE(spinUntil([&names] { return names.size() == 2; }));
    EXPECT_EQ(names, QStringList({"a.jpg", "a.jpg"}));
    EXPECT_EQ(*gated.calls, 1);
    EXPECT_EQ(loader->pendingJobs(), 0);

    // A request that differs in any one field is another job: its result would differ.
    const std::vector<std::function<void(PageRequest&)>> changes = {
        [](PageRequest& r) { r.url = QUrl::fromLocalFile(QStringLiteral("/pictures/b.jpg")); },
        [](PageRequest& r) { r.kind = PageModel::Kind::Video; },
        [](PageRequest& r) { r.pictureArea = QSizeF(840, 530); },
        [](PageRequest& r) { r.levelSize = QSizeF(512, 512); },
        [](PageRequest& r) { r.fitArea = QSizeF(1400, 1000); },
        [](PageRequest& r) { r.withPicture = false; },
        [](PageRequest& r) { r.privacy = true; },
        [](PageRequest& r) {
            r.privacy = true;
            r.comparePictures = false;
        },
    };
    loader->request(requestFor("a.jpg"), &receiver, note);
    for (const auto& change : changes) {
        PageRequest other = requestFor("a.jpg");
        change(other);
        loader->request(other, &receiver, note);
    }
    EXPECT_EQ(loader->pendingJobs(), int(changes.size()) + 1);
    gated.gate->release(int(changes.size()) + 1);
    const int expected = 2 + int(changes.size()) + 1;
    ASSERT_TRUE(spinUntil([&names, expected] { return names.size() == expected; }));
    // The video request has no builder here and reads nothing.
    EXPECT_EQ(*gated.calls, 1 + int(changes.size()));
}

TEST_F(PageLoaderTest, CancelledTicketsGetNothingAndQueuedJobsNeverRun) {
    QStringList names;
    const auto note = [&names](const PageResult& result) { names.append(result.model.name); };
    const auto running = loader->request(requestFor("running.jpg"), &receiver, note);
    ASSERT_TRUE(spinUntil([this] { return *gated.calls == 1; })); // it has started
    const auto queued = loader->request(requestFor("queued.jpg"), &receiver, note);
    const auto shared = loader->request(requestFor("shared.jpg"), &receiver, note);
    const auto sharedToo = loader->request(requestFor("shared.jpg"), &receiver, note);

    loader->cancel(queued);  // not started: dropped without reading
    loader->cancel(running); // started: runs to its end, delivers nothing
    loader->cancel(shared);  // the job still has a ticket: it goes on
    EXPECT_EQ(loader->pendingJobs(), 1);

    gated.gate->release(3);
    ASSERT_TRUE(spinUntil([&names] { return !names.isEmpty(); }));
    // Let anything else that might come arrive.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(names, QStringList({"shared.jpg"}));
    EXPECT_EQ(*gated.calls, 2) << "the queued job never read its file";
    loader->cancel(sharedToo); // after delivery: nothing left to cancel, nothing happens
}

TEST_F(PageLoaderTest, NoResultAfterTheReceiverIsGone) {
    bool delivered = false;
    auto receiverGone = std::make_unique<QObject>();
    loader->request(requestFor("a.jpg"), receiverGone.get(),
                    [&delivered](const PageResult&) { delivered = true; });
    receiverGone.reset();
    gated.gate->release();
    ASSERT_TRUE(spinUntil([this] { return loader->pendingJobs() == 0; }));
    EXPECT_FALSE(delivered);
}

// Jobs that finish together fill their pages in separate passes of the event loop, so that
// no pass does two pages' widget work.
TEST_F(PageLoaderTest, ResultsDoneTogetherArriveInSeparatePasses) {
    loader->threadPool()->setMaxThreadCount(3);
    QStringList names;
    const auto note = [&names](const PageResult& result) { names.append(result.model.name); };
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        loader->request(requestFor(QString::fromLatin1(name)), &receiver, note);
    gated.gate->release(3);
    loader->threadPool()->waitForDone(); // all three results are posted
    QList<qsizetype> perPass;
    for (int pass = 0; pass < 8; ++pass) {
        const qsizetype before = names.size();
        QCoreApplication::processEvents();
        perPass.append(names.size() - before);
    }
    EXPECT_EQ(names.size(), 3);
    EXPECT_LE(*std::max_element(perPass.begin(), perPass.end()), 1);
}

} // namespace
