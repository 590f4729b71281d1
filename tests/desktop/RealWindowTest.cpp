// The real window on a real X server (Xvfb), driven from outside as a user drives it: keys and
// clicks through xdotool, the clipboard through xclip, a drop from another X client, a second
// launch, screenshots of the screen with ImageMagick's import. Skipped where Xvfb is missing.
#include "ImageExifHeaderView.h"
#include "NavigationBar.h"
#include "SectionView.h"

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
        const QString displayFile = m_home.filePath("display");
        // -displayfd: the server picks a free display and writes its number once it is ready.
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(
            QStringLiteral("sh"),
            {"-c", "exec Xvfb -displayfd 3 -screen 0 1200x1920x24 -nolisten tcp -noreset 3>\"$1\"",
             "sh", displayFile});
        ASSERT_TRUE(m_server.waitForStarted());
        QString display;
        ASSERT_TRUE(waitFor([&] {
            QFile file(displayFile);
            if (file.open(QIODevice::ReadOnly))
                display = QString::fromLatin1(file.readAll()).trimmed();
            return !display.isEmpty();
        })) << "Xvfb did not start";

        QDir(m_home.path()).mkpath("run");
        QFile::setPermissions(m_home.filePath("run"), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR"})
            m_env.remove(QString::fromLatin1(name));
        m_env.insert("DISPLAY", ":" + display);
        m_env.insert("QT_QPA_PLATFORM", "xcb");
        m_env.insert("XDG_RUNTIME_DIR", m_home.filePath("run"));
        m_env.insert("HOME", m_home.path());
        m_env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        m_env.insert("LUMIVANT_LANG", "en");
    }

    void TearDown() override {
        if (m_app) {
            m_app->kill();
            m_app->waitForFinished();
        }
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    // Starts Lumivant on the files and waits until its window shows the first one (or, without
    // files, the program's name).
    void launch(const QStringList& files, double scale = 1) {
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
        const QStringList geometry =
            QString::fromUtf8(xdotool({"getwindowgeometry", "--shell", m_window}).out)
                .split(QLatin1Char('\n'));
        for (const QString& line : geometry) {
            if (line.startsWith("X="))
                m_origin.setX(line.mid(2).toInt());
            else if (line.startsWith("Y="))
                m_origin.setY(line.mid(2).toInt());
            else if (line.startsWith("WIDTH="))
                m_size.setWidth(line.mid(6).toInt());
            else if (line.startsWith("HEIGHT="))
                m_size.setHeight(line.mid(7).toInt());
        }
        // Keys go to the focused window; there is no window manager to give it the focus.
        xdotool({"windowfocus", "--sync", m_window});
        // Let the first page finish drawing.
        QThread::msleep(300);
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

    // A click at a point of the window given in device-independent pixels.
    void click(QPointF point) {
        const QPoint at = m_origin + (point * m_scale).toPoint();
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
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

    static bool hasContent(const QImage& image) {
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                colours.insert(image.pixel(x, y));
        return colours.size() > 64;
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
        const QImage shown =
            screenshot().copy(region.translated(0, qRound(NavigationBar::kHeight * m_scale)));
        // 1 when the page holds as much detail as the picture drawn at device pixels, 0 when
        // no more than the picture scaled up.
        const double score =
            (detail(shown) - detail(upscaled)) / (detail(sharp) - detail(upscaled));
        EXPECT_GT(score, 0.5) << baseName(file).toStdString() << " at scale " << m_scale
                              << " is not much sharper than a picture scaled up from "
                              << points.width() << "x" << points.height();
    }

    QTemporaryDir m_home;
    QProcess m_server;
    QProcessEnvironment m_env;
    std::unique_ptr<QProcess> m_app;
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
    ASSERT_TRUE(m_app->waitForFinished(10000)) << "Done did not close the window";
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
