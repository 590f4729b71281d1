/*
 * Pins how numbers are taken from loose input: a double or an int from the start of a text, and a
 * 32-bit integer from a QVariant.
 */
#include "format/TextNumber.h"

#include <gtest/gtest.h>

TEST(TextNumber, LeadingNumbersOfTexts) {
    struct Case {
        const char* text;
        double asDouble;
        int asInt;
    };
    // The integer scan stops at the e, so "1e3" gives 1000 as a double but 1 as an int. An
    // exponent without digits is dropped ("2e" is 2), and 99999999999 clamps to 2147483647.
    const Case cases[] = {
        {"4.25", 4.25, 4},
        {"  .004", 0.004, 0},
        {"-122.0312", -122.0312, -122},
        {"7.5 m", 7.5, 7},
        {"abc", 0, 0},
        {"", 0, 0},
        {"1e3", 1000, 1},
        {"2e", 2, 2},
        {",004", 0, 0},
        {"+3", 3, 3},
        {"99999999999", 99999999999.0, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(TextNumber::leadingDouble(QString::fromUtf8(c.text)), c.asDouble);
        EXPECT_EQ(TextNumber::leadingInt(QString::fromUtf8(c.text)), c.asInt);
    }
}

TEST(TextNumber, NumbersTruncateTowardZero) {
    EXPECT_EQ(TextNumber::toInt32(3.7), 3);
    EXPECT_EQ(TextNumber::toInt32(-3.7), -3);
    EXPECT_EQ(TextNumber::toInt32(true), 1);
    EXPECT_EQ(TextNumber::toInt32(QVariant(QByteArray("1"))), 0);
    EXPECT_TRUE(TextNumber::isNumber(QVariant(qlonglong(5))));
    EXPECT_FALSE(TextNumber::isNumber(QVariant(QStringLiteral("5"))));
}
