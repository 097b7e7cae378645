/*
 * Checks which screenshot paths OwnFiles refuses and with what message. A temporary data folder, a
 * settings file outside it and two links to the save give the paths to try, and an empty refusal
 * means that the picture may be written there.
 */
#include "launcher/OwnFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/data/TempFolder.h"

namespace tnd {
namespace {

TEST(OwnFiles, ScreenshotsNeverReplaceTheGamesFilesNorGoIntoMissingFolders) {
    test::TempFolder temp;
    namespace fs = std::filesystem;
    fs::create_directories(temp.file("data"));
    fs::create_directories(temp.file("shots"));
    const std::string data = temp.file("data/");
    temp.write("data/tnd_prim", "save");
    temp.write("data/settings.yaml", "");
    temp.write("cli.yaml", "");
    fs::create_symlink(data + "tnd_prim", temp.file("shots/link.png"));
    // A hard link has a path of its own and is no symlink to resolve, so only comparing the files
    // themselves shows that it is the save.
    ASSERT_EQ(::link((data + "tnd_prim").c_str(), temp.file("shots/hard.png").c_str()), 0);
    const OwnFiles own(data, {data + "settings.yaml", temp.file("cli.yaml")});

    struct Case {
        std::string path;
        std::string refusal;  // empty: allowed
    };
    // Names starting with tnd_ and browser.log are refused in the data folder even while no such
    // file exists, but title.png is allowed there. The path data/../data/./tnd_master comes down
    // to data/tnd_master, so a detour does not help.
    const Case cases[] = {
        {temp.file("shots/title.png"), ""},
        {data + "title.png", ""},
        {data + "tnd_prim", "is one of the game's own files"},
        {data + "tnd_seco.kvs.sqlite", "is one of the game's own files"},
        {data + "tnd_not_yet_there", "is one of the game's own files"},
        {data + "settings.yaml", "is one of the game's own files"},
        {data + "browser.log", "is one of the game's own files"},
        {temp.file("data/../data/./tnd_master"), "is one of the game's own files"},
        {temp.file("shots/link.png"), "is one of the game's own files"},
        {temp.file("shots/hard.png"), "is one of the game's own files"},
        {temp.file("cli.yaml"), "is one of the game's own files"},
        {temp.file("missing/shot.png"), "the folder '" + temp.file("missing") + "' does not exist"},
        {temp.file("cli.yaml/shot.png"), "does not exist"},
        {temp.file("shots"), "is a folder"},
        {temp.file("shots/"), "names a folder"},
        {"", "no file named"},
    };
    for (const Case& c : cases) {
        const std::string refusal = own.screenshotRefusal(c.path);
        // Refusals are matched in part, since the full message also holds a path that differs on
        // each run.
        if (c.refusal.empty()) EXPECT_EQ(refusal, "") << c.path;
        else EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.path << ": " << refusal;
    }
}

}  // namespace
}  // namespace tnd
