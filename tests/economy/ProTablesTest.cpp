#include "economy/ProTables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "economy/MyUtil.h"

namespace tnd {
namespace {

TEST(ProTablesTest, RowsAreTrimmedAndEndAtTheirFirstEmptyCell) {
    auto rows = MyUtil::textFieldToArrayArray(" 1,2,3 \r4,5,\r6,,7\r\r8", ",");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "1", "2", "3"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "4", "5"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"", "6"}));
    EXPECT_EQ(MyUtil::textFieldToArray("a\rb\r", "\r"), (std::vector<std::string>{"", "a", "b"}));
}

TEST(ProTablesTest, RandomDrawCoversTheRangeInclusive) {
    EXPECT_EQ(MyUtil::xGetRandom(3, 7, 0.0), 3);
    EXPECT_EQ(MyUtil::xGetRandom(3, 7, 0.999999), 7);
    EXPECT_EQ(MyUtil::xGetRandom(3, 7, 0.5), 5);
    EXPECT_EQ(MyUtil::xGetRandom(-2, -2, 0.7), -2);
}

TEST(ProTablesTest, CyclesAreWholeSecondsHeldInMilliseconds) {
    TextMastaBlocks blocks;
    blocks.set("init_byousu", "12\r1.5\r\r40");
    ProTables t(blocks);
    EXPECT_EQ(t.jewel_init_byousu[1], 12000);
    EXPECT_EQ(t.jewel_init_byousu[2], 1000);
    // The empty line ends the block: entry 3 on is missing and reads 0.
    EXPECT_EQ(t.jewel_init_byousu[3], 0);
    EXPECT_EQ(t.jewel_init_byousu.size(), 19u);
}

TEST(ProTablesTest, BonusesAreNumberedAndDistributedByType) {
    TextMastaBlocks blocks;
    blocks.set("bonus_check", "5\r1\r5\r9\r1");
    blocks.set("bonus_num", "2\r3\r10\r7\r4\r");
    ProTables t(blocks);
    EXPECT_EQ(t.bonus_array[1].type, 5);
    EXPECT_EQ(t.bonus_array[1].ordinal, 1);
    EXPECT_EQ(t.bonus_array[3].ordinal, 2);
    EXPECT_EQ(t.bonus_array[4].type, 9);
    EXPECT_EQ(t.bonus_array[4].ordinal, 0);
    EXPECT_EQ(t.bonus_array[5].ordinal, 2);
    EXPECT_EQ(t.bonus_get, (std::vector<double>{0, 2, 10}));
    EXPECT_EQ(t.bonus_tap, (std::vector<double>{0, 3, 4}));
    EXPECT_EQ(t.bonus_baburu_gem, (std::vector<double>{0}));
    // Planets 6..40 have no entry: type 0, no ordinal, no list.
    EXPECT_EQ(t.bonus_array[40].type, 0);
    EXPECT_EQ(t.bonusList(9), nullptr);
    EXPECT_EQ(t.bonusList(0), nullptr);
}

TEST(ProTablesTest, ShortBlocksReadAsHarmlessEntries) {
    TextMastaBlocks blocks;
    blocks.set("open_cnt", "10");
    blocks.set("item_kakaku", "100,200,\r");
    blocks.set("kaihou_line", "1,2,3\r4");
    blocks.set("kaihou_waku", "2,3\r5,6");
    blocks.set("kaihou_line_rotation", "0,90,180\r45");
    blocks.set("jewel_name", "루비");
    ProTables t(blocks);
    EXPECT_EQ(t.open_point[1], 10);
    EXPECT_TRUE(std::isinf(t.open_point[18]));
    EXPECT_EQ(t.jewel_init_point[18], 0);
    EXPECT_EQ(t.jewel_init_bairitsu[18], 1000);
    ASSERT_EQ(t.item_kakaku.size(), 19u);
    EXPECT_EQ(t.item_kakaku[1][2], 200);
    EXPECT_TRUE(std::isinf(t.item_kakaku[1][3]));
    EXPECT_TRUE(std::isinf(t.item_kakaku[18][5]));
    // Each planet's three line rows keep the columns all three have.
    EXPECT_EQ(t.wakusei_kaihou_line[1], (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(t.wakusei_kaihou_stage[1], (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(t.wakusei_kaihou_rot[2], (std::vector<int32_t>{0, 45}));
    EXPECT_EQ(t.wakusei_kaihou_line[40].size(), 1u);
    EXPECT_TRUE(std::isinf(t.wakusei_kaihou_money[40]));
    EXPECT_EQ(t.wakusei_kaihou_lock_no[40], 1);
    EXPECT_EQ(t.jewel_name[18], "");
    EXPECT_EQ(t.douga_bairitsu.size(), 18u);
    EXPECT_EQ(t.tutorial_mes.size(), 10u);
}

TEST(ProTablesTest, LineBreaksOfFilesBecomeParagraphSeparators) {
    EXPECT_EQ(TextMastaBlocks::normaliseLineBreaks("a\nb\r\nc\rd"), "a\rb\rc\rd");
}

}  // namespace
}  // namespace tnd
