#include "launcher/GameSession.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "ads/AdManager.h"
#include "ads/DesktopAdExtension.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/display/Stage.h"
#include "engine/render/FontSet.h"
#include "engine/system/CurlHttpClient.h"
#include "engine/system/LoggingBrowser.h"
#include "engine/system/SdlAudioService.h"
#include "engine/system/XdgBrowser.h"
#include "launcher/DataCheck.h"
#include "launcher/ScriptRunner.h"
#include "save/MyFileObject.h"
#include "launcher/GameClasses.h"
#include "engine/data/RegularFile.h"
#include "reward/DesktopTweetExtension.h"
#include "reward/GtPushIOS.h"
#include "reward/MyTweet.h"
#include "reward/RemoteNotifier.h"
#include "reward/VideoAdPlayer.h"
#include "reward/VideoRewards.h"
#include "shell/Main.h"
#include "shell/MainShori.h"
#include "shell/MyDB.h"
#include "shell/VisibleArea.h"

namespace tnd {

namespace {

// How long a headless run waits at its end for a ping still on its way.
constexpr double kNetworkGraceMs = 5000;
// Before each headless tick, requests younger than this (real time) are
// waited for, so that a quick answer always lands before the same tick.
constexpr double kYoungRequestMs = 250;

void printRefusal(const std::string& text) { std::fprintf(stderr, "tindralis: %s\n", escapeControls(text).c_str()); }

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

bool GameSession::readOutsideInput() {
    Diagnostics settingsProblems;
    settings_.load(paths_.assets, dataDir_, options_.settingsFile, settingsProblems);
    if (!settingsProblems.empty()) {
        printProblems(settingsProblems);
        if (settingsProblems.hasErrors()) return false;
    }
    std::vector<std::string> settingsFiles = {dataDir_ + "settings.yaml"};
    if (!options_.settingsFile.empty()) settingsFiles.push_back(options_.settingsFile);
    ownFiles_ = std::make_unique<OwnFiles>(dataDir_, settingsFiles);
    if (!options_.screenshot.empty()) {
        const std::string refusal = ownFiles_->screenshotRefusal(options_.screenshot);
        if (!refusal.empty()) {
            printRefusal("--screenshot: " + refusal);
            return false;
        }
    }
    if (options_.script.empty()) return true;
    script_ = ScriptParser::load(options_.script);
    if (!script_.ok()) {
        std::fprintf(stderr, "%s\n", script_.error.c_str());
        return false;
    }
    ScriptRunner runner(*this);
    const std::string refused = runner.checkOutputs(script_, options_.script);
    if (!refused.empty()) {
        std::fprintf(stderr, "%s\n", refused.c_str());
        return false;
    }
    return true;
}

bool GameSession::start() {
    Log::setVerbose(options_.verbose);
    // From here on a stop signal is only noted: a run that it ends still saves.
    if (options_.headless && (options_.ticks || !options_.script.empty()))
        signals_ = std::make_unique<StopSignals>();
    DataFolderResult folder = dataFolder(options_.dataDir);
    // A folder that is there but cannot be written (a read-only medium): the
    // game plays, and the save store tells the player that it cannot save.
    const bool writable = folder.ok();
    if (!writable) folder = dataFolder(options_.dataDir, DataFolderUse::ReadOnly);
    if (!folder.ok()) {
        printRefusal("no data folder: " + folder.status.message);
        return false;
    }
    dataDir_ = folder.path;
    if (!writable) logLine("the data folder " + dataDir_ + " cannot be written: the game plays but cannot save");
    // Settings and script first: input that is refused leaves the data folder as it was.
    if (!readOutsideInput()) return false;
    // One game at a time on a data folder: two would overwrite each other's
    // progress (where nothing can be written, nothing can be overwritten).
    lock_ = std::make_unique<SaveLock>(dataDir_);
    if (writable && !lock_->acquire()) {
        if (lock_->holder() != 0)
            printRefusal("the game is already running on " + dataDir_ + " (process " +
                         std::to_string(lock_->holder()) + ")");
        else
            printRefusal("cannot lock " + dataDir_ + ": " + lock_->error());
        return false;
    }

    pictures_ = std::make_unique<PictureLibrary>(paths_.assets + "/pictures", problems_, paths_.pictureAtlas);
    art_ = std::make_unique<ArtLibrary>(
        [this](const std::string& name, double scale, double blur) { return pictures_->get(name, scale, blur); });
    art_->loadFolder(paths_.assets, problems_);
    if (problems_.hasErrors()) {
        printProblems(problems_);
        std::fputs("tindralis: the game data has errors (see above)\n", stderr);
        return false;
    }
    if (!problems_.empty()) printProblems(problems_);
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
        printRefusal(error);
        return false;
    }
    device_.setExitHook([this](int code) {
        gameEnded_ = true;
        app_->requestExit(code);
    });

    storage_ = std::make_unique<FolderStorage>(dataDir_, fileSystemOverride_ ? *fileSystemOverride_ : fileSystem_);
    keyValueStores_ = std::make_unique<SqliteKeyValueStores>(dataDir_);
    audio_ = std::make_unique<SdlAudioService>(paths_.sounds);
    http_ = std::make_unique<PacedHttpClient>(std::make_unique<CurlHttpClient>());
    // A headless run never starts a program: addresses go to the log and browser.log.
    if (options_.headless) browser_ = std::make_unique<LoggingBrowser>(dataDir_ + "browser.log");
    else browser_ = std::make_unique<XdgBrowser>();
    // The phone profiles play the same generated advertisement as the desktop.
    video_ = std::make_unique<VideoAdPlayer>(*art_, *browser_, settings_);
    app_->addLoopHook([this] { beforeTick(); }, [this] { return http_->waitHintMs(); });

