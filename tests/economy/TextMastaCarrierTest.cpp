#include "economy/TextMastaCarrier.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "economy/KUtil.h"
#include "engine/art/ArtLibrary.h"
#include "engine/data/Diagnostics.h"
#include "engine/display/MovieClip.h"

namespace tnd {
namespace {

TEST(TextMastaCarrierTest, CarrierArtGivesTheFolderBlocksAndIsEmptiedOfThem) {
    std::string file = std::string(TND_SOURCE_ASSET_DIR) + "/art/text_masta.yaml";
    std::ifstream in(file);
    std::stringstream yaml;
    yaml << in.rdbuf();
    Diagnostics problems;
    ArtLibrary art;
    art.addFile(file, yaml.str(), TND_SOURCE_ASSET_DIR, problems);
    art.checkReferences("", problems);
    ASSERT_TRUE(problems.empty()) << problems.format();

    std::shared_ptr<MovieClip> carrier = art.create("TextMasta");
    TextMastaBlocks fromArt = TextMastaCarrier::take(*carrier);
    TextMastaBlocks fromFiles = TextMastaBlocks::fromFolder(std::string(TND_SOURCE_ASSET_DIR) + "/text", problems);
    ASSERT_TRUE(problems.empty()) << problems.format();
    for (const std::string& field : TextMastaBlocks::fieldNames()) {
        EXPECT_FALSE(fromArt.text(field).empty()) << field;
        // The art drops the file's final line break; the blocks are trimmed anyway.
        EXPECT_EQ(KUtil::trim(fromArt.text(field)), KUtil::trim(fromFiles.text(field))) << field;
    }
    EXPECT_EQ(carrier->numChildren(), 0);
}

}  // namespace
}  // namespace tnd
