#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Record.h"
#include "engine/art/ArtLibrary.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/FakeKeyValueStores.h"
#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/Settings.h"
#include "engine/display/Stage.h"
#include "engine/render/PictureLibrary.h"
#include "engine/system/Device.h"
#include "engine/system/FakeAudioService.h"
#include "engine/system/FakeBrowser.h"
#include "engine/system/FakeHttpClient.h"
#include "engine/system/FakeVideoService.h"
#include "engine/system/Lifecycle.h"
#include "engine/system/Random.h"
#include "engine/system/TimerQueue.h"
#include "engine/system/VirtualClock.h"
#include "shell/Main.h"
#include "shell/Platform.h"

namespace tnd::test {

// Everything a part of a screen (a jewel panel, a popup, a bubble) needs to
// be built and tested alone: the game's art and balance data, and a bare
// application root (no platform set-up, no install ping, no title) over
// fakes: a virtual clock, fake audio, HTTP and browser, in-memory key-value
// stores and a temporary data folder, on a stage of its own. The part finds
// the record, Pro, the sound, the pointer manager and the scene controller
// through Main::getInstance() exactly as in the game. Ticks run by hand.
class ScreenFixture : public ::testing::Test {
protected:
    // withPictures false builds picture layers as empty bitmaps: enough for
    // parts, frames and numbers, and faster; taps on pictures need them.
    explicit ScreenFixture(bool withPictures = true);
    ~ScreenFixture() override;

    Main& main() { return *main_; }
    Record saveData() { return main_->saveData(); }
    Stage& stage() { return *stage_; }
    // The data folder the save store writes to.
    AppStorage& storage() { return *storage_; }

    // Builds a symbol as its class and puts it on the stage.
    template <class T>
    std::shared_ptr<T> create(const std::string& symbol) {
        std::shared_ptr<T> part = art_.createAs<T>(symbol);
        stage_->addChild(part);
        return part;
    }
    // n ticks of the stage, each advancing the clock by one tick's time.
    void ticks(int n = 1);
    // Presses and releases where a press reaches the node (Stage::touchPoint);
    // false when no point does.
    bool tap(DisplayObject& node);
    // How many times a sound asset was played ("OKSound" for "ok", "CloseSound" for "close" ...).
    int played(const std::string& sound) const;

    VirtualClock clock;
    TimerQueue timers{clock};
    Random random{1};
    Device device;
    Lifecycle lifecycle;
    FakeKeyValueStores keyValueStores;
    FakeAudioService audio{clock};
    FakeHttpClient http;
    FakeBrowser browser;
    FakeVideoService video;
    Settings settings;

private:
    std::string folder_;
    std::unique_ptr<FolderStorage> storage_;
    Diagnostics problems_;
    std::unique_ptr<PictureLibrary> pictures_;
    ArtLibrary art_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<Platform> platform_;
    std::shared_ptr<Main> main_;
};

}  // namespace tnd::test
