#include "support/screen/ScreenFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "save/MyFileObject.h"
#include "launcher/GameClasses.h"

namespace tnd::test {

namespace {

std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tnd-screen-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = ::mkdtemp(buffer.data());
    return made ? std::string(made) + "/" : std::string();
}

}  // namespace

ScreenFixture::ScreenFixture(bool withPictures)
    : folder_(makeTempFolder()), stage_(std::make_shared<Stage>()) {
    const std::string assets = TND_SOURCE_ASSET_DIR;
    storage_ = std::make_unique<FolderStorage>(folder_, PosixFileSystem::instance());
    if (withPictures) {
        pictures_ = std::make_unique<PictureLibrary>(assets + "/pictures", problems_);
        art_.setPictureLoader([this](const std::string& name, double scale, double blur) {
            return pictures_->get(name, scale, blur);
        });
    } else {
        pictures_ = std::make_unique<PictureLibrary>(std::string(), problems_);
    }
    art_.loadFolder(assets, problems_);
    bindGameClasses(art_);

    MyFileObject::resetProcess();
    MyFileObject::useStorage(storage_.get(), &keyValueStores);
    platform_ = std::make_unique<Platform>(Platform{clock, timers, random, device, lifecycle, *storage_,
                                                    keyValueStores, audio, http, browser, video, settings, art_,
                                                    *pictures_, *stage_});
    MainDef bare;
    bare.platformSetUp = false;
    bare.installPing = false;
    bare.firstScene = false;
    main_ = std::make_shared<Main>(*platform_, bare);
    stage_->addChild(main_);
}

ScreenFixture::~ScreenFixture() {
    stage_->removeChildren();
    main_.reset();
    MyFileObject::resetProcess();
    MyFileObject::useStorage(nullptr, nullptr);
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void ScreenFixture::ticks(int n) {
    for (int i = 0; i < n; ++i) {
        clock.advance(1000.0 / stage_->frameRate());
        timers.update();
        stage_->tick();
    }
}

bool ScreenFixture::tap(DisplayObject& node) {
    std::optional<Point> at = stage_->touchPoint(node);
    if (!at) return false;
    stage_->pointerDown(0, at->x, at->y);
    stage_->pointerUp(0, at->x, at->y);
    return true;
}

int ScreenFixture::played(const std::string& sound) const {
    const auto& calls = audio.calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.rfind("play " + sound, 0) == 0;
    }));
}

}  // namespace tnd::test
