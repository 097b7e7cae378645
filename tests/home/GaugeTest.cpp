/*
 * Checks a gauge that turns the elapsed part of a cycle into a timer text and one of the cached
 * bar pictures. The gauge tests store the cycle length and level first, then build the gauge, then
 * feed elapsed times to _play_loop or change the level and call time_set. Bars are compared by
 * picture pointer, so the gauge and the test must take them from the same cache. The GaugeText
 * tests call static conversions and need no screen.
 */
#include "support/screen/ScreenFixture.h"

#include <cmath>
#include <limits>

#include "core/RecordKeys.h"
#include "economy/Pro.h"
#include "engine/display/Bitmap.h"
#include "engine/display/TextField.h"
#include "home/Gauge.h"
#include "shell/BitmapDataMaster.h"

namespace tnd::test {
namespace {

// A jewel's cycle gauge on a bare root with the game's art; the cycle of a
// jewel is set through the balance table and its saved level.
class GaugeTest : public ScreenFixture {
protected:
    std::shared_ptr<Gauge> gaugeFor(int32_t no, int32_t cycleMs, int32_t lv = 1) {
        main().pro->jewel_init_byousu[static_cast<size_t>(no)] = cycleMs;
        setLevel(no, lv);
        std::shared_ptr<Gauge> gauge = create<Gauge>("Gauge");
        gauge->_set(no, 0, 0);
        return gauge;
    }
    void setLevel(int32_t no, int32_t lv) { saveData().list(rec::lv).at(static_cast<size_t>(no)) = lv; }
    // The fill picture the bar shows now.
    static std::shared_ptr<BitmapData> bar(const Gauge& gauge) {
        // Needs a child in _in1, so it suits the slow look; in the fast look _in1 is empty.
        auto* bitmap = dynamic_cast<Bitmap*>(gauge._in1->getChildAt(0));
        return bitmap ? bitmap->bitmapData() : nullptr;
    }
    std::shared_ptr<BitmapData> step(int level) { return main().bitmapDataMaster->gauge_mask(level); }
};

// The text is the whole seconds left plus one: 30500 ms left gives 31, 1001 ms gives 2, 500 ms
// gives 1. The bar step is the elapsed share in hundredths, cut down and held between 0 and 99:
// 59999 / 61000 gives 98. NaN counts as 0 ms.
TEST_F(GaugeTest, ShowsTheTimeLeftAndTheBarStepOfTheCycle) {
    struct Case {
        double elapsedMs;
        const char* text;
        int step;
    };
    // A 61 s cycle. At or past its end (an absence, a resume, a rank-up that
    // halved the cycle) it shows no time left and a full bar, never negative
    // minutes; a clock set back shows the whole cycle and the empty bar.
    const Case cases[] = {
        {0, "01:02", 0},
        {30500, "00:31", 50},
        {59999, "00:02", 98},
        {60500, "00:01", 99},
        {61000, "00:00", 99},
        {200000, "00:00", 99},
        {1e15, "00:00", 99},
        {std::numeric_limits<double>::infinity(), "00:00", 99},
        {-1000, "01:03", 0},
        {std::nan(""), "01:02", 0},
    };
    // One gauge runs through the rows in order, so the row after infinity also checks that a full
    // bar goes back to empty.
    std::shared_ptr<Gauge> gauge = gaugeFor(2, 61000);
    for (const Case& c : cases) {
        gauge->_play_loop(c.elapsedMs);
        EXPECT_EQ(gauge->timer->text(), c.text) << c.elapsedMs;
        EXPECT_EQ(bar(*gauge), step(c.step)) << c.elapsedMs;
    }
}

TEST_F(GaugeTest, StartsAtStepEightyAndRewritesTheTimerOnlyWhenTheSecondChanges) {
    std::shared_ptr<Gauge> gauge = gaugeFor(1, 2000);
    EXPECT_EQ(gauge->currentFrame(), 1);
    EXPECT_EQ(gauge->bunkatsu, 100);
    EXPECT_EQ(bar(*gauge), step(80));
    EXPECT_TRUE(gauge->_in1->visible());

    gauge->_play_loop(100);
    EXPECT_EQ(gauge->timer->text(), "00:02");
    // The version tells a rewrite of the same text from no rewrite, which comparing strings
    // cannot.
    const uint64_t shown = gauge->timer->version();
    gauge->_play_loop(900);
    EXPECT_EQ(gauge->timer->version(), shown);
    EXPECT_EQ(bar(*gauge), step(45));
    // At exactly 1000 ms a full second is left, which still reads 00:02; 1 ms later it drops.
    gauge->_play_loop(1001);
    EXPECT_EQ(gauge->timer->text(), "00:01");
}

TEST_F(GaugeTest, AJewelFasterThanOneCycleASecondShowsTheFastLookAndNeverChanges) {
    std::shared_ptr<Gauge> gauge = gaugeFor(17, 800);
    EXPECT_EQ(gauge->currentFrame(), 2);
    EXPECT_EQ(gauge->byousu, 0);
    EXPECT_DOUBLE_EQ(gauge->byou_bairitsu, 1.25);
    EXPECT_EQ(gauge->timer->text(), "00:00");
    EXPECT_FALSE(gauge->_in1->visible());
    const uint64_t shown = gauge->timer->version();
    gauge->_play_loop(400);
    gauge->_play_loop(5000);
    EXPECT_EQ(gauge->timer->version(), shown);
    EXPECT_EQ(gauge->_in1->numChildren(), 0);
}

TEST_F(GaugeTest, ARankUpHalvesTheCycleAndKeepsThePreviousOneForTimeMax) {
    std::shared_ptr<Gauge> gauge = gaugeFor(3, 125000, 19);
    EXPECT_EQ(gauge->time_max(0), "02:05");
    setLevel(3, 20);
    gauge->time_set();
    EXPECT_DOUBLE_EQ(gauge->max_byousu, 62500);
    EXPECT_DOUBLE_EQ(gauge->before_max_byousu, 125000);
    // Without the extra second of the running timer: 62.5 s is cut to 62, hence 01:02.
    EXPECT_EQ(gauge->time_max(0), "01:02");
    EXPECT_EQ(gauge->time_max(1), "02:05");
    EXPECT_EQ(gauge->byousu, 62);

    // Halved below one second, the gauge switches to the fast look.
    setLevel(3, 160);
    // From 125000 ms it takes seven halvings to get below a second: 125000 / 128 is about 977 ms.
    gauge->time_set();
    EXPECT_EQ(gauge->currentFrame(), 2);
    EXPECT_EQ(gauge->timer->text(), "00:00");
    EXPECT_EQ(gauge->time_max(0), "00:00");
}

// Minutes are not turned into hours, so 6000 s gives 100:00, and a negative count is shown as
// zero.
TEST(GaugeText, WritesMinutesAndSecondsWithLeadingZeros) {
    const std::pair<int32_t, const char*> cases[] = {{0, "00:00"},   {9, "00:09"},    {10, "00:10"},
                                                     {59, "00:59"},  {60, "01:00"},   {609, "10:09"},
                                                     {3599, "59:59"}, {6000, "100:00"}, {-5, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Gauge::timeText(seconds), text) << seconds;
}

// Fractions are cut toward zero and values out of range go to the nearest limit. 4294967296 + 5
// would come out as 5 if it wrapped, but must give the top. A plain cast of such values, or of
// NaN, is undefined in C++.
TEST(GaugeText, ConvertsTo32BitsWithSaturation) {
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    constexpr int32_t bottom = std::numeric_limits<int32_t>::min();
    const std::pair<double, int32_t> cases[] = {
        {2.9, 2},      {-2.9, -2},     {2147483647.0, top}, {4294967296.0 + 5, top},
        {1e300, top},  {-1e300, bottom}, {std::numeric_limits<double>::infinity(), top},
        {-std::numeric_limits<double>::infinity(), bottom}, {std::nan(""), 0}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(Gauge::toInt32Saturated(value), expected) << value;
}

}  // namespace
}  // namespace tnd::test
