#pragma once

#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/app/LaunchOptions.h"
#include "engine/art/ArtLibrary.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/Settings.h"
#include "engine/data/SqliteKeyValueStores.h"
#include "engine/render/PictureLibrary.h"
#include "engine/system/AudioService.h"
#include "engine/system/Browser.h"
#include "engine/system/Device.h"
#include "engine/system/Random.h"
#include "engine/system/VideoService.h"
#include "launcher/AssetPaths.h"
#include "launcher/OwnFiles.h"
#include "launcher/PacedHttpClient.h"
#include "launcher/ScriptParser.h"
#include "launcher/StopSignals.h"
#include "save/SaveLock.h"
#include "shell/Platform.h"

namespace tnd {

class DesktopTweetExtension;
class FontSet;
class GtPushIOS;
class Main;
class NativeExtension;
class RemoteNotifier;

// One run of the game: the desktop platform (window or headless, data
// folder, settings, sound, network), the art, and the application root on the
// stage. The launcher builds it from the command line; scenario tests build
// it too, with a temporary data folder and a loopback app server.
//
// Outside input (settings, the script, the screenshot file) is read and
// checked before the data folder is locked or the game built, so input that
// is refused changes nothing. Headless runs never start a browser (see
// LoggingBrowser), keep the network in step with the virtual clock (see
// PacedHttpClient), and end at the next tick on SIGTERM or SIGINT (see
// StopSignals). Every run that the game did not end itself ends with the
// exit notification, which stamps the time and saves.
class GameSession {
public:
    explicit GameSession(const LaunchOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Files of the data folder go through this file system instead of the
    // real one (tests: a failing disk). Call before start().
    void useFileSystem(FileSystem& fs) { fileSystemOverride_ = &fs; }

    // Sets everything up and builds the root; false with the reason printed
    // (one line per problem) when the settings, the script, the data, the
    // data folder or the window cannot be had.
    bool start();
    // Runs until the player quits (window) or for the options' script and
    // ticks (headless), saves the screenshot if asked, and ends the game.
    // The exit code: 0, 1 when the script or the screenshot failed, 128 +
    // the signal when a stop signal ended a headless run.
    int run();

    // Whether a stop signal arrived since start() (headless runs with ticks
    // or a script only).
    bool stopRequested();
    // Why a screenshot may not be written to path (see OwnFiles), or empty.
    std::string screenshotRefusal(const std::string& path) const;

    // Headless: runs this many steps of the virtual clock (one tick each
    // while ticks run), fewer when the game ends or a stop signal arrives.
    void runTicks(int64_t steps);
    // Waits (a few seconds of real time at most) for a ping still under way,
    // so that a scripted run records its answer.
    void finishNetwork();

    App& app() { return *app_; }
    Main& main() { return *main_; }
    Platform& platform() { return *platform_; }
    // The share extension's bridge (its native side is the desktop's stand-in).
    NativeExtension& tweetExtension();
    const std::string& dataDir() const { return dataDir_; }

private:
    bool readOutsideInput();
    // The main-loop hook: network and sound; headless, the network is
    // settled before each tick.
    void beforeTick();
    int runRest();
    // Makes the push registration and starts it; true when it subscribed.
    bool startPush();

    LaunchOptions options_;
    AssetPaths paths_;
    Diagnostics problems_;
    std::string dataDir_;
    std::unique_ptr<SaveLock> lock_;
    Settings settings_;
    Device device_;
    Random random_;
    PosixFileSystem fileSystem_;
    FileSystem* fileSystemOverride_ = nullptr;
    std::unique_ptr<FolderStorage> storage_;
    std::unique_ptr<SqliteKeyValueStores> keyValueStores_;
    std::unique_ptr<AudioService> audio_;
    std::unique_ptr<PacedHttpClient> http_;
    std::unique_ptr<Browser> browser_;
    std::unique_ptr<VideoService> video_;
    std::unique_ptr<App> app_;
    std::unique_ptr<PictureLibrary> pictures_;
    std::unique_ptr<ArtLibrary> art_;
    std::unique_ptr<Platform> platform_;
    // The share extension's native side, the notifier and the registration
    // outlive the root that uses them.
    std::unique_ptr<DesktopTweetExtension> tweetExtension_;
    std::unique_ptr<RemoteNotifier> notifier_;
    std::unique_ptr<GtPushIOS> push_;
    // The house advertisements' page text.
    std::unique_ptr<FontSet> adFonts_;
    std::shared_ptr<Main> main_;
    std::unique_ptr<OwnFiles> ownFiles_;
    Script script_;
    std::unique_ptr<StopSignals> signals_;
    int stopSignal_ = 0;
    bool gameEnded_ = false;
};

}  // namespace tnd
