// Page models of real files: the same on many threads as on one.
#include "TestApp.h"
#include "page/ImagePageBuilder.h"
#include "page/PageText.h"

#include <QDirIterator>
#include <QJsonDocument>

#include <future>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Fifty image files of the shared corpus, spread over its folders and formats.
QStringList corpusImages() {
    QStringList files;
    QDirIterator it(QStringLiteral(LUMIVANT_SHARED_CORPUS), QDir::Files,
                    QDirIterator::Subdirectories);
    static const QStringList suffixes = {"jpg",  "jpeg", "png", "tif", "tiff", "heic", "gif",
                                         "webp", "dng",  "nef", "cr2", "psd",  "avif"};
    while (it.hasNext()) {
        const QString path = it.next();
        if (suffixes.contains(QFileInfo(path).suffix().toLower()))
            files.append(path);
    }
    files.sort();
    QStringList picked;
    const double step = files.size() / 50.0;
    for (int i = 0; i < 50 && i * step < files.size(); ++i)
        picked.append(files.at(int(i * step)));
    return picked;
}

// Everything a page would show and copy, and what the file gives away, as one text.
QByteArray pageOf(const QString& path) {
    PageRequest request;
    request.url = QUrl::fromLocalFile(path);
    request.pictureArea = QSizeF(420, 265);
    request.levelSize = QSizeF(200, 158);
    request.privacy = true;
    const PageResult result = ImagePageBuilder::build(request);
    return QJsonDocument(PageText::json(result.model)).toJson() +
           QJsonDocument(PageText::privacyJson(result.model)).toJson() +
           PageText::copyText(result.model).toUtf8() +
           ReadErrors::key(result.model.error).toUtf8() +
           QByteArray::number(result.picture.width()) + 'x' +
           QByteArray::number(result.picture.height());
}

TEST(PageModel, FourThreadsAtOnceBuildWhatOneThreadBuilds) {
    ensureTestApp();
    const QStringList files = corpusImages();
    ASSERT_EQ(files.size(), 50);
    std::vector<QByteArray> alone;
    for (const QString& path : files)
        alone.push_back(pageOf(path));

    // Each thread starts at another file, so that all four are inside the readers at once.
    std::vector<std::future<std::vector<QByteArray>>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.push_back(std::async(std::launch::async, [&files, t] {
            std::vector<QByteArray> pages(files.size());
            for (qsizetype i = 0; i < files.size(); ++i) {
                const qsizetype index = (i + t * 13) % files.size();
                pages[size_t(index)] = pageOf(files.at(index));
            }
            return pages;
        }));
    }
    for (auto& thread : threads) {
        const std::vector<QByteArray> pages = thread.get();
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i], alone[i]) << files.at(qsizetype(i)).toStdString();
    }
}

} // namespace
