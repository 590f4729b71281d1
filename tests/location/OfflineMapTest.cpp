/*
 * Renders the bundled map and judges the picture by its pixels: the shares of the land and water
 * colours, and where the pin's tip falls. Both tests take their options from one helper that uses
 * the same coordinate as centre and pin, so the tip belongs in the middle of the picture. The
 * renderer returns its snapshot directly, so no event loop has to run.
 */
#include "LocationTestApp.h"
#include "location/OfflineMapRenderer.h"
#include "location/private/OfflineMapData.h"

#include <gtest/gtest.h>

namespace {

const QColor kWater(170, 211, 223);
const QColor kLand(242, 239, 233);

MapSnapshotOptions optionsAt(const Coordinate& c, bool dark = false) {
    MapSnapshotOptions options;
    options.center = c;
    options.size = QSizeF(420, 200);
    options.scale = 2;
    options.dark = dark;
    options.pin = c;
    return options;
}

} // namespace

TEST(OfflineMap, CoastalPlacesShowLandAndWaterWithThePinOnThePlace) {
    ensureGuiApp();
    ASSERT_TRUE(OfflineMapRenderer::isAvailable());
    // Rio de Janeiro (south-west), Sydney (south-east), Copenhagen (north-east) and a place
    // on the coast of Maine (north-west), all near water.
    for (const Coordinate& c : {Coordinate{-22.9519, -43.2105}, Coordinate{-33.8568, 151.2153},
                                Coordinate{55.6761, 12.5683}, Coordinate{43.6591, -70.2568}}) {
        const MapSnapshot snapshot = OfflineMapRenderer::render(optionsAt(c));
        ASSERT_FALSE(snapshot.isNull());
        const QImage image = snapshot.image();
        EXPECT_EQ(image.size(), QSize(840, 400));
        EXPECT_EQ(snapshot.source(), MapSnapshot::Source::Offline);
        EXPECT_GT(shareOf(image, kWater), 0.05) << c.latitude;
        EXPECT_GT(shareOf(image, kLand), 0.05) << c.latitude;

        // The middle of the picture is the place, and the pin's tip is on it.
        const QPointF point = snapshot.pointForCoordinate(c);
        EXPECT_NEAR(point.x(), 210, 1e-6);
        EXPECT_NEAR(point.y(), 100, 1e-6);
        // The snapshot answers in points while pinTip looks at device pixels, hence the scale of
        // 2: (210, 100) becomes (420, 200).
        const QPoint tip = pinTip(image, (point * 2).toPoint());
        EXPECT_LE(std::abs(tip.x() - 420), 1) << tip.x();
        EXPECT_LE(std::abs(tip.y() - 400 / 2), 1) << tip.y();
    }
}

TEST(OfflineMap, DarkIsAnotherPictureAndMissingDataIsNone) {
    ensureGuiApp();
    const Coordinate copenhagen{55.6761, 12.5683};
    const MapSnapshot dark = OfflineMapRenderer::render(optionsAt(copenhagen, true));
    ASSERT_FALSE(dark.isNull());
    // A dark flag without effect would leave the light water colour in place and fail here.
    EXPECT_LT(shareOf(dark.image(), kWater), 0.001);
    EXPECT_LT(qGray(dark.image().pixel(5, 5)), 100);

    // The path does not exist, so the data is invalid and the render gives a null snapshot instead
    // of turning to the bundled map.
    const OfflineMapData missing(QStringLiteral("/nonexistent/land.bin"));
    EXPECT_FALSE(missing.isValid());
    EXPECT_TRUE(OfflineMapRenderer::render(optionsAt(copenhagen), &missing, nullptr).isNull());
}
