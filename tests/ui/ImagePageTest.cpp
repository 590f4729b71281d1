#include "WidgetTestApp.h"

#include "page/ImagePageBuilder.h"
#include "page/PageLoader.h"
#include "ui/ImageExifHeaderView.h"
#include "ui/InfoCollectionViewCell.h"
#include "ui/MapTableViewCell.h"
#include "ui/private/InfoTableViewCell.h"
#include "ui/private/InfoView.h"
#include "ui/private/NameView.h"
#include "ui/private/PictureView.h"
#include "ui/private/PrivacyLineView.h"
#include "ui/private/SectionView.h"
#include "ui/private/TableView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kSamples = QStringLiteral(LUMIVANT_SAMPLES);

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

class ImagePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWidgetApp();
        page.resize(420, 836);
        page.show();
    }

    ProviderData item(const QString& path) { return {QUrl::fromLocalFile(path), {}, false}; }

    // Shows a file and waits until the page has it (the model is built off this thread).
    void show(const ProviderData& shown) {
        page.display(shown);
        ASSERT_TRUE(spinUntil([this] { return page.isLoaded(); }));
    }

    int sectionIndex(const QString& title) const {
        for (int i = 0; i < page.dataList().size(); ++i) {
            if (page.dataList().at(i).title() == title)
                return i;
        }
        return -1;
    }

    QApplication* app = ensureWidgetApp(); // before any widget
    InfoCollectionViewCell page;
};

TEST_F(ImagePageTest, LocatedImageShowsHeaderAndGpsSectionFirstWithTheMapRow) {
    page.setIndex(0);
    show(item(kSamples + "/alpine-lake.jpg"));
    ASSERT_TRUE(page.isLoaded());
    ImageExifHeaderView* header = page.headerView();
    EXPECT_EQ(header->nameView()->name(), QStringLiteral("alpine-lake.jpg"));
    // Width first, then height: the photo is 1600 wide and 1200 high.
    EXPECT_TRUE(header->nameView()->size().startsWith(QStringLiteral("1600 \u00D7 1200 (")))
        << header->nameView()->size().toStdString();
    EXPECT_EQ(header->nameView()->time(), QStringLiteral("2024:07:14 18:32:05"));
    EXPECT_FALSE(header->imageView()->image().isNull());
    EXPECT_FALSE(header->revertButton()->isVisibleTo(header));

    TableView* table = page.tableView();
    ASSERT_GT(table->numberOfSections(), 1);
    EXPECT_EQ(page.dataList().first().title(), QStringLiteral("{GPS}"));
    ASSERT_TRUE(page.gpsInfo().has_value());
    const int gpsRows = page.dataList().first().getList().size();
    EXPECT_EQ(table->numberOfRowsInSection(0), gpsRows + 1);
    EXPECT_EQ(table->rowHeight(0, 0), 200);
    auto* map = qobject_cast<MapTableViewCell*>(table->cellForRow(0, 0));
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(map->coordinate().latitude, 46.558, 1e-4);
    EXPECT_NEAR(map->coordinate().longitude, 7.8355, 1e-4);
    // The address of the place, from the bundled places.
    EXPECT_TRUE(map->addressLabel()->text().endsWith(QStringLiteral("Bern, Switzerland")))
        << map->addressLabel()->text().toStdString();
    auto* firstGpsRow = qobject_cast<InfoTableViewCell*>(table->cellForRow(0, 1));
    ASSERT_NE(firstGpsRow, nullptr);
    EXPECT_FALSE(firstGpsRow->textLabel()->text().isEmpty());

    auto* sectionHeader = qobject_cast<SectionView*>(table->headerViewForSection(0));
    ASSERT_NE(sectionHeader, nullptr);
    EXPECT_EQ(sectionHeader->title(), QStringLiteral("GPS"));
    EXPECT_EQ(sectionHeader->height(), 44);
}

