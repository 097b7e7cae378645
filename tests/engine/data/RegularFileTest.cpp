#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "engine/data/RegularFile.h"
#include "TempFolder.h"

namespace tnd {
namespace {

TEST(RegularFile, ReadsAPlainFileWhole) {
    test::TempFolder folder;
    const std::string path = folder.file("script.txt");
    std::ofstream(path, std::ios::binary) << "ticks 3\n";
    TextResult read = readRegularFile(path);
    ASSERT_TRUE(read.ok()) << read.status.message;
    EXPECT_EQ(read.text, "ticks 3\n");
}

// What is not a plain file is refused at once: nothing blocks, nothing is read.
TEST(RegularFile, RefusesWhatIsNotAPlainFileOrTooLarge) {
    test::TempFolder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = folder.file("big");
    std::ofstream(big) << std::string(101, 'x');

    struct Case {
        std::string path;
        uint64_t limit;
        DataError error;
        const char* says;
    };
    const Case cases[] = {
        {folder.path(), kMaxOutsideInputBytes, DataError::BadData, "is a folder"},
        {fifo, kMaxOutsideInputBytes, DataError::BadData, "not a plain file"},
        {"/dev/zero", kMaxOutsideInputBytes, DataError::BadData, "not a plain file"},
        {big, 100, DataError::BadData, "larger than 100 bytes"},
        {folder.file("missing"), kMaxOutsideInputBytes, DataError::NotFound, "missing"},
    };
    for (const Case& c : cases) {
        TextResult read = readRegularFile(c.path, c.limit);
        EXPECT_EQ(read.status.error, c.error) << c.path;
        EXPECT_NE(read.status.message.find(c.says), std::string::npos) << read.status.message;
        EXPECT_TRUE(read.text.empty());
    }
    EXPECT_TRUE(readRegularFile(big, 101).ok());
}

}  // namespace
}  // namespace tnd
