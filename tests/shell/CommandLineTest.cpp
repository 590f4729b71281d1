/*
 * Starts the built program as a separate process and judges it from outside, by exit status and
 * the text on its two output streams. Both tests go through one helper, which returns status and
 * output together once the process has ended. Between them they cover a good file, wrong usage,
 * and a run where one file fails and another succeeds.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Result {
    int status;
    QString out;
    QString err;
};

Result runLumivant(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set over the inherited environment because the expected messages are in English.
    env.insert(QStringLiteral("LUMIVANT_LANG"), QStringLiteral("en"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LUMIVANT_BINARY), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(CommandLine, PrintsTheBundledSample)
{
    const Result r = runLumivant(
        {QStringLiteral("--print-properties"), QStringLiteral(LUMIVANT_SAMPLES "/properties/street.json")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("f/1.8  1/125s  ISO 100  26 mm"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("40° 44′ 54.240″ N"))) << r.out.toStdString();
}

TEST(CommandLine, UsageErrorsAndUnreadableFiles)
{
    // Status 2 stands for wrong usage: an unknown option, or a known one without its file.
    EXPECT_EQ(runLumivant({QStringLiteral("--no-such-option")}).status, 2);
    EXPECT_EQ(runLumivant({QStringLiteral("--print-properties")}).status, 2);

    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.json"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    // Closing flushes the buffered text, so the other process finds it on disk.
    f.close();
    // The bad file comes first, so output for the second shows that the run went on after the
    // failure.
    const Result r = runLumivant({QStringLiteral("--print-properties"), bad,
                                  QStringLiteral(LUMIVANT_SAMPLES "/properties/street.json")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("lumivant: cannot read ") + bad));
    // The other file is still printed.
    EXPECT_TRUE(r.out.contains(QStringLiteral("street.json")));
}

} // namespace
