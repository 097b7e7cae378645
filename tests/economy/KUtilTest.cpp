#include "economy/KUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tnd {
namespace {

struct LetterCase {
    double value;
    const char* digits;
    const char* unit;
    const char* correctedDigits;
    const char* correctedUnit;
};

TEST(KUtilTest, LetterFormattersFollowTheEdgeTable) {
    const LetterCase cases[] = {
        {0, "0", "A", "0", "A"},
        {5, "5", "A", "5", "A"},
        {999.6, "1.000", "B", "1.000", "B"},
        {1000, "1.000", "B", "1.000", "B"},
        {12345, "12.345", "B", "12.345", "B"},
        {1234567, "1.234", "C", "1.234", "C"},
        {999999, "999.999", "B", "1.000", "C"},
        {1999999, "1.999", "C", "2.000", "C"},
        {1.5e21, "1.500", "H", "1.500", "H"},
        {999999.7, "1.000", "C", "1.000", "C"},
        {999999.4, "999.999", "B", "1.000", "C"},
        {0.5, "1", "A", "1", "A"},
        {0.49999999999999994, "0", "A", "0", "A"},
        {2.5, "3", "A", "3", "A"},
        // The float nearest 10^75 lies just below it: its exact digits show.
        {1e75, "999.999", "Y", "1.000", "Z"},
        {1e78, "1.000", "AA", "1.000", "AA"},
        {2e81, "1.999", "BB", "2.000", "BB"},
        {1e153, "999.999", "YY", "1.000", "ZZ"},
        {9.99999e155, "999.998", "ZZ", "999.998", "ZZ"},
        // Beyond the last unit and infinity: the largest text there is.
        {1e156, "999.999", "ZZ", "999.999", "ZZ"},
        {1e300, "999.999", "ZZ", "999.999", "ZZ"},
        {std::numeric_limits<double>::infinity(), "999.999", "ZZ", "999.999", "ZZ"},
        {std::nan(""), "0", "A", "0", "A"},
        {-1234, "-1.234", "B", "-1.234", "B"},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<std::string> plain = KUtil::numberFormat(c.value);
        ASSERT_EQ(plain.size(), 3u);
        EXPECT_EQ(plain[0], "");
        EXPECT_EQ(plain[1], c.digits);
        EXPECT_EQ(plain[2], c.unit);
        EXPECT_EQ(KUtil::numberFormatJP(c.value), std::string(c.digits) + c.unit);
        std::vector<std::string> corrected = KUtil::numberFormat_marumeGosa(c.value);
        ASSERT_EQ(corrected.size(), 3u);
        EXPECT_EQ(corrected[0], "");
        EXPECT_EQ(corrected[1], c.correctedDigits);
        EXPECT_EQ(corrected[2], c.correctedUnit);
        EXPECT_EQ(KUtil::numberFormat_marumeGosa_str(c.value), std::string(c.correctedDigits) + c.correctedUnit);
    }
}

TEST(KUtilTest, LetterUnitsDoubleTheLettersAfterZ) {
    ASSERT_EQ(KUtil::myTani.size(), 53u);
    EXPECT_EQ(KUtil::myTani[0], "");
    EXPECT_EQ(KUtil::myTani[1], "A");
    EXPECT_EQ(KUtil::myTani[26], "Z");
    EXPECT_EQ(KUtil::myTani[27], "AA");
    EXPECT_EQ(KUtil::myTani[28], "BB");
    EXPECT_EQ(KUtil::myTani[52], "ZZ");
}

TEST(KUtilTest, RoundedDigitsAreExactForLargeFloats) {
    EXPECT_EQ(KUtil::roundedDigits(1.5e21), "1500000000000000000000");
    EXPECT_EQ(KUtil::roundedDigits(9007199254740993.0), "9007199254740992");
    EXPECT_EQ(KUtil::roundedDigits(4503599627370495.5), "4503599627370496");
    // 2^200 has 61 digits and ends in ...9376.
    std::string big = KUtil::roundedDigits(std::ldexp(1.0, 200));
    EXPECT_EQ(big, "1606938044258990275541962092341162602522202993782792835301376");
    EXPECT_EQ(KUtil::roundedDigits(std::numeric_limits<double>::max()).size(), 309u);
}

TEST(KUtilTest, TenThousandsFormatterFollowsTheEdgeList) {
    const std::pair<double, const char*> cases[] = {
        {1, "1"},
        {0.5, "0.5"},
        {1.5, "1.5"},
        {5.0 / 6.0, "0.8333333333333334"},
        {9999, "9999"},
        {9999.4, "9999"},
        {9999.6, "1万"},
        {10000, "1万"},
        {10001, "1万"},
        {10100, "2万"},
        {12345, "2万"},
        {19999, "2万"},
        {99990000, "9999万"},
        {99995000, "1億"},
        {99999999, "1億"},
        {123456789, "2億"},
        {1e12, "1兆"},
        {1e48, "1極"},
        {1e52, "1"},
        {std::nan(""), "0"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(KUtil::numberFormatJP_check(value), text);
    }
}

TEST(KUtilTest, PlainNumberIsShortestWithoutExponent) {
    EXPECT_EQ(KUtil::plainNumber(200000), "200000");
    EXPECT_EQ(KUtil::plainNumber(1.5), "1.5");
    EXPECT_EQ(KUtil::plainNumber(1e21), "1000000000000000000000");
    EXPECT_EQ(KUtil::plainNumber(1e-7), "0.0000001");
    EXPECT_EQ(KUtil::plainNumber(-0.0), "0");
}

TEST(KUtilTest, Int32ConversionTruncatesAndWraps) {
    const std::pair<double, int32_t> cases[] = {
        {1.9, 1},         {-1.9, -1},          {2147483647.0, 2147483647}, {2147483648.0, -2147483647 - 1},
        {4294967297.0, 1}, {-2147483649.0, 2147483647}, {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(KUtil::toInt32(value), expected);
    }
}

TEST(KUtilTest, BlocksAreTrimmedAndEndAtTheFirstEmptyLine) {
    EXPECT_EQ(KUtil::textFieldToVecNumber("10\r20\r30", "\r"), (std::vector<double>{0, 10, 20, 30}));
    EXPECT_EQ(KUtil::textFieldToVecNumber("\r 10\r20\r30\r\r  \n", "\r"), (std::vector<double>{0, 10, 20, 30}));
    EXPECT_EQ(KUtil::textFieldToVecNumber("10\r\r30", "\r"), (std::vector<double>{0, 10}));
    EXPECT_EQ(KUtil::textFieldToVecStr("", "\r"), (std::vector<std::string>{""}));
    EXPECT_EQ(KUtil::textFieldToVecStr("루비\r사파이어 \r", "\r"), (std::vector<std::string>{"", "루비", "사파이어"}));
    // Tabs are not stripped from the ends of a block.
    EXPECT_EQ(KUtil::textFieldToVecStr("a\r\t", "\r"), (std::vector<std::string>{"", "a", "\t"}));
}

TEST(KUtilTest, PiecesConvertOrMarkThemselvesBad) {
    std::vector<double> numbers = KUtil::textFieldToVecNumber("1.5\rabc\r1e3\r 7 \r12x\r1e999", "\r");
    ASSERT_EQ(numbers.size(), 7u);
    EXPECT_EQ(numbers[1], 1.5);
    EXPECT_TRUE(std::isnan(numbers[2]));
    EXPECT_EQ(numbers[3], 1000);
    EXPECT_EQ(numbers[4], 7);
    EXPECT_TRUE(std::isnan(numbers[5]));
    EXPECT_TRUE(std::isinf(numbers[6]));
    // Only decimal numbers read: not the infinity and NaN words, not doubled signs.
    for (const char* bad : {"inf", "-infinity", "nan", "+inf", "+-5", "-+5", "-", "+", "."}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(std::isnan(KUtil::parseNumber(bad)));
    }
    EXPECT_EQ(KUtil::parseNumber("+.5"), 0.5);
    EXPECT_EQ(KUtil::parseNumber("\t-3 "), -3);
    EXPECT_EQ(KUtil::textFieldToVecInt("12\r1.5\r-2.7\rabc", "\r"), (std::vector<int32_t>{0, 12, 1, -2, 0}));
}

}  // namespace
}  // namespace tnd
