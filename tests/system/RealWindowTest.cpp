// The real window on a real X server (Xvfb), driven from outside as a user drives it: keys and
// clicks through xdotool, the clipboard through xclip, a drop from another X client, a second
// launch, screenshots of the screen with ImageMagick's import, a window manager (openbox) where
// a test needs one, the desktop's colour scheme from a settings portal on a private session
// bus. Skipped where Xvfb is missing. With LUMIVANT_SCREENSHOT_DIR set, the dark window is
// saved there.
#include "app/private/NavigationBar.h"
#include "ui/ImageExifHeaderView.h"
#include "ui/private/PrivacyLineView.h"
#include "ui/private/SectionView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <functional>
#include <memory>

#include "CommandRun.h"

#include <gtest/gtest.h>

namespace {

const QString kLumivant = QStringLiteral(LUMIVANT_BINARY);
const QString kSamples = QStringLiteral(LUMIVANT_SAMPLES);
const QString kPhoto = kSamples + "/alpine-lake.jpg";
const QString kSecondPhoto = kSamples + "/city-dusk.jpg";
const QString kMovie = kSamples + "/lake-evening.mov";
// The window's size in device-independent pixels, as it opens.
constexpr int kWindowWidth = 420;
constexpr int kWindowHeight = 900;
// How long a closed window's program may take to end. It paints and finishes its background
// work first, which on a busy machine takes a while.
constexpr int kExitTimeoutMs = 30000;

bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

QString baseName(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString windowTitle(const QString& file) {
    return baseName(file) + QStringLiteral(" \u2014 Lumivant");
}

// How much fine detail a picture holds: the mean squared difference of neighbouring grey values
// over the picture's variance. A picture scaled up has less of it than one drawn at full
// resolution; a tint or shade laid over the picture does not change it.
double detail(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width();
    const int h = grey.height();
    if (w < 2 || h < 2)
        return 0;
    double sum = 0;
    double squares = 0;
    double steps = 0;
    for (int y = 0; y < h; ++y) {
        const uchar* line = grey.constScanLine(y);
        const uchar* next = grey.constScanLine(std::min(y + 1, h - 1));
        for (int x = 0; x < w; ++x) {
            sum += line[x];
            squares += double(line[x]) * line[x];
            if (x + 1 < w && y + 1 < h) {
                const double dx = line[x + 1] - line[x];
                const double dy = next[x] - line[x];
                steps += dx * dx + dy * dy;
            }
        }
    }
    const double count = double(w) * h;
    const double variance = squares / count - (sum / count) * (sum / count);
    return variance > 0 ? steps / ((w - 1.0) * (h - 1.0)) / variance : 0;
}

// The picture scaled to cover `size` and centred, as the page header shows it.
QImage cover(const QImage& picture, QSize size) {
    const QImage scaled =
        picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2,
                       size.width(), size.height());
}

// A desktop of its own for each test: an X server, a runtime folder (the single-instance
// socket lives there) and a home.
class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xclip", "import", "ffmpeg"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        ASSERT_TRUE(m_home.isValid());
        QDir(m_home.path()).mkpath("run");
        QFile::setPermissions(m_home.filePath("run"), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR"})
            m_env.remove(QString::fromLatin1(name));
        m_env.insert("QT_QPA_PLATFORM", "xcb");
        m_env.insert("XDG_RUNTIME_DIR", m_home.filePath("run"));
        m_env.insert("HOME", m_home.path());
        m_env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        m_env.insert("LUMIVANT_LANG", "en");
    }

    void TearDown() override {
        for (QProcess* process :
             {m_app.get(), m_other.get(), m_portal.get(), m_bus.get(), m_windowManager.get()}) {
            if (process) {
                process->kill();
                process->waitForFinished();
            }
        }
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    // The X server, with a screen of `m_screen` (and openbox when `m_withWindowManager`).
    void startServer() {
        if (m_server.state() != QProcess::NotRunning)
            return;
        const QString displayFile = m_home.filePath("display");
        // -displayfd: the server picks a free display and writes its number once it is ready.
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("sh"),
                       {"-c",
                        QStringLiteral("exec Xvfb -displayfd 3 -screen 0 %1x%2x24 -nolisten tcp "
                                       "-noreset 3>\"$1\"")
                            .arg(m_screen.width())
                            .arg(m_screen.height()),
                        "sh", displayFile});
        ASSERT_TRUE(m_server.waitForStarted());
        QString display;
        ASSERT_TRUE(waitFor([&] {
            QFile file(displayFile);
            if (file.open(QIODevice::ReadOnly))
                display = QString::fromLatin1(file.readAll()).trimmed();
            return !display.isEmpty();
        })) << "Xvfb did not start";
        m_env.insert("DISPLAY", ":" + display);
        if (m_withWindowManager) {
            m_windowManager = std::make_unique<QProcess>();
            m_windowManager->setProcessEnvironment(m_env);
            m_windowManager->start(QStringLiteral("openbox"), {"--sm-disable"});
            ASSERT_TRUE(m_windowManager->waitForStarted());
            // Ready once it has made its own window.
            ASSERT_TRUE(waitFor([&] {
                return !xdotool({"search", "--classname", "openbox"}).out.trimmed().isEmpty();
            })) << "openbox did not start";
        }
    }

