#include "engine/data/DataFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/data/TempFolder.h"

namespace tnd {
namespace {

TEST(DataFolder, OverrideIsCreated) {
    test::TempFolder temp;
    DataFolderResult r = dataFolder(temp.file("deep/er/data"));
    ASSERT_TRUE(r.ok()) << r.status.message;
    EXPECT_EQ(r.path, temp.file("deep/er/data/"));
    EXPECT_TRUE(std::filesystem::is_directory(r.path));
}

TEST(DataFolder, OverrideThatCannotBeAFolderIsAnError) {
    test::TempFolder temp;
    temp.write("file", "x");
    EXPECT_FALSE(dataFolder(temp.file("file")).ok());
    EXPECT_FALSE(dataFolder(temp.file("file/sub")).ok());
}

TEST(DataFolder, ReadOnlyUseCreatesNothingAndNeedsNoWriting) {
    test::TempFolder temp;
    EXPECT_FALSE(dataFolder(temp.file("absent"), DataFolderUse::ReadOnly).ok());
    EXPECT_FALSE(std::filesystem::exists(temp.file("absent")));
    ASSERT_TRUE(std::filesystem::create_directory(temp.file("media")));
    std::filesystem::permissions(temp.file("media"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_TRUE(dataFolder(temp.file("media"), DataFolderUse::ReadOnly).ok());
    if (geteuid() != 0) {
        EXPECT_FALSE(dataFolder(temp.file("media")).ok());
    }
    std::filesystem::permissions(temp.file("media"), std::filesystem::perms::owner_all);
}

TEST(DataFolder, DefaultIsThePreferencePath) {
    test::TempFolder temp;
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
    DataFolderResult r = dataFolder();
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(r.ok()) << r.status.message;
    EXPECT_TRUE(r.path.starts_with(temp.path())) << r.path;
    EXPECT_TRUE(r.path.ends_with("korvalin/Tindralis/")) << r.path;
}

}  // namespace
}  // namespace tnd