TEST_F(ImagePageTest, SectionsCollapseAndExpandAndStayCollapsedWhilePaging) {
    show(item(kSamples + "/alpine-lake.jpg"));
    TableView* table = page.tableView();
    const int rows = table->numberOfRowsInSection(0);
    const double height = table->contentHeight();
    double rowsHeight = 0;
    for (int r = 0; r < rows; ++r)
        rowsHeight += table->rowHeight(0, r);
    auto* header = qobject_cast<SectionView*>(table->headerViewForSection(0));
    ASSERT_NE(header, nullptr);

    header->expandButton()->click();
    EXPECT_FALSE(page.dataList().first().expand());
    EXPECT_EQ(table->numberOfRowsInSection(0), 0); // the map row goes with the others
    EXPECT_EQ(table->cellForRow(0, 0), nullptr);
    EXPECT_DOUBLE_EQ(table->contentHeight(), height - rowsHeight);
    EXPECT_EQ(table->headerViewForSection(0), header); // the header stays
    EXPECT_FALSE(header->expand());

    header->expandButton()->click();
    EXPECT_EQ(table->numberOfRowsInSection(0), rows);

    // Collapsed on one reading, collapsed on the next as well, as on the pages that share the
    // memory; a page of its own starts with every section expanded.
    header->expandButton()->click();
    page.prepareForReuse();
    show(item(kSamples + "/alpine-lake.jpg"));
    EXPECT_FALSE(page.dataList().first().expand());
    EXPECT_EQ(page.tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(page.dataList().at(1).expand());

    auto memory = std::make_shared<QSet<QString>>();
    InfoCollectionViewCell other;
    other.resize(420, 836);
    other.setSectionMemory(memory);
    other.display(item(kSamples + "/alpine-lake.jpg"));
    ASSERT_TRUE(spinUntil([&other] { return other.isLoaded(); }));
    EXPECT_TRUE(other.dataList().first().expand());
    // Collapsed elsewhere while this page waited beside the one on screen: turned to, it
    // follows.
    memory->insert(QStringLiteral("{GPS}"));
    other.applySectionMemory();
    EXPECT_FALSE(other.dataList().first().expand());
    EXPECT_EQ(other.tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(ImagePageTest, RowHeightsFollowTheMeasuredTexts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("described.jpg");
    ASSERT_TRUE(QFile::copy(kSamples + "/city-dusk.jpg", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QString longText = QStringLiteral(
        "A long description of the evening light over the rooftops of the old town, written "
        "by the photographer for the archive");
    ASSERT_TRUE(run("exiv2", {"-M", "set Exif.Image.ImageDescription " + longText, path}));

    show(item(path));
    TableView* table = page.tableView();
    bool sawLong = false;
    bool sawShort = false;
    for (int s = 0; s < table->numberOfSections(); ++s) {
        const QList<SectionValue> rows = page.dataList().at(s).getList();
        for (int r = 0; r < rows.size(); ++r) {
            const double h = table->rowHeight(s, r);
            EXPECT_TRUE(h == 50 || h == 70) << h;
            if (rows.at(r).title() == QStringLiteral("ImageDescription")) {
                EXPECT_EQ(h, 70);
                sawLong = true;
            }
            if (rows.at(r).title() == QStringLiteral("ISOSpeedRatings")) {
                EXPECT_EQ(h, 50);
                sawShort = true;
            }
        }
    }
    EXPECT_TRUE(sawLong);
    EXPECT_TRUE(sawShort);
}

TEST_F(ImagePageTest, TopInsetFollowsTheOffsetUpTo44) {
    show(item(kSamples + "/alpine-lake.jpg"));
    TableView* table = page.tableView();
    const struct {
        double offset;
        int inset;
    } cases[] = {{30, -30}, {44, -44}, {100, -44}, {0, 0}, {-20, 0}};
    for (const auto& c : cases) {
        page.scrollViewDidScroll(QPointF(0, c.offset));
        EXPECT_EQ(table->contentInset().top(), c.inset) << c.offset;
    }
    // Scrolling the real table goes the same way.
    table->setContentOffset(QPointF(0, 30));
    EXPECT_EQ(table->contentInset().top(), -30);
}

TEST_F(ImagePageTest, ReuseClearsThePreviousItem) {
    show(item(kSamples + "/alpine-lake.jpg"));
    page.prepareForReuse();
    EXPECT_TRUE(page.dataList().isEmpty());
    EXPECT_FALSE(page.gpsInfo().has_value());
    EXPECT_FALSE(page.address().has_value());
    EXPECT_EQ(page.tableView()->numberOfSections(), 0);
    EXPECT_TRUE(page.headerView()->imageView()->image().isNull());
    EXPECT_TRUE(page.headerView()->nameView()->name().isEmpty());

    // An item that has no GPS leaves no GPS behind.
    show(item(kSamples + "/city-dusk.jpg"));
    EXPECT_FALSE(page.gpsInfo().has_value());
    EXPECT_NE(page.dataList().first().title(), QStringLiteral("{GPS}"));

    // An item without a URL leaves the page as reuse left it.
    page.prepareForReuse();
    page.display(ProviderData());
    EXPECT_EQ(page.tableView()->numberOfSections(), 0);
    EXPECT_TRUE(page.isLoaded());
}

// The header says what the file gives away, in a line that fits the right half of the
// picture, with every finding in its tooltip; a file that gives nothing away, and a page
// being reused, show none.
TEST_F(ImagePageTest, GivesAwayLine) {
    auto* line = page.headerView()->findChild<PrivacyLineView*>();
    ASSERT_NE(line, nullptr);
    show(item(kSamples + "/alpine-lake.jpg"));
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("Gives away: Place \u00B7 Device")))
        << line->text().toStdString();
    EXPECT_TRUE(line->toolTip().startsWith(QLatin1String("Place: place (")))
        << line->toolTip().toStdString();
    EXPECT_GE(line->x(), page.headerView()->width() / 2 - PrivacyLineView::kMargin * 2);
    EXPECT_LE(line->geometry().right(), page.headerView()->width() - PrivacyLineView::kMargin);

    page.prepareForReuse();
    EXPECT_FALSE(line->isVisible());

    QTemporaryDir dir;
    const QString clean = dir.filePath("clean.jpg");
    ASSERT_TRUE(run("convert", {"-size", "64x48", "xc:gray", clean}));
    show(item(clean));
    EXPECT_FALSE(line->isVisible());
}

TEST_F(ImagePageTest, RepeatedReadingsKeepTheSameNumberOfViews) {
    // Without an event loop in between, as when pages turn quickly.
    for (int i = 0; i < 10; ++i) {
        page.prepareForReuse();
        page.display(item(kSamples + "/alpine-lake.jpg"));
    }
    ASSERT_TRUE(spinUntil([this] { return page.isLoaded(); }));
    QWidget* viewport = page.tableView()->viewport();
    EXPECT_EQ(viewport->findChildren<SectionView*>(Qt::FindDirectChildrenOnly).size(),
              page.tableView()->numberOfSections());
    EXPECT_LE(page.tableView()->cellCount(), 20);
}

// A file that does not read says why where the picture would be, in the words the command line
// uses, with its real size; the next file the page shows has no such message.
TEST_F(ImagePageTest, UnreadableFileSaysWhyAndShowsItsSize) {
    // A JPEG that ends after its first marker.
    QTemporaryDir dir;
    const QString path = dir.filePath("broken photo.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xff\xd8\xff\xe0");
    file.close();
    show(item(path));
    EXPECT_EQ(page.tableView()->numberOfSections(), 0);
    EXPECT_EQ(page.headerView()->nameView()->name(), QStringLiteral("broken photo.jpg"));
    EXPECT_EQ(page.headerView()->nameView()->size(), QStringLiteral("4 B"));
    EXPECT_TRUE(page.headerView()->imageView()->image().isNull());
    EXPECT_EQ(page.headerView()->imageView()->message(),
              QStringLiteral("Cannot read: truncated image data"));
    EXPECT_FALSE(page.headerView()->infoView()->isHidden());

    page.prepareForReuse();
    show(item(kSamples + "/city-dusk.jpg"));
    EXPECT_TRUE(page.headerView()->imageView()->message().isEmpty());
}

// A reader that takes its time (a slow disk, a network share) does not hold the window up:
// events keep being handled while it reads, and the page fills once the model is there.
TEST_F(ImagePageTest, SlowReaderKeepsTheEventLoopRunning) {
    auto gate = std::make_shared<QSemaphore>(0);
    PageLoader slow(
        [gate](const PageRequest& request) {
            gate->acquire();
            return ImagePageBuilder::build(request);
        },
        {});
    page.setPageLoader(&slow);
    page.display(item(kSamples + "/alpine-lake.jpg"));
    EXPECT_FALSE(page.isLoaded());
    EXPECT_EQ(page.headerView()->nameView()->name(), QStringLiteral("alpine-lake.jpg"));

    int handled = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&handled] { ++handled; });
    ticks.start(1);
    ASSERT_TRUE(spinUntil([&handled] { return handled >= 5; }));
    EXPECT_FALSE(page.isLoaded()) << "the reader is still held back";

    gate->release();
    ASSERT_TRUE(spinUntil([this] { return page.isLoaded(); }));
    EXPECT_EQ(page.dataList().first().title(), QStringLiteral("{GPS}"));
    EXPECT_FALSE(page.headerView()->imageView()->image().isNull());
    EXPECT_TRUE(
        page.headerView()->nameView()->size().startsWith(QStringLiteral("1600 \u00D7 1200")));
    page.prepareForReuse();
    page.setPageLoader(nullptr);
}

TEST_F(ImagePageTest, ThumbnailCoversTheHeader) {
    // Level 2 bounds it from below; a wide header asks for more.
    EXPECT_EQ(InfoCollectionViewCell::thumbnailSide({420, 265}, 1, 1600, 1200), 420);
    EXPECT_EQ(InfoCollectionViewCell::thumbnailSide({420, 265}, 1, 1200, 1600), 560);
    EXPECT_EQ(InfoCollectionViewCell::thumbnailSide({100, 100}, 1, 1600, 1200), 200);
    EXPECT_EQ(InfoCollectionViewCell::thumbnailSide({420, 265}, 1, 0, 0), 200);
}

TEST(InfoTableViewCellTest, ShowsTextValuesOnly) {
    ensureWidgetApp();
    InfoTableViewCell cell;
    cell.resize(420, 50);
    cell.reloadData(SectionValue::row(QStringLiteral("FNumber"), 42));
    EXPECT_TRUE(cell.detailTextLabel()->text().isEmpty());
    EXPECT_FALSE(cell.textLabel()->text().isEmpty());
    cell.reloadData(SectionValue::row(QStringLiteral("title"), QStringLiteral("Evening")));
    EXPECT_EQ(cell.detailTextLabel()->text(), QStringLiteral("Evening"));
    // Title from x 15, value ending 25 before the right edge.
    EXPECT_EQ(cell.textLabel()->x(), 15);
    EXPECT_EQ(cell.detailTextLabel()->geometry().right() + 1, 420 - 25);
}

// At the narrowest window, a title and a value that do not fit side by side share the row:
// both wrap, at most two lines each, the rest shortened with "…", never one over the other.
TEST(InfoTableViewCellTest, NarrowRowsShareTheWidthWithoutOverlapping) {
    ensureWidgetApp();
    InfoTableViewCell cell;
    const QString longTitle = QStringLiteral("Focal plane resolution unit of the sensor");
    const QString longValue = QStringLiteral(
        "A long description of the evening light over the rooftops of the old town, written by "
        "the photographer for the archive");
    const QString word = QString(60, QLatin1Char('W'));
    const struct {
        QString title;
        QString value;
    } cases[] = {{longTitle, longValue},
                 {QStringLiteral("Model"), longValue},
                 {longTitle, QStringLiteral("1/125s")},
                 {word, word}};
    for (const int width : {320, 420}) {
        cell.resize(width, 70);
        for (const auto& c : cases) {
            cell.setTexts(c.title, c.value);
            const QRect title = cell.textLabel()->geometry();
            const QRect value = cell.detailTextLabel()->geometry();
            EXPECT_LT(title.right(), value.left()) << width << " " << c.title.toStdString();
            EXPECT_GE(title.left(), 15);
            EXPECT_LE(value.right() + 1, width - 25);
            for (QLabel* label : {cell.textLabel(), cell.detailTextLabel()}) {
                const QStringList lines = label->text().split(QLatin1Char('\n'));
                EXPECT_LE(lines.size(), InfoTableViewCell::kMaxLines);
                for (const QString& line : lines)
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width())
                        << line.toStdString();
            }
            EXPECT_EQ(cell.value(), c.value);
        }
    }
    // Cut short, the value ends in an ellipsis and its whole text is the tooltip.
    cell.resize(320, 70);
    cell.setTexts(longTitle, longValue);
    EXPECT_TRUE(cell.detailTextLabel()->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(cell.detailTextLabel()->toolTip(), longValue);
}

} // namespace
