/*
 * Tests the launcher at two levels: chooseCommand is called directly on parsed flags, and the
 * built program is run as a child process through GameProgram. The process tests share a fixture
 * with a temporary folder holding the data folder and a settings file that keeps the game off the
 * network. They mostly compare what a run leaves in the data folder with a reference, either a
 * snapshot taken earlier or the save of a second run.
 */
#include "launcher/Launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#include "GameProgram.h"
#include "engine/app/LaunchOptions.h"
#include "engine/data/TempFolder.h"

namespace tnd {
namespace {

namespace fs = std::filesystem;
using Kind = LauncherCommand::Kind;

TEST(Launcher, ChoosesTheSubcommandFromWhatTheFlagsLeave) {
    struct Case {
        std::vector<std::string> args;
        Kind kind;
        std::vector<std::string> saveArgs;
    };
    // Flags are taken out before the subcommand is read: "save export code.txt --data-dir /tmp/d"
    // leaves export and code.txt as save arguments. Asking for two things at once, such as
    // --check-data with --help, is a usage error.
    const Case cases[] = {
        {{}, Kind::Play, {}},
        {{"--headless", "--ticks", "3"}, Kind::Play, {}},
        {{"save", "export", "code.txt", "--data-dir", "/tmp/d"}, Kind::Save, {"export", "code.txt"}},
        {{"save"}, Kind::Save, {}},
        {{"--help"}, Kind::Help, {}},
        {{"-h"}, Kind::Help, {}},
        {{"--check-data"}, Kind::CheckData, {}},
        {{"--check-data", "--help"}, Kind::UsageError, {}},
        {{"dump"}, Kind::UsageError, {}},
        {{"--bogus"}, Kind::UsageError, {}},
    };
    for (const Case& c : cases) {
        const LauncherCommand command = chooseCommand(LaunchOptions::parse(c.args));
        EXPECT_EQ(command.kind, c.kind) << testing::PrintToString(c.args);
        EXPECT_EQ(command.saveArgs, c.saveArgs);
        // An error text must be present for a usage error and absent for every other kind.
        EXPECT_EQ(command.error.empty(), c.kind != Kind::UsageError);
    }
}

// Every file of the data folder with its content.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    // Keyed by file name, so two snapshots compare equal whatever order the folder is read in.
    // Opening a FIFO for reading blocks until a writer comes, so the folder must not hold one when
    // this is called.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        files[entry.path().filename().string()] = text.str();
    }
    return files;
}

class LauncherProgram : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(temp.file("data"));
        // Nothing listens on port 9 of loopback: the install ping fails at once.
        temp.write("loopback.yaml", "domain: \"127.0.0.1:9\"\n");
    }
    // The fixed seed makes runs comparable. The extra arguments go last, so a test can give
    // --settings again and count on the later one being used.
    std::vector<std::string> headless(std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless", "--seed", "5", "--data-dir", data, "--settings",
                                         temp.file("loopback.yaml")};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    // Members are initialised in the order they are declared, and data is built from temp, so temp
    // must stay first.
    test::TempFolder temp;
    const std::string data = temp.file("data");
};

// Outside input that is not what it should be is refused at once, with one
// line and a non-zero exit, and the data folder stays as it was.
TEST_F(LauncherProgram, RefusesBadInputWithOneLineAndLeavesTheDataAlone) {
    // A good run first fills the data folder, so that there is a save the refused runs could
    // damage. The check for tnd_prim makes sure of it, since one case tries to overwrite that very
    // file.
    ASSERT_EQ(test::GameProgram::run(headless({"--ticks", "30"}), temp.path()).exitCode, 0);
    const auto before = snapshot(data);
    ASSERT_TRUE(before.count("tnd_prim"));

    ASSERT_EQ(::mkfifo(temp.file("fifo").c_str(), 0600), 0);
    fs::create_directories(temp.file("folder"));
    // Writes the file and gives back its path, so that a case can hold the text of its input in
    // place.
    const auto script = [&](const std::string& name, const std::string& text) {
        temp.write(name, text);
        return temp.file(name);
    };
    // Exit code 2 stands for a command line that does not parse, 1 for a file or path that is
    // refused. In late.txt the bad third line comes after exit and is still reported, so the whole
    // script is checked before any of it runs.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    } cases[] = {
        {{"--script", temp.file("fifo")}, 1, "cannot read the script: is not a plain file"},
        {{"--script", "/dev/zero"}, 1, "/dev/zero: cannot read the script: is not a plain file"},
        {{"--script", temp.file("folder")}, 1, "cannot read the script: is a folder"},
        {{"--settings", temp.file("fifo"), "--ticks", "1"}, 1, "cannot read the settings file: is not a plain file"},
        {{"--settings", "/dev/zero", "--ticks", "1"}, 1, "/dev/zero: error: cannot read the settings file"},
        {{"--settings", temp.file("folder"), "--ticks", "1"}, 1, "is a folder"},
        {{"--settings", script("long.yaml", "domain: " + std::string(300, 'h') + "\n"), "--ticks", "1"}, 1,
         "long.yaml:1: error: setting \"domain\" must be host[:port]"},
        {{"--script", script("late.txt", "ticks 5\nexit\nticks 1e99\n")}, 1, "late.txt:3: ticks needs a count"},
        {{"--script", script("own.txt", "ticks 5\nscreenshot " + data + "/tnd_prim\n")}, 1,
         "own.txt:2: screenshot: '" + data + "/tnd_prim' is one of the game's own files"},
        {{"--script", script("nowhere.txt", "screenshot " + temp.file("no/shot.png") + "\n")}, 1,
         "nowhere.txt:1: screenshot: the folder '" + temp.file("no") + "' does not exist"},
        {{"--ticks", "1", "--screenshot", data + "/settings.yaml"}, 1, "--screenshot: '" + data + "/settings.yaml'"},
        {{"--ticks", "1x"}, 2, "tindralis: --ticks must be a whole number"},
        {{"play\x1b[2J"}, 2, "tindralis: unknown argument 'play\\x1b[2J'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // A program that tried to read the FIFO would block, and /dev/zero has no end. The limit
        // of 20 seconds turns both into exit code -1, which matches no case.
        const test::GameProgram::Outcome outcome = test::GameProgram::run(headless(c.args), temp.path(), 20);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        // Counting newlines proves that there is exactly one complete line, with no second message
        // after it.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_EQ(snapshot(data), before);
    }

    // A settings file in the data folder that is a FIFO is refused the same way.
    ASSERT_EQ(::mkfifo((data + "/settings.yaml").c_str(), 0600), 0);
    // This comes after the last snapshot, which would block on the FIFO. The --settings file is a
    // good one here, so the refusal can only come from the data folder's own settings.yaml.
    const test::GameProgram::Outcome fifo = test::GameProgram::run(headless({"--ticks", "1"}), temp.path(), 20);
    EXPECT_EQ(fifo.exitCode, 1);
    EXPECT_NE(fifo.err.find("settings.yaml: error: cannot read the settings file: is not a plain file"),
              std::string::npos)
        << fifo.err;
}

