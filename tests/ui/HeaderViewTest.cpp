/*
 * Feeds hand-made property maps to a header and checks the label texts and hidden flags that
 * result, then tests the name bar, section header and vertical label on their own. Header tests go
 * in through reloadInfo and read the outcome back from the info or name view, so no image file is
 * needed. The fixture makes sure the widget application exists before a test body builds its first
 * widget. Only the section header is shown, because its arrow test waits for a running animation.
 */
#include "WidgetTestApp.h"

#include "format/Localizer.h"
#include "ui/ImageExifHeaderView.h"
#include "ui/private/ColorView.h"
#include "ui/private/InfoView.h"
#include "ui/private/NameView.h"
#include "ui/private/SectionView.h"
#include "ui/private/VerticalLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QVariantList>

#include <gtest/gtest.h>

namespace {

// Nests the values the way ImageProperties expects them, one map per group. An empty tiff leaves
// the {TIFF} key out altogether, so those cases cover a missing group and not just an empty one.
ImageProperties propertiesWith(const QVariantMap& exif, const QVariantMap& tiff = {}) {
    QVariantMap map;
    map.insert(QStringLiteral("{Exif}"), exif);
    if (!tiff.isEmpty())
        map.insert(QStringLiteral("{TIFF}"), tiff);
    return ImageProperties(map);
}

// One row of the summary table. With noData set, values stays empty because the four value labels
// are not compared; model is compared in every case.
struct SummaryCase {
    const char* name;
    QVariantMap exif;
    QVariantMap tiff;
    bool noData;
    QStringList values; // aperture, exposure, ISO, focal length
    QString model;
};

class HeaderViewTest : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApp(); }
};

TEST_F(HeaderViewTest, SummaryTexts) {
    const QString unknown = Localizer::text(QStringLiteral("Unknown"));
    // Both focal lengths are given on purpose: the 35 mm one must win, so the summary reads 26 mm
    // and not 4.25 mm. The exposure of 0.008 s is shown as its reciprocal, 1 / 0.008 = 125, hence
    // 1/125s.
    const QVariantMap full{{"FNumber", 1.8},
                           {"ExposureTime", 0.008},
                           {"ISOSpeedRatings", QVariantList{100}},
                           {"FocalLenIn35mmFilm", 26},
                           {"FocalLength", 4.25}};
    // A value that is absent or unusable shows as "-": an aperture of 0 counts as absent, and an
    // empty Model reads as unknown. FocalLength alone is enough for a summary, 9.40625 becoming
    // 9.4 mm, but a 35 mm focal length alone still counts as no data.
    const SummaryCase cases[] = {
        {"full",
         full,
         {{"Model", "Phone 12"}},
         false,
         {"f/1.8", "1/125s", "ISO 100", "26 mm"},
         "Phone 12"},
        {"two ISO values",
         {{"FNumber", 2.8}, {"ISOSpeedRatings", QVariantList{100, 200}}},
         {{"Model", "X"}},
         false,
         {"f/2.8", "-", "ISO 100.200", "-"},
         "X"},
        {"aperture 0",
         {{"FNumber", 0}, {"ExposureTime", 0.5}},
         {},
         false,
         {"-", "1/2s", "-", "-"},
         unknown},
        {"focal length only, rounded as people write it",
         {{"FocalLength", 9.40625}},
         {{"Model", ""}},
         false,
         {"-", "-", "-", "9.4 mm"},
         unknown},
        {"35 mm focal length only", {{"FocalLenIn35mmFilm", 26}}, {}, true, {}, unknown},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImageExifHeaderView header;
        header.resize(420, ImageExifHeaderView::kHeight);
        header.reloadInfo(propertiesWith(c.exif, c.tiff));
        InfoView* info = header.infoView();
        // The header is never shown, so isVisible() would be false for every label. isHidden()
        // reports the label's own flag and works without a window.
        EXPECT_EQ(info->noDataLbel()->isHidden(), !c.noData);
        EXPECT_EQ(info->info1Label()->isHidden(), c.noData);
        EXPECT_EQ(info->line1Label()->isHidden(), c.noData);
        EXPECT_EQ(info->info5Label()->text(), c.model);
        if (!c.noData) {
            EXPECT_EQ(QStringList({info->info1Label()->text(), info->info2Label()->text(),
                                   info->info3Label()->text(), info->info4Label()->text()}),
                      c.values);
        } else {
            EXPECT_EQ(info->noDataLbel()->text(), Localizer::text(QStringLiteral("ExifNoData")));
        }
    }
}

