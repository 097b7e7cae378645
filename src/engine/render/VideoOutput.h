#pragma once

#include "engine/display/Point.h"
#include "engine/render/StageFit.h"

#include <memory>
#include <string>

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
// (offscreen when headless) and its renderer, the accelerated one wherever it
// exists with SDL's software renderer as the fallback, the fonts and the
// tree renderer. Keeps the stage fitted to the window's pixel size. SDL's
// video (and the OpenGL driver) stay started once started, for the process.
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

private:
    static bool startVideo(std::string& error);
    SDL_Renderer* createRenderer(const VideoConfig& config);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontSet> fonts_;
    std::shared_ptr<TextRasteriser> text_;
    std::unique_ptr<Renderer> tree_;
    StageFit fit_;
};

}  // namespace tnd
