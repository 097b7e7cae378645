#include "shell/Main.h"

#include <cassert>

#include "economy/Pro.h"
#include "economy/TextMastaCarrier.h"
#include "engine/art/ArtLibrary.h"
#include "engine/data/Log.h"
#include "engine/data/Settings.h"
#include "engine/data/Value.h"
#include "engine/display/Event.h"
#include "engine/display/Stage.h"
#include "engine/render/PictureLibrary.h"
#include "engine/system/Device.h"
#include "input/MyClickManager.h"
#include "save/MyFileObject.h"
#include "save/SaveRecord.h"
#include "shell/BitmapDataMaster.h"
#include "shell/MainShori.h"
#include "shell/MyDB.h"
#include "shell/SceneController.h"
#include "shell/TitleScene.h"
#include "sound/SoundMaster.h"

namespace tnd {

namespace {

Main* instance = nullptr;

// The game's four scenes, built from their art symbols as their classes.
SceneClass artScene(ArtLibrary& art, const std::string& name) {
    return {name, [&art, name] { return art.createAs<IFScene>(name); }};
}

}  // namespace

Main* Main::getInstance() {
    return instance;
}

Main::Main(Platform& p, MainDef def) : platform(p), def_(def) {
    // The store opens before the root registers itself, so it follows no
    // lifecycle notification and never shows its alert.
    so = MyFileObject::getLocal(appPrefix);
    vNo = TND_VERSION;
    domain = p.settings.domain();
    push_domain = p.settings.pushDomain();
    push_app_id = "kv-" + appPrefix;
    myDB = std::make_unique<MyDB>(p.http, p.random);

    if (instance) {
        logLine("a second application root was ignored");
        return;
    }
    instance = this;
    registered_ = true;
    setName("Main");
    layers_ = std::make_unique<RootLayers>(*this);
    MyFileObject::setRootHost(this);
    // A root that fails half-built (bad art) must not stay registered.
    try {
        build();
    } catch (...) {
        unregister();
        throw;
    }
}

void Main::build() {
    Platform& p = platform;
    if (def_.platformSetUp) MainShori::_constract(*this);

    lifecycleTokens_[0] = p.lifecycle.add(LifecycleEvent::Activate, [this] {
        if (chudanFlg == 1) MainShori::_active(*this);
    });
    lifecycleTokens_[1] = p.lifecycle.add(LifecycleEvent::Deactivate, [this] { MainShori::_chudan(*this); });
    lifecycleTokens_[2] = p.lifecycle.add(LifecycleEvent::Exiting, [this] { MainShori::_exit(*this); });

    SceneControllerContext ctx;
    ctx.layers = layers_.get();
    ctx.stage = &p.stage;
    ctx.clock = &p.clock;
    ctx.fps = [this] { return fps; };
    ctx.displayHeight = displayHeight;
    ctx.loading = p.art.create("Loading");
    ctx.black = p.pictures.get("black");
    ctx.requestPush = [this] { return requestPush(); };
    ctx.ads = ads_.get();
    sceneController = std::make_unique<SceneController>(ctx);
    sceneController->set_fps_ok_per(50);
    sceneController->registScence(artScene(p.art, "GameScene"));
    sceneController->registScence(artScene(p.art, "TitleScene"));
    sceneController->registScence(artScene(p.art, "OptionScene"));
    sceneController->registScence(artScene(p.art, "KyoukaZentai"));

    // Pressed controls darken to 70 %.
    myClickManager = std::make_unique<MyClickManager>(p.stage, -0.3);

    std::shared_ptr<MovieClip> carrier = p.art.create("TextMasta");
    pro = std::make_unique<Pro>(TextMastaCarrier::take(*carrier), record());

    soundMaster = std::make_unique<SoundMaster>(p.audio, saveData().get(rec::soundNg));
    soundTickToken_ = p.stage.addEventListener(Event::ENTER_FRAME, [this](Event&) { soundMaster->play_loop(); });

    bitmapDataMaster = std::make_unique<BitmapDataMaster>(p.pictures);

    if (saveData().get(rec::ini) == 0) {
        seedRecord();
        so->flush();
    }

    if (def_.installPing && saveData().get(rec::install) == 0) {
        myDB->_install(domain, appPrefix, p.device.isIos() ? 1 : 2, [this] {
            saveData().set(rec::install, 1);
            so->flush();
        });
    }

    if (!def_.firstScene) return;
    sceneController->onetime_set_fps_ok_per(60);
    sceneController->onetime_set_fps_ok_sec(0.5);
    sceneController->toScene("TitleScene");
}

Main::~Main() {
    unregister();
}

void Main::unregister() {
    if (!registered_) return;
    registered_ = false;
    for (Subscription& token : lifecycleTokens_) token.reset();
    soundTickToken_.reset();
    sceneController.reset();
    MainShori::reset(*this);
    MyFileObject::setRootHost(nullptr);
    instance = nullptr;
}

Lifecycle& Main::lifecycle() {
    return platform.lifecycle;
}

std::shared_ptr<MovieClip> Main::createArt(const std::string& symbol) {
    if (!platform.art.has(symbol)) return nullptr;
    return platform.art.create(symbol);
}

Value& Main::record() {
    return so->data;
}

Record Main::saveData() {
    return Record(so->data);
}

void Main::seedRecord() {
    SaveRecord::seed(record());
}

bool Main::requestPush() {
    if (platform.device.isAndroid()) return false;
    if (saveData().get(rec::pushFlg) != 0) return false;
    saveData().set(rec::pushFlg, 1);
    so->flush();
    // The push request takes the house full-screen ad's turn on this title.
    ads_->setHouseAdCount(ads_->houseAdCount() + 1);
    // Only a subscription can bring the permission prompt whose resume the
    // controller then absorbs.
    return pushRegist && pushRegist();
}

void Main::setAds(std::unique_ptr<AdHooks> ads) {
    ads_ = ads ? std::move(ads) : std::make_unique<AdHooks>();
    if (sceneController) sceneController->setAds(ads_.get());
}

void Main::call_zengamen_stop(bool) { ads_->resumeAllBanners(); }
void Main::call_zengamen_ng() { ads_->resumeAllBanners(); }
void Main::call_appJisha_stop(bool) { ads_->resumeAllBanners(); }

}  // namespace tnd
