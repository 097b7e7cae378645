#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/GameConstants.h"
#include "core/Record.h"
#include "engine/display/Sprite.h"
#include "engine/system/Lifecycle.h"
#include "save/SaveRootHost.h"
#include "shell/AdHooks.h"
#include "shell/Platform.h"
#include "shell/RootLayers.h"
#include "shell/ShareHooks.h"

namespace tnd {

class BitmapDataMaster;
class MyClickManager;
class MyDB;
class MyFileObject;
class Pro;
class SceneController;
class SoundMaster;
class Value;

// How much of the start-up the root runs. The game runs all of it; a test of
// one screen part (a panel, a popup, a bubble) builds a bare root over fake
// services, so that the part finds everything through Main::getInstance()
// as in the game, without the platform set-up, the install ping or the title.
struct MainDef {
    bool platformSetUp = true;  // MainShori::_constract
    bool installPing = true;
    bool firstScene = true;     // the switch to the title scene
};

// The application root: the one top-level node of the game. It holds the
// shared constants and settings, opens the save store, creates every shared
// service once in a fixed order, seeds the save record on the very first
// start, sends the install ping and hands over to the title scene. Every part
// of the game reaches it through Main::getInstance().
class Main : public Sprite, public SaveRootHost {
public:
    // Shared constants (core/GameConstants.h holds them for every module).
    static constexpr int32_t stageWidth = game::stageWidth;
    static constexpr int32_t stageHeight = game::stageHeight;
    static constexpr int32_t maxHouseki = game::maxHouseki;
    static constexpr int32_t wakusei_kazu = game::wakusei_kazu;
    static constexpr int32_t maxItem = game::maxItem;
    static constexpr int32_t rank_up = game::rank_up;
    static constexpr int32_t max_baburu = game::max_baburu;
    static constexpr double max_houchi_time = game::max_houchi_time;
    static constexpr int32_t max_lv = game::max_lv;
    static constexpr int32_t douga_minutes = game::douga_minutes;
    static constexpr int32_t houchi_minutes = game::houchi_minutes;
    static constexpr int32_t baburu_cnt_max = game::baburu_cnt_max;

    explicit Main(Platform& platform, MainDef def = {});
    ~Main() override;

    // The single root; null until a root has registered itself.
    static Main* getInstance();

    // Whether this object is the registered root (a second construction is
    // ignored and leaves an inert node).
    bool registered() const { return registered_; }

    // The save record of the store `so`, whole and as typed keys.
    Value& record();
    Record saveData();

    // The advertising side; without one every call does nothing.
    AdHooks& ads() { return *ads_; }
    // Installs the advertising side (the launcher's ad manager); null goes
    // back to none.
    void setAds(std::unique_ptr<AdHooks> ads);
    // The sharing side; without one a share does nothing. A new one replaces it.
    ShareHooks& share() { return *share_; }
    void setShare(std::unique_ptr<ShareHooks> share) { share_ = share ? std::move(share) : std::make_unique<ShareHooks>(); }

    // Push registration, made and started on the first title scene of an
    // installation; true when it subscribed (the player may be asked). The
    // launcher sets it; without one nothing registers.
    std::function<bool()> pushRegist;

    // The root's fixed display layers (see RootLayers).
    DisplayObjectContainer& layer(RootLayer which) { return (*layers_)[which]; }

    // What the save store asks of a registered root: its notice goes into
    // the notice layer.
    Lifecycle& lifecycle() override;
    DisplayObjectContainer& display() override { return layer(RootLayer::Notice); }
    std::shared_ptr<MovieClip> createArt(const std::string& symbol) override;

    // Callbacks of the house-ad modules.
    void call_zengamen_ok() {}
    void call_zengamen_stop(bool flag = false);
    void call_zengamen_ng();
    void call_appJisha_stop(bool flag = false);

    Platform& platform;

    // Settings and state.
    std::string domain;
    int32_t appID = 21;
    std::string appName = "Tindralis";
    std::string appPrefix = "tnd";
    std::string vNo;  // the project version
    std::string push_domain;
    std::string push_client_id = "1";
    std::string push_app_id;
    int32_t chudanFlg = 0;
    int32_t fps = 24;
    int32_t displayWidth = 640;
    int32_t displayHeight = 960;

    // Services, one each for the life of the application.
    MyFileObject* so = nullptr;  // owned by the store table (getLocal/close)
    std::unique_ptr<MyDB> myDB;
    std::unique_ptr<SceneController> sceneController;
    std::unique_ptr<MyClickManager> myClickManager;
    std::unique_ptr<Pro> pro;
    std::unique_ptr<SoundMaster> soundMaster;
    std::unique_ptr<BitmapDataMaster> bitmapDataMaster;

private:
    // The construction steps after registration, and their undoing.
    void build();
    void unregister();
    void seedRecord();
    bool requestPush();

    MainDef def_;
    bool registered_ = false;
    std::unique_ptr<RootLayers> layers_;
    std::unique_ptr<AdHooks> ads_ = std::make_unique<AdHooks>();
    std::unique_ptr<ShareHooks> share_ = std::make_unique<ShareHooks>();
    Subscription lifecycleTokens_[3];
    Subscription soundTickToken_;
};

}  // namespace tnd