TEST_F(HeaderViewTest, CaptureTimeFallsBackToDigitized) {
    ImageExifHeaderView header;
    header.reloadInfo(propertiesWith({{"DateTimeDigitized", "2019:05:01 10:00:00"}}));
    EXPECT_EQ(header.nameView()->time(), QStringLiteral("2019:05:01 10:00:00"));
    // The same header is loaded again with both times present, so the original time must replace
    // the digitized one left by the first load.
    header.reloadInfo(propertiesWith({{"DateTimeOriginal", "2020:01:02 03:04:05"},
                                      {"DateTimeDigitized", "2019:05:01 10:00:00"}}));
    EXPECT_EQ(header.nameView()->time(), QStringLiteral("2020:01:02 03:04:05"));
}

TEST_F(HeaderViewTest, ClearDataEmptiesTheSummaryButKeepsWhatIsHidden) {
    ImageExifHeaderView header;
    header.reloadInfo(propertiesWith({{"FNumber", 1.8}}, {{"Model", "M"}}));
    // Clearing touches the texts but not the hidden flags: the labels stay as the last reload
    // arranged them, and the no-data label does not appear.
    header.clearData();
    InfoView* info = header.infoView();
    EXPECT_TRUE(info->info1Label()->text().isEmpty());
    EXPECT_TRUE(info->info5Label()->text().isEmpty());
    EXPECT_FALSE(info->info1Label()->isHidden());
    EXPECT_TRUE(info->noDataLbel()->isHidden());
}

TEST_F(HeaderViewTest, NameBarKeepsTheWholeNameAndShortensItInTheMiddle) {
    NameView bar;
    // Too narrow for the name and the time together, which forces the shortening. The name must
    // end by 300 - 15 = 285 less the width of the time text.
    bar.resize(300, 50);
    const QString name = QStringLiteral("a-very-long-file-name-from-a-camera-0001-final-edit.jpeg");
    bar.setTime(QStringLiteral("2024:07:14 18:32:05"));
    bar.setName(name);
    EXPECT_EQ(bar.name(), name);
    const QString shown = bar.nameLabel()->text();
    EXPECT_NE(shown, name);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("a-very")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".jpeg")));
    // The name stays clear of the time on the same line.
    EXPECT_LE(bar.nameLabel()->geometry().right(),
              bar.width() - 15 - bar.timeLabel()->fontMetrics().horizontalAdvance(bar.time()));
}

TEST_F(HeaderViewTest, SectionViewArrowFollowsTheExpandFlag) {
    SectionView view;
    view.resize(400, SectionView::kHeight);
    view.show();
    view.setTitle(QStringLiteral("Exif"));
    EXPECT_TRUE(view.expand());
    EXPECT_DOUBLE_EQ(view.arrowAngle(), 180);
    // Visible, the arrow turns in an animation that ends pointing to the side, as a desktop
    // tree view's does (to the left in a right-to-left layout).
    view.setExpand(false);
    EXPECT_FALSE(view.expand());
    // An exact comparison works here because the animation finishes on the target angle itself.
    // Waiting for the end also keeps the direction change below from meeting a turning arrow.
    ASSERT_TRUE(spinUntil([&view] { return view.arrowAngle() == 90; }));
    view.setLayoutDirection(Qt::RightToLeft);
    // A change of direction applies at once, with no animation to wait for. Only the collapsed
    // angle is mirrored; expanded, the arrow returns to 180 in this layout too.
    EXPECT_DOUBLE_EQ(view.arrowAngle(), -90);
    view.setExpand(true);
    ASSERT_TRUE(spinUntil([&view] { return view.arrowAngle() == 180; }));
    EXPECT_EQ(view.expandButton()->geometry(), view.rect());

    // A button for the keyboard and screen readers: named after its section, saying what a
    // press does.
    EXPECT_EQ(view.expandButton()->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(view.expandButton()->accessibleName(), QStringLiteral("Exif"));
    // The tooltip names what the next press will do, so an expanded section offers to hide its
    // rows.
    EXPECT_EQ(view.expandButton()->toolTip(), QStringLiteral("Hide the Exif rows"));
    view.setExpand(false);
    EXPECT_EQ(view.expandButton()->toolTip(), QStringLiteral("Show the Exif rows"));
}

TEST_F(HeaderViewTest, VerticalLabelPlacesItsText) {
    VerticalLabel label;
    EXPECT_EQ(label.verticalAlignment(), VerticalLabel::Middle);
    // alignment() is a set of flags that can hold a horizontal part as well, so only the vertical
    // bit is tested.
    EXPECT_TRUE(label.alignment() & Qt::AlignVCenter);
    label.setVerticalAlignment(VerticalLabel::Bottom);
    EXPECT_TRUE(label.alignment() & Qt::AlignBottom);
    label.setVerticalAlignment(VerticalLabel::Top);
    EXPECT_TRUE(label.alignment() & Qt::AlignTop);
}

} // namespace
