#include "engine/system/Random.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace tnd {
namespace {

TEST(Random, SameSeedSameSequenceAndReseedStartsOver) {
    Random a(12345);
    Random b(12345);
    Random other(12346);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        if (x != other.next()) differs = true;
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    EXPECT_TRUE(differs);
    a.reseed(12345);
    Random fresh(12345);
    EXPECT_EQ(a.next(), fresh.next());
    EXPECT_EQ(a.seed(), 12345u);
}

TEST(Random, NextIntCoversBothEndsOfTheRange) {
    Random random(7);
    bool sawLo = false;
    bool sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = random.nextInt(1, 5);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        sawLo |= v == 1;
        sawHi |= v == 5;
    }
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(random.nextInt(3, 3), 3);
    int32_t wide = random.nextInt(INT32_MIN, INT32_MAX);
    EXPECT_GE(wide, INT32_MIN);
}

TEST(Random, ParseSeedAcceptsOnlyDecimalDigitsThatFit) {
    struct Case {
        std::string_view text;
        std::optional<uint64_t> seed;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"12a", std::nullopt},
        {" 1", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Random::parseSeed(c.text), c.seed) << c.text;
}

}  // namespace
}  // namespace tnd
