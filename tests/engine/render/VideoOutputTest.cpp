#include "engine/render/VideoOutput.h"

#include <gtest/gtest.h>

namespace tnd {
namespace {

TEST(VideoOutputChoice, AutoTakesTheSoftwareRendererOnlyInAWindowWhereOpenGlDrawsOnTheCpu) {
    struct Case {
        const char* what;
        bool headless;
        bool gpu;
        const char* gl;
        RendererChoice choice;
    };
    const Case cases[] = {
        {"window, no graphics device", false, false, "", RendererChoice::Software},
        {"window, llvmpipe", false, true, "llvmpipe (LLVM 15.0.6, 256 bits)", RendererChoice::Software},
        {"window, softpipe", false, true, "softpipe", RendererChoice::Software},
        {"window, another software rasteriser", false, true, "Mesa X11 Software Rasterizer", RendererChoice::Software},
        {"window, a GPU", false, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererChoice::Accelerated},
        {"window, not OpenGL or not tried yet", false, true, "", RendererChoice::Accelerated},
        {"headless, llvmpipe is the fastest there", true, false, "llvmpipe (LLVM 15.0.6, 256 bits)",
         RendererChoice::Accelerated},
        {"headless, no device", true, false, "", RendererChoice::Accelerated},
    };
    for (const Case& c : cases) EXPECT_EQ(VideoOutput::autoChoice(c.headless, c.gpu, c.gl), c.choice) << c.what;
    EXPECT_TRUE(VideoOutput::drawsOnCpu("LLVMPIPE"));
    EXPECT_FALSE(VideoOutput::drawsOnCpu("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
}

}  // namespace
}  // namespace tnd
