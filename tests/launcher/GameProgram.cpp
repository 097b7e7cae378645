/*
 * Starts the game as a child process with its output sent to two files, then polls for its end and
 * reports the exit code or signal together with the text of those files. The pid ties the methods
 * together: it is positive only while there is a child to signal or reap, and -1 after a failed
 * start or a finished wait.
 */
#include "GameProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace tnd::test {

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

GameProgram::GameProgram(std::vector<std::string> args, const std::string& folder)
    : outFile_(folder + "/program.out"), errFile_(folder + "/program.err") {
    args.insert(args.begin(), TND_GAME_PROGRAM);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change between here and the
    // spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // O_TRUNC drops the output of an earlier run in the same folder, so runs that share a folder
    // must have their output read before the next one starts.
    posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The program must find SIGINT and SIGTERM as a shell leaves them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

// Ends a child that was never waited for, for instance when a failed assertion leaves the test
// early, and reaps it so that no zombie stays behind.
GameProgram::~GameProgram() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

void GameProgram::signal(int number) {
    if (pid_ > 0) ::kill(pid_, number);
}

std::string GameProgram::outputSoFar() const { return readAll(outFile_); }

GameProgram::Outcome GameProgram::wait(int timeoutSeconds) {
    Outcome outcome;
    if (pid_ <= 0) return outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // With WNOHANG, waitpid returns 0 as long as the child still runs.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            // The child is reaped and its pid may be reused, so the destructor and signal() must
            // not send to it any more. In this branch out stays empty and killedBy stays 0.
            pid_ = -1;
            outcome.err = readAll(errFile_) + "(killed: no end within " + std::to_string(timeoutSeconds) + " s)";
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.killedBy = WTERMSIG(status);
    outcome.out = readAll(outFile_);
    outcome.err = readAll(errFile_);
    return outcome;
}

GameProgram::Outcome GameProgram::run(const std::vector<std::string>& args, const std::string& folder,
                                      int timeoutSeconds) {
    GameProgram program(args, folder);
    return program.wait(timeoutSeconds);
}

}  // namespace tnd::test
