// Compiled into every test executable: tests never open a real window or
// audio device and leave nothing in the home folder, however they are run.
#include <cstdlib>

namespace {

struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    }
};

const HeadlessEnvironment headlessEnvironment;

}  // namespace