    // A private session bus with the desktop's settings portal on it, answering `scheme`
    // (0 no preference, 1 dark, 2 light); later values go to setScheme().
    void startPortal(int scheme) {
        m_bus = std::make_unique<QProcess>();
        m_bus->start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(m_bus->waitForStarted());
        ASSERT_TRUE(m_bus->waitForReadyRead(10000));
        const QString address = QString::fromUtf8(m_bus->readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        m_env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        m_portal = std::make_unique<QProcess>();
        m_portal->setProcessEnvironment(m_env);
        m_portal->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_portal->start(QStringLiteral(PORTAL_SETTINGS), {QString::number(scheme)});
        ASSERT_TRUE(m_portal->waitForStarted());
        ASSERT_TRUE(m_portal->waitForReadyRead(10000));
        ASSERT_EQ(m_portal->readLine().trimmed(), "ready");
    }

    void setScheme(int scheme) {
        m_portal->write(QByteArray::number(scheme) + '\n');
        m_portal->waitForBytesWritten();
    }

    // Starts Lumivant on the files and waits until its window shows the first one (or, without
    // files, the program's name).
    void launch(const QStringList& files, double scale = 1) {
        ASSERT_NO_FATAL_FAILURE(startServer());
        m_scale = scale;
        if (scale != 1)
            m_env.insert("QT_SCALE_FACTOR", QString::number(scale));
        m_app = std::make_unique<QProcess>();
        m_app->setProcessEnvironment(m_env);
        m_app->setProcessChannelMode(QProcess::ForwardedChannels);
        m_app->start(kLumivant, files);
        ASSERT_TRUE(m_app->waitForStarted());
        ASSERT_TRUE(waitFor([&] { return !windows().isEmpty(); })) << "no window";
        m_window = windows().first();
        ASSERT_TRUE(waitForTitle(files.isEmpty() ? QStringLiteral("Lumivant")
                                                 : windowTitle(files.first())));
        const QRect geometry = geometryOf(m_window);
        m_origin = geometry.topLeft();
        m_size = geometry.size();
        // Keys go to the focused window; there is no window manager to give it the focus.
        xdotool({"windowfocus", "--sync", m_window});
        // Let the first page finish drawing.
        QThread::msleep(300);
    }

    // A window's place on the screen (its client area), or an empty rectangle once it is gone.
    QRect geometryOf(const QString& window) {
        QRect rect;
        const Outcome shell = xdotool({"getwindowgeometry", "--shell", window});
        if (shell.exitCode != 0)
            return {};
        for (const QString& line : QString::fromUtf8(shell.out).split(QLatin1Char('\n'))) {
            if (line.startsWith("X="))
                rect.moveLeft(line.mid(2).toInt());
            else if (line.startsWith("Y="))
                rect.moveTop(line.mid(2).toInt());
            else if (line.startsWith("WIDTH="))
                rect.setWidth(line.mid(6).toInt());
            else if (line.startsWith("HEIGHT="))
                rect.setHeight(line.mid(7).toInt());
        }
        return rect;
    }

    Outcome xdotool(const QStringList& arguments) {
        return run(QStringLiteral("xdotool"), arguments, m_env, 15000);
    }

    // Found by the instance name of WM_CLASS, which is what the desktop entry's StartupWMClass
    // names: a window found here is one the desktop matches to the entry.
    QStringList windows() {
        const Outcome found =
            xdotool({"search", "--onlyvisible", "--classname", QStringLiteral("^lumivant$")});
        return QString::fromUtf8(found.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The first visible window whose name matches, or empty.
    QString visibleWindow(const QString& name) {
        return QString::fromUtf8(xdotool({"search", "--onlyvisible", "--name", name}).out)
            .section(QLatin1Char('\n'), 0, 0)
            .trimmed();
    }

    // What the desktop holds, for a failure's message: Lumivant's windows and the focused one.
    std::string desktopState() {
        QStringList names;
        for (const QString& window : windows())
            names << QString::fromUtf8(xdotool({"getwindowname", window}).out).trimmed();
        const QString focused = QString::fromUtf8(xdotool({"getwindowfocus", "-f"}).out).trimmed();
        return QStringLiteral("windows: [%1], focus: %2 \"%3\"")
            .arg(names.join(QStringLiteral(", ")), focused,
                 QString::fromUtf8(xdotool({"getwindowname", focused}).out).trimmed())
            .toStdString();
    }

    QString title() {
        return QString::fromUtf8(xdotool({"getwindowname", m_window}).out).trimmed();
    }

    bool waitForTitle(const QString& expected) {
        const bool shown = waitFor([&] { return title() == expected; });
        if (!shown)
            ADD_FAILURE() << "title is \"" << title().toStdString() << "\", expected \""
                          << expected.toStdString() << "\"";
        return shown;
    }

    // Key presses in a row, without a pause ("Right Right").
    void key(const QString& keys) {
        xdotool(QStringList{"key", "--clearmodifiers"} << keys.split(QLatin1Char(' ')));
    }

    // A click at a point of the window given in device-independent pixels. The pointer then
    // leaves the window, so that no tooltip comes up in later screenshots.
    void click(QPointF point) {
        const QPoint at = m_origin + (point * m_scale).toPoint();
        const QPoint away = m_origin + QPoint(m_size.width() + 40, 10);
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1",
                 "mousemove", QString::number(away.x()), QString::number(away.y())});
    }

    // The window as it is on the screen, in device pixels.
    QImage screenshot() {
        const Outcome shot = run(QStringLiteral("import"), {"-window", "root", "png:-"}, m_env);
        return QImage::fromData(shot.out, "PNG").copy(QRect(m_origin, m_size));
    }

    static int changedPixels(const QImage& a, const QImage& b) {
        if (a.size() != b.size())
            return a.width() * a.height();
        int changed = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                changed += a.pixel(x, y) != b.pixel(x, y);
        return changed;
    }

    // More colours than a message drawn on a plain ground has (`colours`: how many more).
    static bool hasContent(const QImage& image, int colours = 64) {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                seen.insert(image.pixel(x, y));
        return seen.size() > colours;
    }

    // The header picture of the current page compared with the file's picture rendered at
    // the screen's device pixels and at device-independent pixels scaled up: a sharp page
    // holds the detail of the first. The left part of the picture is compared (no button, no
    // scroll bar).
    void expectSharpPicture(const QString& file) {
        QTemporaryDir dir;
        const QString picturePath = dir.filePath("picture.png");
        // The whole picture, upright: the photo through our own reader, the movie's first
        // frame through ffmpeg.
        const Outcome made =
            file.endsWith(".mov")
                ? run(QStringLiteral("ffmpeg"),
                      {"-v", "error", "-i", file, "-frames:v", "1", picturePath}, m_env)
                : run(kLumivant, {"--thumbnail", "4096", file, picturePath}, m_env);
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        const QImage picture(picturePath);
        ASSERT_FALSE(picture.isNull());
        const QSize points(kWindowWidth, ImageExifHeaderView::kPictureHeight);
        const QSize pixels = (QSizeF(points) * m_scale).toSize();
        const QRect region =
            QRectF(8 * m_scale, 8 * m_scale, 140 * m_scale, 190 * m_scale).toRect();
        const QImage sharp = cover(picture, pixels).copy(region);
        const QImage upscaled = cover(picture, points)
                                    .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .copy(region);
        // 1 when the page holds as much detail as the picture drawn at device pixels, 0 when
        // no more than the picture scaled up. (The page may still be drawing its picture.)
        double score = 0;
        waitFor([&] {
            const QImage shown =
                screenshot().copy(region.translated(0, qRound(NavigationBar::kHeight * m_scale)));
            score = (detail(shown) - detail(upscaled)) / (detail(sharp) - detail(upscaled));
            return score > 0.5;
        });
        EXPECT_GT(score, 0.5) << baseName(file).toStdString() << " at scale " << m_scale
                              << " is not much sharper than a picture scaled up from "
                              << points.width() << "x" << points.height();
    }

    QTemporaryDir m_home;
    QProcess m_server;
    QSize m_screen{1200, 1920};
    bool m_withWindowManager = false;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_bus;
    std::unique_ptr<QProcess> m_portal;
    QProcessEnvironment m_env;
    std::unique_ptr<QProcess> m_app;
    // Another program's window (a second Lumivant with --new-window).
    std::unique_ptr<QProcess> m_other;
    QString m_window;
    QPoint m_origin;
    QSize m_size;
    double m_scale = 1;
};

} // namespace

