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
#include "engine/system/HttpClient.h"
#include "engine/system/Random.h"
#include "save/SaveLock.h"
#include "launcher/AssetPaths.h"
#include "shell/Platform.h"

namespace tnd {

class Main;

// One run of the game: the desktop platform (window or headless, data
// folder, settings, sound, network), the art, and the application root on the
// stage. The launcher builds it from the command line; scenario tests build
// it too, with a temporary data folder and a loopback app server.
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
    // when the data, the data folder or the window cannot be had.
    bool start();
    // Runs until the player quits (window) or for the options' ticks and
    // script (headless), then saves the screenshot if asked. The exit code.
    int run();

    // Headless: runs ticks; a ping still under way at the end is waited for
    // a few seconds, so that a scripted run records its answer.
    void runTicks(int64_t ticks);
    void finishNetwork();

    App& app() { return *app_; }
    Main& main() { return *main_; }
    Platform& platform() { return *platform_; }
    const std::string& dataDir() const { return dataDir_; }

private:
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
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Browser> browser_;
    std::unique_ptr<App> app_;
    std::unique_ptr<PictureLibrary> pictures_;
    std::unique_ptr<ArtLibrary> art_;
    std::unique_ptr<Platform> platform_;
    std::shared_ptr<Main> main_;
};

}  // namespace tnd
