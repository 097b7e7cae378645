#include "support/screen/ScreenFixture.h"

#include <string>

#include "economy/Pro.h"
#include "engine/display/TextField.h"
#include "home/LogData.h"
#include "home/LogList.h"

namespace tnd::test {
namespace {

class LogListTest : public ScreenFixture {
protected:
    LogListTest() : ScreenFixture(false) {
        list = create<LogList>("HeaderLog");
        lineHeight = list->line(1)->height();
    }

    // The lines from the top, "A" auto, "G" gold, else the item line's jewel;
    // checks on the way that each position is held once and stands at its place.
    std::string order() {
        std::string out;
        for (int32_t p = 1; p <= LogList::kLines; ++p) {
            LogData* at = nullptr;
            for (int32_t i = 1; i <= LogList::kLines; ++i) {
                if (list->line(i)->myNo != p) continue;
                EXPECT_EQ(at, nullptr) << "two lines at " << p;
                at = list->line(i);
            }
            if (!at) break;
            EXPECT_TRUE(at->visible()) << p;
            EXPECT_DOUBLE_EQ(at->y(), lineHeight * (p - 1)) << p;
            if (!out.empty()) out += " ";
            out += at->_autoFlg ? "A" : at->_goldFlg ? "G" : std::to_string(at->houseki->currentFrame());
        }
        return out;
    }
    LogData* lineOf(const char* what) {
        for (int32_t i = 1; i <= LogList::kLines; ++i) {
            LogData* l = list->line(i);
            if (l->myNo > 0 && ((what[0] == 'A' && l->_autoFlg) || (what[0] == 'G' && l->_goldFlg))) return l;
        }
        return nullptr;
    }
    // n ticks of the log with the given counters.
    void run(int n, double autoCnt, int32_t allupCnt) {
        for (int i = 0; i < n; ++i) {
            ticks(1);
            list->_play_loop(autoCnt, allupCnt);
        }
    }

    std::shared_ptr<LogList> list;
    double lineHeight = 0;
};

TEST_F(LogListTest, NewLinesPushDownBelowTheBubbleLinesAndTheNinthDropsTheEighth) {
    ASSERT_GT(lineHeight, 0);
    for (int32_t no = 1; no <= 8; ++no) list->create_log(no, 1);
    EXPECT_EQ(order(), "8 7 6 5 4 3 2 1");
    list->create_log(9, 2);
    EXPECT_EQ(order(), "9 8 7 6 5 4 3 2");
    // Bubble lines go on top, gold or auto in the order they came.
    list->_create_baburu_log(3);
    EXPECT_EQ(order(), "G 9 8 7 6 5 4 3");
    list->_create_baburu_log(2);
    EXPECT_EQ(order(), "G A 9 8 7 6 5 4");
    list->create_log(10, 3);
    EXPECT_EQ(order(), "G A 10 9 8 7 6 5");
    // A gem adds nothing; a second auto refreshes its line only.
    list->_create_baburu_log(1);
    list->_create_baburu_log(2);
    EXPECT_EQ(order(), "G A 10 9 8 7 6 5");
}

TEST_F(LogListTest, AFinishedLineLetsTheLinesAfterItMoveUp) {
    list->_create_baburu_log(3);
    list->_create_baburu_log(2);
    list->create_log(4, 1);
    list->create_log(5, 1);
    EXPECT_EQ(order(), "G A 5 4");
    run(20, 60, 240);  // faded in
    // Gold runs out: its line fades over 20 ticks, holding its place, then goes.
    run(1, 60, 0);
    LogData* gold = lineOf("G");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->endFlg, 1);
    run(19, 60, 0);
    EXPECT_EQ(order(), "G A 5 4");
    run(1, 60, 0);
    EXPECT_FALSE(gold->visible());
    EXPECT_EQ(order(), "A 5 4");
    // A new gold line goes under the auto line.
    list->_create_baburu_log(3);
    EXPECT_EQ(order(), "A G 5 4");
}

TEST_F(LogListTest, BubbleLinesCountTheirSecondsAndARefreshRestoresTheFullTime) {
    const Pro& pro = *main().pro;
    list->_create_baburu_log(2);
    list->_create_baburu_log(3);
    LogData* autoLine = lineOf("A");
    LogData* goldLine = lineOf("G");
    ASSERT_TRUE(autoLine && goldLine);
    EXPECT_EQ(autoLine->bairitsu->text(), pro._auto_text_get_log() + "60초");
    EXPECT_EQ(goldLine->bairitsu->text(), pro._gold_text_get() + "30초");
    EXPECT_EQ(autoLine->alpha(), 0);
    run(20, 25.5, 24 * 7 + 23);
    EXPECT_EQ(autoLine->alpha(), 1);
    EXPECT_EQ(autoLine->bairitsu->text(), pro._auto_text_get_log() + "25초");
    EXPECT_EQ(goldLine->bairitsu->text(), pro._gold_text_get() + "7초");
    // Ending: no time left shows 0 while it fades; an auto bubble then brings it back.
    run(3, 0, 100);
    EXPECT_EQ(autoLine->bairitsu->text(), pro._auto_text_get_log() + "0초");
    EXPECT_LT(autoLine->alpha(), 1);
    list->_create_baburu_log(2);
    EXPECT_EQ(autoLine->endFlg, 0);
    EXPECT_EQ(autoLine->bairitsu->text(), pro._auto_text_get_log() + "60초");
    EXPECT_EQ(autoLine->bairitsu->boxWidth(), autoLine->bairitsu->textWidth() + 20);
    EXPECT_EQ(order(), "A G");
}

// An item line shows ten seconds, then fades out like the bubble lines.
TEST_F(LogListTest, AnItemLineFadesOutAfterTenSeconds) {
    struct Case {
        int32_t patan;
        const char* text;
    } cases[] = {{1, "의 생산률이 2배"}, {2, "의 생산률이 5배"}, {3, "의 생산률이 10배"}, {4, "의 생산률이 20배"},
                 {5, "의 생산률이 50배"}};
    for (const Case& c : cases) {
        list->create_log(7, c.patan);
        LogData* line = nullptr;
        for (int32_t i = 1; i <= LogList::kLines; ++i)
            if (list->line(i)->myNo == 1) line = list->line(i);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->currentFrame(), 1);
        EXPECT_EQ(line->bairitsu->text(), c.text);
        int shown = 0;
        while (line->endFlg == 0 && shown < 1000) {
            run(1, 0, 0);
            ++shown;
        }
        EXPECT_NEAR(shown, 241, 1) << "ten seconds at 24 ticks";
        int fading = 0;
        while (line->myNo != 0 && fading < 100) {
            EXPECT_TRUE(line->visible());
            run(1, 0, 0);
            ++fading;
        }
        EXPECT_EQ(fading, 20);
        EXPECT_FALSE(line->visible());
        EXPECT_EQ(order(), "");
    }
}

}  // namespace
}  // namespace tnd::test
