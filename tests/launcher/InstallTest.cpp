/*
 * Checks where the program looks for its data, first through AssetPaths alone and then by running
 * real programs through the shell. One program is the build tree's own, the other is installed by
 * CMake into a fresh temporary prefix. Each command runs from the root folder with the asset
 * variables unset, so neither the working folder nor the tester's environment can lead the program
 * to its data.
 */
#include "launcher/AssetPaths.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/TempFolder.h"

namespace tnd {
namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the shell could not be started or did not exit normally.
struct CommandRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a command line from the root folder, without the asset overrides,
// its output kept in `folder`.
CommandRun runFromRoot(const std::string& command, const test::TempFolder& folder) {
    // The command goes into the shell line as it is, so callers quote their own arguments. Both
    // redirections overwrite the same two files on each call, which is why the output is read back
    // before returning.
    const std::string line = "cd / && env -u TINDRALIS_ASSETS -u TINDRALIS_SOUNDS -u TINDRALIS_PICTURE_ATLAS " +
                             command + " >'" + folder.file("run.out") + "' 2>'" + folder.file("run.err") + "'";
    const int status = std::system(line.c_str());
    CommandRun run;
    if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = readAll(folder.file("run.out"));
    run.err = readAll(folder.file("run.err"));
    return run;
}

TEST(AssetPaths, AProgramBesideAnInstalledShareFolderUsesItAndAnyOtherUsesTheBuildTree) {
    test::TempFolder temp;
    const std::string prefix = temp.file("prefix");
    fs::create_directories(prefix + "/bin");
    fs::create_directories(prefix + "/share/tindralis/assets");
    // Here assets exists but is a plain file, so a check for mere existence would wrongly take
    // this for an installed tree.
    const std::string fileNotFolder = temp.file("odd");
    fs::create_directories(fileNotFolder + "/bin");
    fs::create_directories(fileNotFolder + "/share/tindralis");
    std::ofstream(fileNotFolder + "/share/tindralis/assets") << "not a folder";
    fs::create_directories(temp.file("bare/bin"));

    // Only the assets folder was created, yet sounds and pictures are expected under the prefix
    // too: the assets folder alone decides for all three.
    const AssetPaths installed = AssetPaths::forProgramIn(prefix + "/bin");
    EXPECT_EQ(installed.assets, prefix + "/share/tindralis/assets");
    EXPECT_EQ(installed.sounds, prefix + "/share/tindralis/sounds");
    EXPECT_EQ(installed.pictureAtlas, prefix + "/share/tindralis/pictures");

    // The three fallbacks are an assets path that is no folder, a prefix without share, and an
    // empty program folder.
    for (const std::string& dir : {fileNotFolder + "/bin", temp.file("bare/bin"), std::string()}) {
        const AssetPaths build = AssetPaths::forProgramIn(dir);
        EXPECT_EQ(build.assets, TND_SOURCE_ASSET_DIR) << dir;
        EXPECT_EQ(build.sounds, TND_GENERATED_DIR "/sounds") << dir;
        EXPECT_EQ(build.pictureAtlas, TND_GENERATED_DIR "/pictures") << dir;
    }
}

TEST(InstalledProgram, TheBuildTreeProgramKeepsUsingTheSourceAssets) {
    test::TempFolder temp;
    const CommandRun check = runFromRoot(std::string(TND_GAME_PROGRAM) + " --check-data", temp);
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.out, std::string("data check passed: ") + TND_SOURCE_ASSET_DIR + "\n");
}

// The program copied into a fresh prefix, run from elsewhere, finds its data
// under that prefix, plays headless and tells its version.
TEST(InstalledProgram, StartsFromItsPrefix) {
    test::TempFolder temp;
    const std::string prefix = temp.file("prefix");
    // The prefix is new and empty, so whatever the later steps find under it was put there by this
    // install. The quotes keep each path one word for the shell.
    const CommandRun install = runFromRoot(std::string("'") + TND_CMAKE_COMMAND + "' --install '" + TND_BUILD_DIR +
                                        "' --prefix '" + prefix + "'",
                                    temp);
    // Without an installed program nothing below can work, so the test stops here and shows what
    // the install printed.
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    const std::string program = prefix + "/bin/tindralis";
    const std::string share = prefix + "/share/tindralis";
    for (const std::string& file :
         {share + "/pictures/index.txt", share + "/sounds/Main1Sound.wav", share + "/assets/settings.yaml",
          prefix + "/share/applications/tindralis.desktop", prefix + "/share/icons/hicolor/scalable/apps/tindralis.svg",
          prefix + "/share/icons/hicolor/256x256/apps/tindralis.png"})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;

    const CommandRun version = runFromRoot(program + " --version", temp);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("tindralis ") + TND_VERSION + "\n");

    // The path printed must be the one under the prefix: the source assets are also present on
    // this machine, and a program that fell back to them would pass its data check all the same.
    const CommandRun check = runFromRoot(program + " --check-data", temp);
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.out, "data check passed: " + share + "/assets\n");

    // Nothing listens on port 9 of loopback: the install ping fails at once.
    temp.write("loopback.yaml", "domain: \"127.0.0.1:9\"\n");
    const std::string shot = temp.file("shot.png");
    const CommandRun played = runFromRoot(program + " --headless --seed 5 --ticks 48 --data-dir '" + temp.file("data") +
                                       "' --settings '" + temp.file("loopback.yaml") + "' --screenshot '" + shot + "'",
                                   temp);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    // file_size throws for a missing file, so a missing screenshot counts as 0 bytes and fails the
    // comparison instead. The lower bound also catches an empty or cut-off picture.
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 1000u);
}

}  // namespace
}  // namespace tnd
