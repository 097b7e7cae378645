#include "economy/BalanceDataCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "economy/Pro.h"
#include "engine/data/Diagnostics.h"

namespace tnd {
namespace {

namespace fs = std::filesystem;

TEST(BalanceDataCheckTest, ShippedBlocksAreComplete) {
    Diagnostics out;
    checkBalanceData(TND_SOURCE_ASSET_DIR, out);
    EXPECT_TRUE(out.empty()) << out.format();
}

TEST(BalanceDataCheckTest, ShippedPlanetsCarryEveryNamedMultiplier) {
    Diagnostics out;
    TextMastaBlocks blocks = TextMastaBlocks::fromFolder(std::string(TND_SOURCE_ASSET_DIR) + "/text", out);
    Value record = Value::emptyDict();
    Pro pro(blocks, record);
    std::set<std::string> texts;
    for (int32_t p = 1; p <= ProTables::wakusei_max; ++p) {
        const BonusPlace& place = pro.bonus_array[static_cast<size_t>(p)];
        texts.insert(pro._joushou_bairitsu(place.type, place.ordinal));
    }
    for (const char* named : {"10만배", "100만배", "1000만배", "1억배", "10억배", "1000조배", "10경배", "신비의 빛"})
        EXPECT_TRUE(texts.count(named)) << named;
    // The tutorial's first steps ask for 10 points: the first jewel and planet 1 cost no more.
    EXPECT_LE(pro.houseki_open(1), 10);
    EXPECT_LE(pro.wakusei_kaihou_money[1], 10);
}

// A copy of the shipped blocks in a temporary folder, to break on purpose.
class BrokenDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tnd_balance_" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "text");
        for (const auto& entry : fs::directory_iterator(fs::path(TND_SOURCE_ASSET_DIR) / "text"))
            fs::copy_file(entry.path(), root / "text" / entry.path().filename());
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const std::string& field, const std::string& content) {
        std::ofstream(root / "text" / (field + ".txt"), std::ios::binary) << content;
    }
    std::string check() {
        Diagnostics out;
        checkBalanceData(root.string(), out);
        return out.format();
    }

    fs::path root;
};

TEST_F(BrokenDataTest, ReportsShortBlocksAndBadNumbersWithFileAndLine) {
    write("open_cnt", "12\n100\nabc\n");
    write("item_kakaku", "1,2,3,4,5\n1,2,3\n");
    fs::remove(root / "text" / "jewel_name.txt");
    fs::remove(root / "text" / "shosai_mes.txt");
    fs::create_directory(root / "text" / "shosai_mes.txt");
    std::string report = check();
    EXPECT_NE(report.find("open_cnt.txt:1: error: the first jewel must cost at most 10"), std::string::npos) << report;
    EXPECT_NE(report.find("open_cnt.txt:3: error: 'abc' is not a number"), std::string::npos) << report;
    EXPECT_NE(report.find("open_cnt.txt: error: needs 18 entries, has 3"), std::string::npos) << report;
    EXPECT_NE(report.find("item_kakaku.txt:2: error: needs 5 prices, has 3"), std::string::npos) << report;
    EXPECT_NE(report.find("jewel_name.txt: error: balance block missing"), std::string::npos) << report;
    EXPECT_NE(report.find("shosai_mes.txt: error: balance block missing or unreadable"), std::string::npos) << report;
}

TEST_F(BrokenDataTest, ReportsMapFaults) {
    // Planet 1 opens only planet 3, planet 2 has rows of unequal length, and
    // planet 40 draws line 48: planet 2 is never reached, lines 3 and 42..47
    // are drawn by no planet. A blank first line of kaihou_waku moves its
    // entries down a line, not the errors about the whole block.
    std::string lines = "1,2\n3\n";
    std::string waku = "3,3\n4,5\n";
    std::string rot = "0,0\n0,0\n";
    for (int p = 3; p <= 40; ++p) {
        lines += std::to_string(p < 40 ? p + 1 : 48) + "\n";
        waku += std::to_string(p < 40 ? p + 1 : p) + "\n";
        rot += "0\n";
    }
    write("kaihou_line", lines);
    write("kaihou_waku", "\n" + waku);
    write("kaihou_line_rotation", rot);
    std::string report = check();
    EXPECT_NE(report.find("kaihou_line.txt:2: error: planet 2: the three line tables differ"), std::string::npos)
        << report;
    EXPECT_NE(report.find("kaihou_waku.txt: error: planet 2 cannot be reached from planet 1"), std::string::npos)
        << report;
    EXPECT_NE(report.find("kaihou_line.txt: error: line 3 is drawn by no planet"), std::string::npos) << report;
    EXPECT_NE(report.find("line 47 is drawn by no planet"), std::string::npos) << report;
    EXPECT_NE(report.find("kaihou_line.txt:40: error: '48' is out of range 1..47"), std::string::npos) << report;
}

TEST_F(BrokenDataTest, ReportsCostsAboveThePointCap) {
    // The blank first line puts jewel 1 on line 2.
    write("init_bairitsu", "\n2000\n1094\n1093\n1092\n1091\n1090\n1089\n1088\n1087\n1085\n1084\n1083\n1082\n1081\n"
                           "1080\n1079\n1078\n1077\n");
    std::string report = check();
    EXPECT_NE(report.find("init_bairitsu.txt:2: error: jewel 1: the last level costs"), std::string::npos) << report;
}

}  // namespace
}  // namespace tnd
