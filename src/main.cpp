// Entry point of the tindralis executable: hands the command line to the
// launcher, which picks the subcommand or runs the game.
#include "launcher/Launcher.h"

int main(int argc, char** argv) {
    return tnd::runLauncher(argc, argv);
}
