#include "shell/Launcher.h"

#include <cstdio>

namespace tnd {

int runLauncher(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::puts("Tindralis");
    return 0;
}

}  // namespace tnd