TEST_F(RealWindowTest, PagesTitlesSectionsClipboardAndDone) {
    ASSERT_NO_FATAL_FAILURE(launch({kPhoto, kSecondPhoto, kMovie}));
    const QImage first = screenshot();
    EXPECT_EQ(first.size(), QSize(kWindowWidth, kWindowHeight));
    EXPECT_TRUE(hasContent(first));

    // A click on the first section's header collapses it; a second click brings it back.
    const double headerTop = NavigationBar::kHeight + ImageExifHeaderView::kHeight;
    const QRect below(0, int(headerTop + SectionView::kHeight), kWindowWidth,
                      int(kWindowHeight - headerTop - SectionView::kHeight));
    click({kWindowWidth / 2.0, headerTop + SectionView::kHeight / 2.0});
    EXPECT_TRUE(waitFor([&] {
        return changedPixels(screenshot().copy(below), first.copy(below)) > 1000;
    })) << "the section did not collapse";
    click({kWindowWidth / 2.0, headerTop + SectionView::kHeight / 2.0});
    // (The scroll bar may land a pixel apart after the round trip.)
    EXPECT_TRUE(waitFor([&] { return changedPixels(screenshot(), first) < 20; }))
        << "the section did not expand";

    // The arrow keys page; the title follows the current file and stops at the ends. Two quick
    // presses turn two pages, though the first page is still sliding when the second comes.
    key("Right Right");
    waitForTitle(windowTitle(kMovie));
    EXPECT_TRUE(hasContent(screenshot()));
    key("Right");
    QThread::msleep(400);
    EXPECT_EQ(title(), windowTitle(kMovie));
    key("Left");
    waitForTitle(windowTitle(kSecondPhoto));

    // Ctrl+C puts exactly what `lumivant --copy-text` prints on the clipboard.
    const Outcome expected = run(kLumivant, {"--copy-text", kSecondPhoto}, m_env);
    ASSERT_EQ(expected.exitCode, 0);
    ASSERT_FALSE(expected.out.isEmpty());
    key("ctrl+c");
    QByteArray clipboard;
    EXPECT_TRUE(waitFor([&] {
        clipboard = run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"}, m_env).out;
        return clipboard == expected.out;
    })) << "clipboard holds: "
        << clipboard.left(200).toStdString();

    // Done ends the program.
    click({40, NavigationBar::kHeight / 2.0});
    ASSERT_TRUE(m_app->waitForFinished(kExitTimeoutMs)) << "Done did not close the window";
    EXPECT_EQ(m_app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_app->exitCode(), 0);
}

