/*
 * Checks where shared copies are put and what a strip job leaves behind, on real folders and
 * files. The first test makes export folders under a temporary base, sets their times back and
 * lets the clean-up choose between them. The job tests start a StripJob, keep the event loop
 * turning until it reports that it has finished, and then look at the copy, its folder and the
 * originals. Each job test hands over its own base folder, so what is found there afterwards comes
 * from its jobs alone.
 */
#include "ImageFixtures.h"
#include "MovieFixtures.h"
#include "StripChecks.h"
#include "TestApp.h"
#include "share/ExportDirectory.h"
#include "share/StripJob.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <utime.h>

#include <gtest/gtest.h>

namespace {

using namespace StripChecks;

// Handles events while it waits, since a plain sleep would keep queued signals from arriving.
// Gives up after 60 seconds and returns false, so a job that hangs fails the test instead of
// blocking it.
bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The permission bits of the path itself, as lstat does not follow a link. The mask keeps the
// setuid, setgid and sticky bits, so 0700 means exactly that; -1 for a path that cannot be read
// matches no mode.
int mode(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Sets access and modification time of this one path; what lies in a folder keeps its own times.
void age(const QString& path, qint64 seconds) {
    const time_t then = time_t(QDateTime::currentSecsSinceEpoch() - seconds);
    const struct utimbuf times { then, then };
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

TEST(ExportDirectoryTest, PrivateFoldersOfTheirOwnRemovedAfterADay) {
    QTemporaryDir home;
    const QString base = home.filePath(QStringLiteral("cache/Lumivant/shared-copies"));
    QString error;
    const QString first = ExportDirectory::create(&error, base);
    const QString second = ExportDirectory::create(&error, base);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).absolutePath(), base);
    EXPECT_EQ(mode(base), 0700);
    EXPECT_EQ(mode(first), 0700);

    // A day and more old goes, with what is in it; younger stays; what only looks like one
    // of ours (a link to somewhere else) is left alone, and so is where it points.
    QFile(first + QStringLiteral("/photo.jpg")).open(QIODevice::WriteOnly);
    // Has to come after the file is created, since adding an entry gives the folder a new
    // modification time.
    age(first, 25 * 3600);
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    age(elsewhere, 25 * 3600);
    // The folder it points to is 25 hours old, so a clean-up that followed the link would take it
    // for stale.
    ASSERT_TRUE(QFile::link(elsewhere, base + QStringLiteral("/copy-link")));
    EXPECT_EQ(ExportDirectory::removeStale(std::chrono::hours(24), base), 1);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo::exists(elsewhere));

    // A base that is a link (planted by someone else, say) is not used.
    const QString planted = home.filePath(QStringLiteral("planted"));
    ASSERT_TRUE(QFile::link(elsewhere, planted));
    EXPECT_TRUE(ExportDirectory::create(&error, planted).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

class StripJobTest : public ::testing::Test {
protected:
    void SetUp() override { ensureTestApp(); }

    // A lastProgress of -1 means that no progress was ever reported.
    struct Outcome {
        bool ok = false;
        QString path;
        QString error;
        double lastProgress = -1;
    };

    // Connects before starting, so no signal is missed. Use a new job for each call: the
    // connections last as long as the job and refer to local variables of this call.
    Outcome run(StripJob& job, const QString& base, bool cancelAtOnce = false) {
        Outcome outcome;
        bool finished = false;
        QObject::connect(&job, &StripJob::progressChanged,
                         [&outcome](double p) { outcome.lastProgress = p; });
        QObject::connect(&job, &StripJob::finished,
                         [&](bool ok, const QString& path, const QString& error) {
                             // Replaces the whole outcome, so the progress seen so far is carried
                             // over by hand.
                             outcome = {ok, path, error, outcome.lastProgress};
                             finished = true;
                         });
        job.start(base);
        if (cancelAtOnce)
            job.cancel();
        EXPECT_TRUE(spinUntil([&finished] { return finished; }));
        return outcome;
    }
};

TEST_F(StripJobTest, CopiesGoIntoPrivateFoldersUnderTheFileName) {
    QTemporaryDir base;
    QTemporaryDir work;
    const QString photo = ImageFixtures::convert(
        work, QStringLiteral("IMG_0001.JPG"),
        {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:green")});
    ASSERT_TRUE(ImageFixtures::exiftoolWrite(
        photo, {QStringLiteral("-GPSLatitude=37.3318"), QStringLiteral("-Make=Lumen")}));
    const QString movie = MovieFixtures::shared().file(QStringLiteral("clip.mp4"));
    // FLAC sound, which QuickTime turns down: the copy stays Matroska, and is named so.
    const QString matroska = MovieFixtures::shared().file(QStringLiteral("clip.mkv"));
    const QByteArray photoHash = sha256(photo);
    const QByteArray movieHash = sha256(movie);

    for (const auto& [source, isVideo] :
         {std::pair{photo, false}, std::pair{movie, true}, std::pair{matroska, true}}) {
        SCOPED_TRACE(source.toStdString());
        StripJob job(source, isVideo);
        const Outcome outcome = run(job, base.path());
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        EXPECT_EQ(QFileInfo(outcome.path).fileName(), QFileInfo(source).fileName());
        // Exactly one folder lies between the base and the copy.
        EXPECT_EQ(QFileInfo(QFileInfo(outcome.path).absolutePath()).absolutePath(), base.path());
        EXPECT_EQ(mode(QFileInfo(outcome.path).absolutePath()), 0700);
        EXPECT_EQ(outcome.lastProgress, 1.0);
        EXPECT_FALSE(hasTag(exiftoolAll(outcome.path), QStringLiteral("GPS")));
        EXPECT_EQ(findings(outcome.path).toStdString(), "");
    }
    EXPECT_EQ(sha256(photo), photoHash);
    EXPECT_EQ(sha256(movie), movieHash);
}

TEST_F(StripJobTest, CancelledOrFailedJobsLeaveNothing) {
    QTemporaryDir base;
    QTemporaryDir work;
    // Starts like a JPEG with an Exif segment, but the next two bytes, a space and an "n", read as
    // a length of 8302 in a file of 15 bytes.
    const QString broken =
        writeFile(work.filePath(QStringLiteral("broken.jpg")), "\xFF\xD8\xFF\xE1 not really");
    ASSERT_FALSE(broken.isEmpty());
    const QString movie = MovieFixtures::shared().file(QStringLiteral("clip.mov"));

    StripJob failing(broken, false);
    const Outcome failed = run(failing, base.path());
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());

    StripJob cancelled(movie, true);
    const Outcome stopped = run(cancelled, base.path(), true);
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(cancelled.isCancelled());

    // Hidden entries count too, and so do empty folders: both jobs must also have removed the
    // folder made for their copy.
    EXPECT_TRUE(QDir(base.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

} // namespace