    platform_ = std::make_unique<Platform>(Platform{app_->clock(), app_->timers(), random_, device_,
                                                    app_->lifecycle(), *storage_, *keyValueStores_, *audio_,
                                                    *http_, *browser_, *video_, settings_, *art_, *pictures_,
                                                    app_->stage()});
    MyFileObject::useStorage(storage_.get(), keyValueStores_.get());
    try {
        main_ = std::make_shared<Main>(*platform_);
    } catch (const std::exception& e) {
        printRefusal(e.what());
        return false;
    }
    app_->stage().addChild(main_);
    // The reward-video wrapper, with the video service's application id for both systems.
    VideoRewards::getInstance()->create(settings_.videoAppId(), settings_.videoAppId());
    // The sharing side; the share extension's native side is the desktop's
    // stand-in, and its command to close the application saves first.
    tweetExtension_ = std::make_unique<DesktopTweetExtension>(dataDir_);
    main_->setShare(std::make_unique<MyTweet>(main_->domain, main_->appName, main_->appPrefix, device_, *browser_,
                                              *tweetExtension_, [this] { MainShori::_exit(*main_); }));
    // The advertising side; on the phone profiles the ad extension's native
    // side is the desktop's stand-in, which logs its calls and shows the boxes.
    adFonts_ = std::make_unique<FontSet>();
    AdManager::Options ads;
    ads.fonts = adFonts_.get();
    const TextResult descriptor = readRegularFile(paths_.assets + "/app.xml");
    ads.airVer = descriptor.ok() ? AdManager::runtimeVersion(descriptor.text) : 0;
    ads.bannerUnit = settings_.adUnitBanner();
    ads.rectangleUnit = settings_.adUnitRectangle();
    ads.adNetworkFragment = settings_.adNetworkFragment();
    ads.nativeSide = [this](AdBoxes& boxes) { return std::make_unique<DesktopAdExtension>(boxes, dataDir_); };
    main_->setAds(AdManager::forRoot(*main_, std::move(ads)));
    // Remote notifications: the iOS profile's device supports them, the desktop none.
    notifier_ = std::make_unique<RemoteNotifier>(app_->timers(), device_.isIos());
    main_->pushRegist = [this] { return startPush(); };
    return true;
}

NativeExtension& GameSession::tweetExtension() { return *tweetExtension_; }

bool GameSession::startPush() {
    const TextResult descriptor = readRegularFile(paths_.assets + "/app.xml");
    if (!descriptor.ok()) logLine("push: no application descriptor: " + descriptor.status.message);
    push_ = std::make_unique<GtPushIOS>(main_->push_app_id, main_->push_client_id, main_->push_domain,
                                        descriptor.ok() ? descriptor.text : std::string(), *notifier_, *http_,
                                        app_->clock());
    return push_->_regist();
}

void GameSession::beforeTick() {
    if (options_.headless) http_->settle(kYoungRequestMs);
    else http_->update();
    audio_->update();
}

bool GameSession::stopRequested() {
    if (stopSignal_ != 0) return true;
    if (!signals_ || signals_->received() == 0) return false;
    stopSignal_ = signals_->received();
    logVerbose("signal " + std::to_string(stopSignal_) + ": ending the run before the next tick");
    return true;
}

std::string GameSession::screenshotRefusal(const std::string& path) const {
    return ownFiles_ ? ownFiles_->screenshotRefusal(path) : std::string();
}

void GameSession::runTicks(int64_t steps) {
    // One step at a time, so that a stop signal ends the run between two
    // steps and the clock stands where a run of exactly these steps leaves it.
    for (int64_t i = 0; i < steps && !app_->exitRequested() && !stopRequested(); ++i) app_->run(1);
}

void GameSession::finishNetwork() {
    if (!main_->myDB->inFlight()) return;
    const auto start = std::chrono::steady_clock::now();
    while (main_->myDB->inFlight() && !stopRequested()) {
        http_->update();
        const double waited =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (waited > kNetworkGraceMs) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int GameSession::run() {
    int code = 0;
    if (!options_.script.empty()) code = ScriptRunner(*this).run(script_, options_.script);
    if (code == 0) code = runRest();
    // A run that ends without the game ending itself ends as a quit does:
    // the exit notification stamps the time and saves.
    if (!gameEnded_) app_->lifecycle().raise(LifecycleEvent::Exiting);
    logVerbose("the run ended after " + std::to_string(app_->ticksRun()) + " ticks");
    return stopSignal_ != 0 ? 128 + stopSignal_ : code;
}

int GameSession::runRest() {
    int code = 0;
    // A window runs until the player quits; a headless run runs its ticks.
    if (!options_.headless) code = app_->run(options_.ticks);
    if (options_.headless && options_.ticks) runTicks(*options_.ticks);
    if (options_.headless) finishNetwork();
    if (options_.screenshot.empty()) return code;
    std::string error;
    if (!app_->saveScreenshot(options_.screenshot, error)) {
        printRefusal("screenshot: " + error);
        return 1;
    }
    return code;
}

}  // namespace tnd