TEST_F(RealWindowTest, ADropAndASecondLaunchAddPagesToTheWindow) {
    // Without a file the window waits for one, under the program's name alone.
    ASSERT_NO_FATAL_FAILURE(launch({}));

    // A file manager's drop: another client offers the file through XDND.
    const QPoint middle = m_origin + QPoint(m_size.width() / 2, m_size.height() / 2);
    const Outcome drop = run(
        QStringLiteral(XDND_DROP),
        {m_window, QString::number(middle.x()), QString::number(middle.y()), kSecondPhoto}, m_env);
    ASSERT_EQ(drop.exitCode, 0) << drop.err.toStdString();
    waitForTitle(windowTitle(kSecondPhoto));

    // `lumivant FILE` while the window is open hands the file over and returns.
    const Outcome second = run(kLumivant, {kMovie}, m_env);
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(windows().size(), 1);
    // The handed-over file loads in the background: End reaches its page once it is there.
    EXPECT_TRUE(waitFor([&] {
        key("End");
        return title() == windowTitle(kMovie);
    })) << "the second launch added no page";
    EXPECT_TRUE(hasContent(screenshot()));
    key("Home");
    waitForTitle(windowTitle(kSecondPhoto));
}

// Key presses queue up: three quick presses turn three pages. A jump (End, Home) shows the
// picture of the page it lands on, without first making every page on the way.
TEST_F(RealWindowTest, KeysQueueAndJumpsShowTheirPicture) {
    QTemporaryDir dir;
    const QString third = dir.filePath("third.jpg");
    const QString fourth = dir.filePath("fourth.jpg");
    ASSERT_TRUE(QFile::copy(kPhoto, third));
    ASSERT_TRUE(QFile::copy(kSecondPhoto, fourth));
    const QStringList files = {kPhoto, kSecondPhoto, third, fourth, kMovie};
    ASSERT_NO_FATAL_FAILURE(launch(files));
    const QRect picture(0, NavigationBar::kHeight, kWindowWidth,
                        ImageExifHeaderView::kPictureHeight);

    key("Right Right Right");
    waitForTitle(windowTitle(fourth));
    key("End");
    waitForTitle(windowTitle(kMovie));
    EXPECT_TRUE(waitFor([&] { return hasContent(screenshot().copy(picture)); }))
        << "the last page shows no picture";
    key("Home");
    waitForTitle(windowTitle(kPhoto));
    EXPECT_TRUE(waitFor([&] { return hasContent(screenshot().copy(picture)); }))
        << "the first page shows no picture";
}

