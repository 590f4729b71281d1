// Reads image files the way `lumivant --json` and `lumivant --privacy --json` do and prints the
// processor time each took, without the process start: the median of several rounds, and the
// cost of the privacy summary as a share of the plain reading. The files are also timed in two
// groups: those whose summary is made of their metadata alone, and those with pictures
// embedded beside the main one, whose main picture is decoded to compare them with.
#include "page/ImagePageBuilder.h"
#include "page/PageText.h"
#include "platform/ImageSource.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The processor time in milliseconds of decoding the main pictures of the files for the
// comparison alone (their metadata read beforehand, outside the time): the part of the
// summary's cost that a check of the whole picture cannot go below.
double decodeRound(const QStringList& files) {
    std::vector<std::unique_ptr<ImageSource>> sources;
    for (const QString& path : files)
        sources.push_back(ImageSource::createWithURL(QUrl::fromLocalFile(path)));
    const double start = cpuMs();
    qint64 pixels = 0;
    for (const auto& source : sources)
        if (source)
            pixels += source->createComparisonPicture(128).width();
    return cpuMs() - start + (pixels < 0 ? 1 : 0);
}

// One round over the files; the processor time in milliseconds.
double round(const QStringList& files, bool privacy) {
    const double start = cpuMs();
    QJsonArray array;
    for (const QString& path : files) {
        PageRequest request;
        request.url = QUrl::fromLocalFile(path);
        request.withPicture = false;
        request.privacy = privacy;
        const PageModel model = ImagePageBuilder::build(request).model;
        array.append(privacy ? PageText::privacyJson(model) : PageText::json(model));
    }
    const QByteArray json = QJsonDocument(array).toJson();
    return cpuMs() - start + (json.isEmpty() ? 1 : 0);
}

// The median CPU times of plain and privacy rounds over the files, and the line saying so;
// returns the plain time.
double report(const char* label, const QStringList& files, int rounds) {
    if (files.isEmpty())
        return 0;
    // One round each first: the file cache, and the image plugins that decoding loads once.
    round(files, false);
    round(files, true);
    std::vector<double> plain, privacy;
    for (int i = 0; i < rounds; ++i) {
        plain.push_back(round(files, false));
        privacy.push_back(round(files, true));
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double a = median(plain);
    const double b = median(privacy);
    std::printf("%s (%lld files): --json %.1f ms, --privacy --json %.1f ms CPU, +%.0f %%\n", label,
                static_cast<long long>(files.size()), a, b, (b / a - 1) * 100);
    return a;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    const int rounds =
        qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 5;
    QStringList metadataOnly, withPictures;
    for (const QString& path : files) {
        const auto source = ImageSource::createWithURL(QUrl::fromLocalFile(path));
        (source && !source->copyEmbedded(16).pictures.isEmpty() ? withPictures : metadataOnly)
            .append(path);
    }
    const double plainAll = report("all", files, rounds);
    report("metadata only", metadataOnly, rounds);
    report("with embedded pictures", withPictures, rounds);
    if (!withPictures.isEmpty() && plainAll > 0) {
        std::vector<double> times;
        for (int i = 0; i <= rounds; ++i)
            times.push_back(decodeRound(withPictures));
        std::sort(times.begin(), times.end());
        const double decoding = times[times.size() / 2];
        // Whatever else the summary costs, a check that looks at each whole main picture adds
        // at least this decoding to the plain reading.
        std::printf("  of which decoding their main pictures (libjpeg at 1/8 for JPEG): %.1f ms "
                    "CPU; --json and that alone: %.2fx --json\n",
                    decoding, (plainAll + decoding) / plainAll);
    }
    return 0;
}
