#pragma once

#include "engine/display/Point.h"
#include "engine/render/StageFit.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace tnd {

class DisplayObject;
class FontSet;
class Renderer;
class TextRasteriser;

enum class RendererChoice { Auto, Accelerated, Software };

struct VideoConfig {
    bool headless = false;
    // Visible area in stage units (640 x 960 up to 640 x 1160 or 720 x 960).
    int visibleWidth = StageFit::kStageWidth;
    int visibleHeight = StageFit::kStageHeight;
    // Window size in pixels; 0 picks the default for the visible area and
    // the screen (headless: the visible area at one pixel per unit).
    int windowWidth = 0;
    int windowHeight = 0;
    RendererChoice renderer = RendererChoice::Auto;
    // Only this SDL render driver ("opengl", "software" ...) when not empty.
    std::string driverName;
    std::string title = "Tindralis";
    std::string fontPath;
    std::string boldFontPath;
};

// The picture side of the application: SDL's video, one resizable window
// (offscreen when headless) and its renderer, the fonts and the tree
// renderer. Keeps the stage fitted to the window's pixel size. SDL's video
// (and the OpenGL driver) stay started once started, for the process.
//
// Which renderer (RendererChoice::Auto): the accelerated one, with SDL's
// software renderer as the fallback, except in a window when the
// accelerated one is OpenGL drawn on the CPU (Mesa's llvmpipe on a machine
// without a GPU): there SDL's software renderer costs a fraction of the CPU
// and memory for this game's frames (see autoChoice). Headless, the
// accelerated renderer stays, being the fastest there even on the CPU.
class VideoOutput {
public:
    VideoOutput();
    ~VideoOutput();
    VideoOutput(const VideoOutput&) = delete;
    VideoOutput& operator=(const VideoOutput&) = delete;

    // Sets SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy and
    // MESA_SHADER_CACHE_DISABLE=true, to call before SDL starts.
    static void useHeadlessDrivers();

    // False with a reason when no window or renderer could be made.
    bool open(const VideoConfig& config, std::string& error);
    void close();
    bool isOpen() const { return renderer_ != nullptr; }
    // False while the window is hidden or minimised (nothing drawn is seen).
    bool showing() const;

    // Whether an OpenGL renderer string names a rasteriser that runs on the
    // CPU (llvmpipe, softpipe, swrast ...).
    static bool drawsOnCpu(std::string_view glRenderer);
    // Whether the machine shows a device that OpenGL could draw on with a
    // GPU (a DRM render node or NVIDIA's device) and software OpenGL is not
    // forced (LIBGL_ALWAYS_SOFTWARE).
    static bool gpuDevicePresent();
    // The renderer that Auto takes, given where it draws, whether there is a
    // GPU device and what the accelerated renderer turned out to be (its
    // GL_RENDERER string; empty when not tried yet or not OpenGL).
    static RendererChoice autoChoice(bool headless, bool gpuDevice, std::string_view glRenderer);

    // Refits the stage after the window changed size.
    void refreshSize();
    const StageFit& fit() const { return fit_; }
    // A window position (in SDL's window coordinates) in stage units.
    Point windowToStage(double windowX, double windowY) const;

    // Draws the tree into the back buffer; present() shows it.
    void draw(DisplayObject& root);
    void present();
    // The back buffer as PNG (call after draw, before present).
    bool saveScreenshot(const std::string& path, std::string& error);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    Renderer& renderer() { return *tree_; }
    TextRasteriser& text() { return *text_; }
    // SDL's name of the render driver in use ("opengl", "software" ...).
    std::string rendererName() const;
    // What an OpenGL renderer draws with (GL_RENDERER, "llvmpipe (LLVM ...)"
    // ...), as found when it was opened; empty for other renderers.
    const std::string& glRenderer() const { return glRenderer_; }

private:
    static bool startVideo(std::string& error);
    SDL_Renderer* createRenderer(const VideoConfig& config, RendererChoice choice);
    // The GL_RENDERER string of an OpenGL renderer just made; empty for others.
    static std::string queryGlRenderer(SDL_Renderer* renderer);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontSet> fonts_;
    std::shared_ptr<TextRasteriser> text_;
    std::unique_ptr<Renderer> tree_;
    StageFit fit_;
    std::string glRenderer_;
};

}  // namespace tnd
