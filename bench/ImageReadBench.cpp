// Reads image files the way `lumivant --json` does (reader, page model, display texts, JSON)
// and prints the time that work took, without the process start: the per-file cost that
// grows with the number of files.
#include "page/ImagePageBuilder.h"
#include "page/PageText.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    QElapsedTimer timer;
    timer.start();
    JsonWriter out(JsonWriter::Layout::Indented);
    out.beginArray();
    int failed = 0;
    for (const QString& path : files) {
        PageRequest request;
        request.url = QUrl::fromLocalFile(path);
        request.withPicture = false;
        const PageModel model = ImagePageBuilder::build(request).model;
        failed += model.ok() ? 0 : 1;
        out.beginObject();
        PageText::writeJson(model, out);
        out.endObject();
    }
    out.endArray();
    const QByteArray json = out.text();
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%.1f ms for %lld files (%d unreadable, %lld bytes of JSON)\n", ms,
                static_cast<long long>(files.size()), failed, static_cast<long long>(json.size()));
    return 0;
}
