/*
 * Checks that the cache keeps within its count and cost limits by dropping entries, and that a
 * lookup counts as a use. Costs are passed explicitly except in the last test, which relies on the
 * default.
 */
#include "ui/ImageMemoryCache.h"

#include <gtest/gtest.h>

namespace {

// ARGB32 takes four bytes a pixel with no row padding, so a side of 10 gives 400 bytes.
QImage image(int side) {
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return picture;
}

TEST(ImageMemoryCacheTest, CountLimitDropsTheLeastRecentlyUsed) {
    ImageMemoryCache cache;
    cache.setCountLimit(2);
    cache.setObject("a", image(2));
    cache.setObject("b", image(2));
    EXPECT_FALSE(cache.objectForKey("a").isNull()); // a is now the most recent
    cache.setObject("c", image(2));
    EXPECT_EQ(cache.count(), 2);
    EXPECT_TRUE(cache.objectForKey("b").isNull());
    EXPECT_FALSE(cache.objectForKey("a").isNull());
    EXPECT_FALSE(cache.objectForKey("c").isNull());
}

TEST(ImageMemoryCacheTest, CostLimitAndReplacement) {
    ImageMemoryCache cache;
    cache.setTotalCostLimit(100);
    cache.setObject("a", image(1), 60);
    cache.setObject("b", image(1), 30);
    EXPECT_EQ(cache.totalCost(), 90);
    // The old cost has to come off first: 90 - 60 + 20 = 50. Merely adding would give 110, which
    // is over the limit.
    cache.setObject("a", image(1), 20); // replaces, does not add
    EXPECT_EQ(cache.totalCost(), 50);
    cache.setObject("c", image(1), 70); // b and a are dropped, oldest first
    EXPECT_TRUE(cache.objectForKey("b").isNull());
    EXPECT_LE(cache.totalCost(), 100);
    cache.setObject("huge", image(1), 101); // larger than the whole limit: not kept
    EXPECT_TRUE(cache.objectForKey("huge").isNull());
    cache.removeAllObjects();
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.totalCost(), 0);
}

TEST(ImageMemoryCacheTest, DefaultCostIsTheImageByteCount) {
    ImageMemoryCache cache;
    cache.setObject("a", image(10));
    EXPECT_EQ(cache.totalCost(), 10 * 10 * 4);
}

} // namespace