// Tab reaches the section headers and the play button and shows where it is; Space and Enter
// press them; Ctrl+W closes the window.
TEST_F(RealWindowTest, TheKeyboardReachesSectionsAndThePlayButton) {
    ASSERT_NO_FATAL_FAILURE(launch({kPhoto, kMovie}));
    const int headerTop = NavigationBar::kHeight + ImageExifHeaderView::kHeight;
    const QRect header(0, headerTop, kWindowWidth, SectionView::kHeight);
    const QRect below(0, headerTop + SectionView::kHeight, kWindowWidth,
                      kWindowHeight - headerTop - SectionView::kHeight);
    // Tab until the focus ring shows on the first section header (the bar's buttons come
    // first).
    const auto tabUntilChanged = [&](const QRect& area) {
        const QImage before = screenshot().copy(area);
        for (int press = 0; press < 8; ++press) {
            key("Tab");
            QThread::msleep(150);
            if (changedPixels(screenshot().copy(area), before) > 60)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(tabUntilChanged(header)) << "Tab never reached the section header";
    const QImage focused = screenshot();
    key("space");
    EXPECT_TRUE(waitFor([&] {
        return changedPixels(screenshot().copy(below), focused.copy(below)) > 1000;
    })) << "Space did not collapse the section";
    key("Return");
    EXPECT_TRUE(waitFor([&] { return changedPixels(screenshot(), focused) < 20; }))
        << "Enter did not expand the section";

    key("Right");
    waitForTitle(windowTitle(kMovie));
    QThread::msleep(300);
    const QRect play((kWindowWidth - 50) / 2, NavigationBar::kHeight + 107, 50, 50);
    ASSERT_TRUE(tabUntilChanged(play)) << "Tab never reached the play button";
    key("Return");
    const QString playerName = QStringLiteral("^lake-evening\\.mov$");
    QString player;
    EXPECT_TRUE(waitFor([&] { return !(player = visibleWindow(playerName)).isEmpty(); }))
        << "Enter did not open the player";
    if (!player.isEmpty()) {
        xdotool({"windowfocus", "--sync", player});
        key("Escape");
        EXPECT_TRUE(waitFor([&] { return visibleWindow(playerName).isEmpty(); }))
            << "Escape did not close the player";
        xdotool({"windowfocus", "--sync", m_window});
    }

    key("ctrl+w");
    ASSERT_TRUE(m_app->waitForFinished(kExitTimeoutMs)) << "Ctrl+W did not close the window";
    EXPECT_EQ(m_app->exitCode(), 0);
}

// The app button opens the files of the library that match the pages in a window of their
// own and keeps the window it was pressed in: through the application registered for "exif://"
// when there is one, in this process when there is none. Ctrl+Q ends every window.
TEST_F(RealWindowTest, TheAppButtonOpensTheLibraryBesideThePages) {
    const QString library = m_home.filePath("Pictures");
    QDir(m_home.path()).mkpath("Pictures");
    ASSERT_TRUE(QFile::copy(kSecondPhoto, library + "/city-dusk.jpeg"));
    QDir(m_home.path()).mkpath("config/Lumivant");
    QFile settings(m_home.filePath("config/Lumivant/Lumivant.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nlibraryFolders=" + library.toUtf8() + "\n");
    settings.close();
    // No desktop entry of the system's counts: only those this test writes.
    QDir(m_home.path()).mkpath("data");
    m_env.insert("XDG_DATA_DIRS", m_home.filePath("data"));
    m_env.insert("XDG_DATA_HOME", m_home.filePath("local"));

    ASSERT_NO_FATAL_FAILURE(launch({kPhoto, kSecondPhoto}));
    const QString pid = QString::fromUtf8(xdotool({"getwindowpid", m_window}).out).trimmed();
    const QPointF appButton(kWindowWidth - 8 - 44 - 4 - 22, NavigationBar::kHeight / 2.0);
    const QString libraryTitle = QStringLiteral("city-dusk.jpeg \u2014 Lumivant");
    const auto libraryWindow = [&] { return visibleWindow(QStringLiteral("^city-dusk\\.jpeg")); };

    click(appButton);
    EXPECT_TRUE(waitFor([&] { return !libraryWindow().isEmpty(); }))
        << "no library window without a handler";
    const QString opened = libraryWindow();
    EXPECT_EQ(QString::fromUtf8(xdotool({"getwindowname", opened}).out).trimmed(), libraryTitle);
    EXPECT_EQ(QString::fromUtf8(xdotool({"getwindowpid", opened}).out).trimmed(), pid);
    EXPECT_EQ(title(), windowTitle(kPhoto)) << "the window it was pressed in changed";
    EXPECT_EQ(windows().size(), 2);

    // A handler of the scheme: it notes what it was given and starts Lumivant with it, which
    // hands the library to the running window.
    const QString handled = m_home.filePath("handled");
    const QString handler = m_home.filePath("exif-handler");
    QFile script(handler);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$1\" >> '" + handled.toUtf8() + "'\nexec '" +
                 kLumivant.toUtf8() + "' \"$@\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    QDir(m_home.path()).mkpath("local/applications");
    QFile entry(m_home.filePath("local/applications/exif-handler.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Exif handler\nExec=" + handler.toUtf8() +
                " %u\nMimeType=x-scheme-handler/exif;\n");
    entry.close();
    QFile defaults(m_home.filePath("config/mimeapps.list"));
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    defaults.write("[Default Applications]\nx-scheme-handler/exif=exif-handler.desktop\n");
    defaults.close();

    xdotool({"windowfocus", "--sync", opened});
    key("ctrl+w");
    ASSERT_TRUE(waitFor([&] { return libraryWindow().isEmpty(); }))
        << "Ctrl+W did not close the library window; " << desktopState();
    xdotool({"windowfocus", "--sync", m_window});
    click(appButton);
    EXPECT_TRUE(waitFor([&] { return !libraryWindow().isEmpty(); }))
        << "no library window through the handler";
    QFile note(handled);
    ASSERT_TRUE(note.open(QIODevice::ReadOnly)) << "the handler was not started";
    EXPECT_EQ(note.readAll(), "exif://\n");
    EXPECT_EQ(QString::fromUtf8(xdotool({"getwindowpid", libraryWindow()}).out).trimmed(), pid);
    EXPECT_EQ(title(), windowTitle(kPhoto));

    xdotool({"windowfocus", "--sync", m_window});
    key("ctrl+q");
    ASSERT_TRUE(m_app->waitForFinished(kExitTimeoutMs))
        << "Ctrl+Q did not end the program; " << desktopState();
    EXPECT_EQ(m_app->exitCode(), 0);
}

// Under a window manager: files that arrive by a second launch become the current page, and
// the window comes out of the task bar and to the front, over the program the user was in; a
// file already open is turned to, not added again.
TEST_F(RealWindowTest, ArrivingFilesBringTheWindowForward) {
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "openbox is not installed (scripts/setup installs it)";
    m_withWindowManager = true;
    ASSERT_NO_FATAL_FAILURE(launch({kPhoto}));

    Outcome second = run(kLumivant, {kSecondPhoto}, m_env);
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    waitForTitle(windowTitle(kSecondPhoto));

    // The user minimises the window and works in another program.
    xdotool({"windowminimize", "--sync", m_window});
    EXPECT_TRUE(waitFor([&] { return !windows().contains(m_window); }));
    m_other = std::make_unique<QProcess>();
    m_other->setProcessEnvironment(m_env);
    m_other->start(kLumivant, {"--new-window", kMovie});
    QString other;
    ASSERT_TRUE(waitFor(
        [&] { return !(other = visibleWindow(QStringLiteral("^lake-evening\\.mov"))).isEmpty(); }));
    xdotool({"windowactivate", "--sync", other});

    // Opened again from the file manager, with the launch's startup id.
    QProcessEnvironment launcher = m_env;
    launcher.insert("DESKTOP_STARTUP_ID", "filemanager-1234-test_TIME0");
    second = run(kLumivant, {kPhoto}, launcher);
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(waitFor([&] { return windows().contains(m_window); })) << "still minimised";
    waitForTitle(windowTitle(kPhoto));
    EXPECT_TRUE(waitFor([&] {
        return QString::fromUtf8(xdotool({"getactivewindow"}).out).trimmed() == m_window;
    })) << "not brought to the front";
    // Two pages: the photo was not added a second time.
    key("End");
    waitForTitle(windowTitle(kSecondPhoto));
}

// The first window fits the screen; its size and place are kept for the next run.
TEST_F(RealWindowTest, TheWindowFitsTheScreenAndKeepsItsSize) {
    m_screen = QSize(1024, 720);
    ASSERT_NO_FATAL_FAILURE(launch({kPhoto}));
    EXPECT_EQ(m_size.width(), kWindowWidth);
    EXPECT_LE(m_size.height(), 720);
    EXPECT_GE(m_size.height(), 480);

    xdotool({"windowsize", "--sync", m_window, "520", "640"});
    xdotool({"windowmove", "--sync", m_window, "30", "40"});
    key("ctrl+w");
    ASSERT_TRUE(m_app->waitForFinished(kExitTimeoutMs));
    ASSERT_NO_FATAL_FAILURE(launch({kPhoto}));
    EXPECT_EQ(m_size, QSize(520, 640));
    EXPECT_EQ(m_origin, QPoint(30, 40));
}

// The live window follows the desktop's colour scheme from the settings portal, at start and
// when the user switches.
TEST_F(RealWindowTest, TheWindowFollowsTheDesktopColourScheme) {
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    ASSERT_NO_FATAL_FAILURE(startPortal(1));
    ASSERT_NO_FATAL_FAILURE(launch({kPhoto, kSecondPhoto, kMovie}));
    // The bar and the rows' background.
    const auto lightness = [&] {
        const QImage shot = screenshot();
        return qGray(shot.pixel(kWindowWidth / 2, 4)) +
               qGray(shot.pixel(kWindowWidth - 4, kWindowHeight - 4));
    };
    EXPECT_LT(lightness(), 2 * 80) << "not dark at start";
    if (const QString dir = qEnvironmentVariable("LUMIVANT_SCREENSHOT_DIR"); !dir.isEmpty())
        screenshot().save(dir + "/live-window-dark.png");

    setScheme(2);
    EXPECT_TRUE(waitFor([&] { return lightness() > 2 * 200; })) << "did not turn light";
    setScheme(1);
    EXPECT_TRUE(waitFor([&] { return lightness() < 2 * 80; })) << "did not turn dark again";
}

// Under a window manager the share sheet opens over the middle of its window, every time, and
// stays there while it grows to show what the file gives away. Ten times in a row, the copy
// without metadata (its sheet reads the copy and the original back before it has its size).
TEST_F(RealWindowTest, TheShareSheetOpensOverItsWindowEveryTime) {
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "openbox is not installed (scripts/setup installs it)";
    m_withWindowManager = true;
    m_screen = QSize(1920, 1080);
    ASSERT_NO_FATAL_FAILURE(launch({kPhoto}));
    const QPoint middle = geometryOf(m_window).center();
    // The window manager's title bar is above the sheet's own area.
    constexpr int kTolerance = 24;
    const auto centred = [&](const QRect& sheet) {
        return !sheet.isEmpty() && std::abs(sheet.center().x() - middle.x()) <= kTolerance &&
               std::abs(sheet.center().y() - middle.y()) <= kTolerance;
    };
    const auto describe = [](const QRect& r) {
        return QStringLiteral("%1x%2 at %3,%4")
            .arg(r.width())
            .arg(r.height())
            .arg(r.x())
            .arg(r.y())
            .toStdString();
    };
    for (int time = 1; time <= 10; ++time) {
        SCOPED_TRACE(time);
        xdotool({"windowactivate", "--sync", m_window});
        key("ctrl+shift+e");
        QString sheet;
        ASSERT_TRUE(waitFor([&] {
            return !(sheet = visibleWindow(QStringLiteral("^Share$"))).isEmpty();
        })) << "no sheet; "
            << desktopState();
        // Watched until it has kept its place and size for a while: wherever it is seen, it
        // is over the window's middle.
        QRect last;
        int unchanged = 0;
        while (unchanged < 8) {
            const QRect now = geometryOf(sheet);
            ASSERT_TRUE(centred(now))
                << "the sheet is " << describe(now) << ", the window's middle " << middle.x() << ","
                << middle.y();
            unchanged = now == last ? unchanged + 1 : 0;
            last = now;
            QThread::msleep(50);
        }
        xdotool({"windowactivate", "--sync", sheet});
        key("Escape");
        ASSERT_TRUE(waitFor([&] { return visibleWindow(QStringLiteral("^Share$")).isEmpty(); }))
            << "Escape did not close the sheet";
    }
}

// The "gives away" line over the picture opens its findings by a click, and by the keyboard:
// Tab reaches it, Enter and Space open them; Escape closes them.
TEST_F(RealWindowTest, TheGivesAwayLineOpensItsFindings) {
    ASSERT_NO_FATAL_FAILURE(launch({kPhoto}));
    // The line sits at the picture's top right corner; the strip it is in holds nothing else
    // that takes the focus.
    const int top = NavigationBar::kHeight + PrivacyLineView::kMargin;
    const QRect line(kWindowWidth / 2, top, kWindowWidth / 2 - PrivacyLineView::kMargin,
                     PrivacyLineView::kHeight);
    const auto findingsOpen = [&] { return windows().size() > 1; };
    const auto closeFindings = [&] {
        key("Escape");
        EXPECT_TRUE(waitFor([&] { return !findingsOpen(); })) << "Escape left the findings open";
    };
    // The page draws its line with its picture, once it has read the file.
    const QRect picture(0, NavigationBar::kHeight, kWindowWidth,
                        ImageExifHeaderView::kPictureHeight);
    ASSERT_TRUE(waitFor([&] { return hasContent(screenshot().copy(picture)); }));
    ASSERT_FALSE(findingsOpen());

    click({kWindowWidth - PrivacyLineView::kMargin - 24.0, top + PrivacyLineView::kHeight / 2.0});
    EXPECT_TRUE(waitFor(findingsOpen)) << "a click did not open the findings";
    closeFindings();

    // Tab through the window until the line shows the focus (the picture's own focus, which
    // comes first, tints the whole picture). Every press moves the focus ring somewhere in the
    // window: the line is looked at once the window has changed.
    const QRect elsewhere(PrivacyLineView::kMargin, top, kWindowWidth / 3,
                          PrivacyLineView::kHeight);
    const QImage unfocused = screenshot();
    QImage before = unfocused;
    bool reached = false;
    for (int press = 0; press < 12 && !reached; ++press) {
        key("Tab");
        QImage now;
        waitFor([&] { return changedPixels(now = screenshot(), before) > 0; });
        before = now;
        reached = changedPixels(now.copy(line), unfocused.copy(line)) > 40 &&
                  changedPixels(now.copy(elsewhere), unfocused.copy(elsewhere)) == 0;
    }
    ASSERT_TRUE(reached) << "Tab never reached the line";
    for (const char* press : {"Return", "space"}) {
        key(QString::fromLatin1(press));
        EXPECT_TRUE(waitFor(findingsOpen)) << press << " did not open the findings";
        closeFindings();
    }
}

// F5 reads the current page's file again: a page that said the file was missing shows it once
// it is there.
TEST_F(RealWindowTest, F5ReadsAFileThatAppeared) {
    QTemporaryDir dir;
    const QString later = dir.filePath("later.jpg");
    ASSERT_NO_FATAL_FAILURE(launch({later}));
    const QRect picture(0, NavigationBar::kHeight, kWindowWidth,
                        ImageExifHeaderView::kPictureHeight);
    // The message on a plain ground has a few dozen colours, the photo hundreds.
    constexpr int kMessageColours = 200;
    EXPECT_FALSE(hasContent(screenshot().copy(picture), kMessageColours));
    ASSERT_TRUE(QFile::copy(kPhoto, later));
    key("F5");
    EXPECT_TRUE(waitFor([&] { return hasContent(screenshot().copy(picture), kMessageColours); }))
        << "F5 did not read the file";
    EXPECT_EQ(title(), windowTitle(later));
}

class RealWindowScaleTest : public RealWindowTest, public ::testing::WithParamInterface<double> {};

// At every scale the window keeps its layout in device-independent pixels and the pictures are
// drawn from device pixels, not scaled up.
TEST_P(RealWindowScaleTest, PicturesAreSharpAtTheScreenScale) {
    const double scale = GetParam();
    ASSERT_NO_FATAL_FAILURE(launch({kPhoto, kMovie}, scale));
    EXPECT_EQ(m_size, (QSizeF(kWindowWidth, kWindowHeight) * scale).toSize());
    EXPECT_TRUE(hasContent(screenshot()));
    if (scale > 1)
        expectSharpPicture(kPhoto);
    key("Right");
    waitForTitle(windowTitle(kMovie));
    QThread::msleep(300);
    EXPECT_TRUE(hasContent(screenshot()));
    if (scale > 1)
        expectSharpPicture(kMovie);
}

INSTANTIATE_TEST_SUITE_P(Scales, RealWindowScaleTest, ::testing::Values(1.0, 1.5, 2.0),
                         [](const auto& info) {
                             return QStringLiteral("x%1").arg(info.param * 10).toStdString();
                         });