// SIGTERM or SIGINT ends a headless run before its next step: the save is
// the one a run of exactly the ticks it ran leaves, and the exit code is
// 128 + the signal.
TEST_F(LauncherProgram, AStopSignalEndsTheRunAsIfItsTicksHadRunOut) {
    // The listing tells that ticks run, however slowly the machine starts the game.
    std::string longScript = "ticks 5\ntree Main\n";
    // Fifty lines of ten million ticks make 500 million, far more than can run before the signal
    // arrives.
    for (int i = 0; i < 50; ++i) longScript += "ticks 10000000\n";
    temp.write("long.txt", longScript);
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove_all(data);
        fs::create_directories(data);
        test::GameProgram program(headless({"--verbose", "--script", temp.file("long.txt")}), temp.path());
        // Waits up to 30 seconds (6000 times 5 ms) for the tree listing. A signal sent earlier
        // could arrive before the program handles it and before any tick has run.
        for (int i = 0; i < 6000 && program.outputSoFar().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        program.signal(signal);
        const test::GameProgram::Outcome stopped = program.wait(30);
        // The expected codes are 143 for SIGTERM (15) and 130 for SIGINT (2). A program that died
        // of the signal instead would give -1.
        ASSERT_EQ(stopped.exitCode, 128 + signal) << stopped.err;
        const size_t at = stopped.err.find("the run ended after ");
        ASSERT_NE(at, std::string::npos) << stopped.err;
        // The phrase searched for is 20 characters long, so at + 20 is where the number starts;
        // stoll stops at the first character after it.
        const std::string ticks = std::to_string(std::stoll(stopped.err.substr(at + 20)));
        EXPECT_NE(ticks, "0") << "the signal should come while the ticks run";
        const std::string stoppedDump = test::GameProgram::run({"save", "dump", "--data-dir", data}, temp.path()).out;

        // The reference run must also start from an empty folder, because a save left by the
        // stopped run would change what it does.
        fs::remove_all(data);
        fs::create_directories(data);
        ASSERT_EQ(test::GameProgram::run(headless({"--ticks", ticks}), temp.path()).exitCode, 0);
        const std::string ranOutDump = test::GameProgram::run({"save", "dump", "--data-dir", data}, temp.path()).out;
        // Two empty dumps would be equal as well, so this shows that there really was a save to
        // compare.
        EXPECT_NE(stoppedDump.find("lastAppData"), std::string::npos) << stoppedDump;
        EXPECT_EQ(stoppedDump, ranOutDump) << "after " << ticks << " ticks";
    }
}

TEST_F(LauncherProgram, AReadOnlyDataFolderIsPlayedWithoutSaving) {
    fs::create_directories(data);
    ASSERT_EQ(test::GameProgram::run(headless({"--ticks", "10"}), temp.path()).exitCode, 0);
    const auto before = snapshot(data);
    // Without write permission on the folder no file can be created, renamed or deleted in it.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    // Root passes this check whatever the permission bits say, and the test would then prove
    // nothing. The permissions are put back before skipping.
    if (::access(data.c_str(), W_OK) == 0) {
        fs::permissions(data, fs::perms::owner_all);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    const test::GameProgram::Outcome played = test::GameProgram::run(headless({"--ticks", "200"}), temp.path());
    // Restored before the checks, so that the folder can be cleaned up whether they pass or not.
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.err.find("cannot be written: the game plays but cannot save"), std::string::npos) << played.err;
    EXPECT_EQ(snapshot(data), before);
}

TEST_F(LauncherProgram, HelpListsTheScriptActions) {
    const test::GameProgram::Outcome help = test::GameProgram::run({"--help"}, temp.path());
    EXPECT_EQ(help.exitCode, 0);
    // A sample from different parts of the help: script actions, path forms, the log file and the
    // exit code after a signal.
    for (const char* word : {"tap PATH", "//bar1/lvup", "tree [PATH]", "browser.log", "128 + the signal"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace tnd
