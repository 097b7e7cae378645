#include "engine/render/VideoOutput.h"

#include "engine/data/Log.h"
#include "engine/display/TextField.h"
#include "engine/render/FontSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace tnd {

VideoOutput::VideoOutput() = default;

// SDL's video and the OpenGL driver, once started, stay for the rest of the
// process: unloading Mesa's driver strands memory it keeps in its globals
// (leak reports under the sanitizers), and opening again is quicker.
bool VideoOutput::startVideo(std::string& error) {
    static bool started = false;
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    started = true;
    return true;
}

VideoOutput::~VideoOutput() {
    close();
}

void VideoOutput::useHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

SDL_Renderer* VideoOutput::createRenderer(const VideoConfig& config) {
    if (!config.driverName.empty()) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && config.driverName == info.name)
                return SDL_CreateRenderer(window_, i, 0);
        }
        SDL_SetError("no render driver named %s", config.driverName.c_str());
        return nullptr;
    }
    if (config.renderer != RendererChoice::Software) {
        if (SDL_Renderer* accelerated = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED)) return accelerated;
        if (config.renderer == RendererChoice::Accelerated) return nullptr;
        logLine(std::string("no accelerated renderer (") + SDL_GetError() + "): using the software renderer");
    }
    return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

bool VideoOutput::open(const VideoConfig& config, std::string& error) {
    close();
    if (config.headless) useHeadlessDrivers();
    if (!startVideo(error)) return false;
    // SDL's software renderer would otherwise put its window surface on an
    // OpenGL texture; keep it all in memory.
    const bool software = config.renderer == RendererChoice::Software || config.driverName == "software";
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    static bool glLoaded = false;
    if (!software && !glLoaded) glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;

    int width = config.windowWidth, height = config.windowHeight;
    if (width <= 0 || height <= 0) {
        width = config.visibleWidth;
        height = config.visibleHeight;
        SDL_Rect usable;
        if (!config.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
            StageFit::defaultWindowSize(config.visibleWidth, config.visibleHeight, usable.w, usable.h, width, height);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (config.headless ? SDL_WINDOW_HIDDEN : 0);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    renderer_ = createRenderer(config);
    if (!renderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        close();
        return false;
    }
    fonts_ = std::make_unique<FontSet>(config.fontPath, config.boldFontPath);
    text_ = std::make_shared<TextRasteriser>(*fonts_);
    tree_ = std::make_unique<Renderer>(renderer_, *text_);
    TextField::setMeasurer(text_);
    refreshSize();
    return true;
}

void VideoOutput::close() {
    if (text_) TextField::setMeasurer(nullptr);
    tree_.reset();
    text_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

void VideoOutput::refreshSize() {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    fit_ = StageFit::compute(w, h);
}

Point VideoOutput::windowToStage(double windowX, double windowY) const {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const double px = windowX * fit_.pixelWidth() / std::max(ww, 1);
    const double py = windowY * fit_.pixelHeight() / std::max(wh, 1);
    return {fit_.toStageX(px), fit_.toStageY(py)};
}

void VideoOutput::draw(DisplayObject& root) {
    if (tree_) tree_->draw(root, fit_);
}

void VideoOutput::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool VideoOutput::saveScreenshot(const std::string& path, std::string& error) {
    if (!renderer_) {
        error = "no renderer";
        return false;
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, fit_.pixelWidth(), fit_.pixelHeight(), 24, SDL_PIXELFORMAT_RGB24);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error = "cannot save " + path + ": " + SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

std::string VideoOutput::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    return info.name;
}

}  // namespace tnd
