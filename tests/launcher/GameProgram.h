#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tnd::test {

// The tindralis program run as a tester runs it: its output goes to files in
// `folder`, and a run that does not end within the time limit is killed and
// counted as a hang (exit code -1).
class GameProgram {
public:
    struct Outcome {
        int exitCode = -1;  // -1 when it did not exit by itself
        int killedBy = 0;   // the signal it died of
        std::string out;
        std::string err;
    };

    GameProgram(std::vector<std::string> args, const std::string& folder);
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    void signal(int number);
    // What the program has printed to stdout so far.
    std::string outputSoFar() const;
    Outcome wait(int timeoutSeconds = 60);

    // Starts the program, waits for it and returns what it did.
    static Outcome run(const std::vector<std::string>& args, const std::string& folder, int timeoutSeconds = 60);

private:
    pid_t pid_ = -1;
    std::string outFile_;
    std::string errFile_;
};

}  // namespace tnd::test
