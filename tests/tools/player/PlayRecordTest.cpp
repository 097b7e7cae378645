#include <gtest/gtest.h>

#include <sstream>

#include "PlayRecord.h"

namespace tnd {
namespace {

TEST(PlayRecordText, ARecordComesBackWholeWithExactNumbers) {
    PlayRecord r;
    r.style = "idle player";
    r.finished = true;
    r.wallSeconds = 127.25;
    r.ticks = 1415111;
    r.largestPoints = 9.99999e77;
    r.events = {{0.1, 12.5, "jewel 1 found", 'J', 2, 1}, {76.9, 58000.125, "planet 35", 'P', 3.4912e65, 1.0 / 3}};
    r.samples = {{1.5, 30, 0, 0}, {2, 60, 1e10, 2.5e8}};
    r.days = {{1, 720, 3.71e6, 1023, 2, 51, 2, 6, 3}};
    std::stringstream text;
    r.write(text);
    const std::optional<PlayRecord> back = PlayRecord::read(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->style, "idle player");
    EXPECT_TRUE(back->finished);
    EXPECT_EQ(back->ticks, 1415111);
    EXPECT_EQ(back->largestPoints, 9.99999e77);
    ASSERT_EQ(back->events.size(), 2u);
    EXPECT_EQ(back->events[1].what, "planet 35");
    EXPECT_EQ(back->events[1].kind, 'P');
    EXPECT_EQ(back->events[1].income, 1.0 / 3);
    EXPECT_EQ(back->events[1].played, 58000.125);
    ASSERT_EQ(back->samples.size(), 2u);
    EXPECT_EQ(back->samples[1].points, 1e10);
    ASSERT_EQ(back->days.size(), 1u);
    EXPECT_EQ(back->days[0].levels, 51);
    EXPECT_EQ(back->days[0].videos, 3);
}

TEST(PlayRecordText, ADamagedTextGivesNothing) {
    // Cut short, a stray line, a missing header, nothing at all.
    const char* const damaged[] = {
        "R 1 10 100 5 active\nD 1 2 3\n",
        "R 1 10 100 5 active\nX what\n",
        "E 0 1 J 2 3 jewel 1 found\n",
        "",
    };
    for (const char* text : damaged) {
        std::istringstream in(text);
        EXPECT_FALSE(PlayRecord::read(in)) << text;
    }
}

}  // namespace
}  // namespace tnd
