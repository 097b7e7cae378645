#include "launcher/GameSession.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/display/Stage.h"
#include "engine/system/CurlHttpClient.h"
#include "engine/system/SdlAudioService.h"
#include "engine/system/XdgBrowser.h"
#include "save/MyFileObject.h"
#include "shell/GameClasses.h"
#include "shell/Main.h"
#include "shell/MyDB.h"
#include "launcher/ScriptRunner.h"
#include "shell/VisibleArea.h"

namespace tnd {

namespace {

// How long a headless run waits at its end for a ping still on its way.
constexpr double kNetworkGraceMs = 5000;

}  // namespace

GameSession::GameSession(const LaunchOptions& options)
    : options_(options),
      paths_(AssetPaths::find()),
      device_(options.device, options.screen),
      random_(options.seed ? *options.seed : Random::seedFromTime()) {}

GameSession::~GameSession() {
    // The root goes first, while the services it unsubscribes from still exist.
    if (main_) app_->stage().removeChild(main_.get());
    main_.reset();
    MyFileObject::resetProcess();
}

bool GameSession::start() {
    Log::setVerbose(options_.verbose);
    DataFolderResult folder = dataFolder(options_.dataDir);
    if (!folder.ok()) {
        std::fprintf(stderr, "tindralis: no data folder: %s\n", folder.status.message.c_str());
        return false;
    }
    dataDir_ = folder.path;
    // One game at a time on a data folder: two would overwrite each other's progress.
    lock_ = std::make_unique<SaveLock>(dataDir_);
    if (!lock_->acquire()) {
        if (lock_->holder() != 0)
            std::fprintf(stderr, "tindralis: the game is already running on %s (process %d)\n", dataDir_.c_str(),
                         lock_->holder());
        else
            std::fprintf(stderr, "tindralis: cannot lock %s: %s\n", dataDir_.c_str(), lock_->error().c_str());
        return false;
    }

    settings_.load(paths_.assets, dataDir_, options_.settingsFile, problems_);
    pictures_ = std::make_unique<PictureLibrary>(paths_.assets + "/pictures", problems_, paths_.pictureAtlas);
    art_ = std::make_unique<ArtLibrary>(
        [this](const std::string& name, double scale, double blur) { return pictures_->get(name, scale, blur); });
    art_->loadFolder(paths_.assets, problems_);
    if (problems_.hasErrors()) {
        std::fputs(problems_.format().c_str(), stderr);
        std::fputs("tindralis: the game data has errors (see above)\n", stderr);
        return false;
    }
    if (!problems_.empty()) std::fputs(problems_.format().c_str(), stderr);
    bindGameClasses(*art_);

    const ScreenSize screen = device_.screenResolution();
    const VisibleArea area = computeVisibleArea(screen.width, screen.height, device_.isWindows());
    AppConfig config;
    config.headless = options_.headless;
    config.visibleWidth = area.width;
    config.visibleHeight = area.height;
    config.renderer = options_.renderer;
    app_ = std::make_unique<App>(config);
    std::string error;
    if (!app_->init(error)) {
        std::fprintf(stderr, "tindralis: %s\n", error.c_str());
        return false;
    }
    device_.setExitHook([this](int code) { app_->requestExit(code); });

    storage_ = std::make_unique<FolderStorage>(dataDir_, fileSystemOverride_ ? *fileSystemOverride_ : fileSystem_);
    keyValueStores_ = std::make_unique<SqliteKeyValueStores>(dataDir_);
    audio_ = std::make_unique<SdlAudioService>(paths_.sounds);
    http_ = std::make_unique<CurlHttpClient>();
    browser_ = std::make_unique<XdgBrowser>();
    app_->addLoopHook([this] {
        http_->update();
        audio_->update();
    });

    platform_ = std::make_unique<Platform>(Platform{app_->clock(), app_->timers(), random_, device_,
                                                    app_->lifecycle(), *storage_, *keyValueStores_, *audio_,
                                                    *http_, *browser_, settings_, *art_, *pictures_,
                                                    app_->stage()});
    MyFileObject::useStorage(storage_.get(), keyValueStores_.get());
    try {
        main_ = std::make_shared<Main>(*platform_);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tindralis: %s\n", e.what());
        return false;
    }
    app_->stage().addChild(main_);
    return true;
}

void GameSession::runTicks(int64_t ticks) {
    app_->run(ticks);
}

void GameSession::finishNetwork() {
    if (!main_->myDB->inFlight()) return;
    const auto start = std::chrono::steady_clock::now();
    while (main_->myDB->inFlight()) {
        http_->update();
        const double waited =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (waited > kNetworkGraceMs) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int GameSession::run() {
    int code = 0;
    if (!options_.script.empty()) {
        ScriptRunner script(*this);
        code = script.runFile(options_.script);
        if (code != 0) return code;
    }
    // A window runs until the player quits; a headless run runs its ticks.
    if (!options_.headless || options_.ticks) code = app_->run(options_.ticks);
    if (options_.headless) finishNetwork();
    if (!options_.screenshot.empty()) {
        std::string error;
        if (!app_->saveScreenshot(options_.screenshot, error)) {
            std::fprintf(stderr, "tindralis: screenshot: %s\n", error.c_str());
            return 1;
        }
    }
    return code;
}

}  // namespace tnd
