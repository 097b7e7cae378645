#pragma once

namespace tnd {

// Reads the command line and runs what it asks for: the game (in a window or
// headless), the data check, or a save subcommand. Returns the exit code.
int runLauncher(int argc, char** argv);

}  // namespace tnd
