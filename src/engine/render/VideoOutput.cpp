#include "engine/render/VideoOutput.h"

#include "engine/data/Log.h"
#include "engine/display/TextField.h"
#include "engine/render/FontSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace tnd {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, for glGetString
using GlGetString = const unsigned char* (*)(unsigned);

// Whether `text` contains `word`, ignoring ASCII case.
bool containsWord(std::string_view text, std::string_view word) {
    auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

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

SDL_Renderer* VideoOutput::createRenderer(const VideoConfig& config, RendererChoice choice) {
    if (!config.driverName.empty()) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) != 0 || config.driverName != info.name) continue;
            SDL_Renderer* renderer = SDL_CreateRenderer(window_, i, 0);
            if (renderer) glRenderer_ = queryGlRenderer(renderer);
            return renderer;
        }
        SDL_SetError("no render driver named %s", config.driverName.c_str());
        return nullptr;
    }
    if (choice != RendererChoice::Software) {
        if (SDL_Renderer* accelerated = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED)) {
            glRenderer_ = queryGlRenderer(accelerated);
            if (choice == RendererChoice::Accelerated ||
                autoChoice(config.headless, true, glRenderer_) == RendererChoice::Accelerated)
                return accelerated;
            logVerbose("the accelerated renderer is OpenGL on " + glRenderer_ +
                       ", which draws on the CPU: a window costs less with the software renderer");
            SDL_DestroyRenderer(accelerated);
            glRenderer_.clear();
        } else {
            if (choice == RendererChoice::Accelerated) return nullptr;
            logLine(std::string("no accelerated renderer (") + SDL_GetError() + "): using the software renderer");
        }
    }
    // SDL's software renderer would otherwise put its window surface on an
    // OpenGL texture (SDL decides once, at the first window surface); keep
    // it all in memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

std::string VideoOutput::queryGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return {};
    // The renderer's context is current once it is made.
    auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString && SDL_GL_GetCurrentContext() ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "an unnamed device";
}

bool VideoOutput::drawsOnCpu(std::string_view glRenderer) {
    for (std::string_view word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic"})
        if (containsWord(glRenderer, word)) return true;
    return false;
}

bool VideoOutput::gpuDevicePresent() {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::string_view(forced) != "0") return false;
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

RendererChoice VideoOutput::autoChoice(bool headless, bool gpuDevice, std::string_view glRenderer) {
    // Measured with bench/window and bench/draw on a machine without a GPU:
    // headless, llvmpipe draws busy frames about four times faster than
    // SDL's software renderer; in a window it costs several times the CPU
    // (its presenting and 30-odd threads) and over twice the memory.
    if (headless) return RendererChoice::Accelerated;
    if (!gpuDevice || drawsOnCpu(glRenderer)) return RendererChoice::Software;
    return RendererChoice::Accelerated;
}

bool VideoOutput::showing() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

bool VideoOutput::open(const VideoConfig& config, std::string& error) {
    close();
    if (config.headless) useHeadlessDrivers();
    if (!startVideo(error)) return false;
    RendererChoice choice = config.renderer;
    // Without a graphics device OpenGL could only draw on the CPU. It is not
    // even loaded then: once started for the window (SDL picks the window's
    // visual through it), it keeps ~60 MB and 30 threads for the whole run.
    if (choice == RendererChoice::Auto && config.driverName.empty() &&
        autoChoice(config.headless, config.headless || gpuDevicePresent(), "") == RendererChoice::Software) {
        logVerbose("no graphics device (/dev/dri/renderD*, /dev/nvidia0): drawing with the software renderer");
        choice = RendererChoice::Software;
    }
    const bool software = choice == RendererChoice::Software || config.driverName == "software";
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    renderer_ = createRenderer(config, choice);
    if (!renderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        close();
        return false;
    }
    fonts_ = std::make_unique<FontSet>(config.fontPath, config.boldFontPath);
    text_ = std::make_shared<TextRasteriser>(*fonts_);
    tree_ = std::make_unique<Renderer>(renderer_, *text_);
    // Headless frames are screenshots, the same in every run; a window shows a
    // stand-in for the few ticks a zoom's large picture takes to decode.
    tree_->setWaitForPictures(config.headless);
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
    glRenderer_.clear();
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
