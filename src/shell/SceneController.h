#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/BitmapData.h"
#include "engine/display/EventDispatcher.h"
#include "engine/display/MovieClip.h"
#include "shell/IFScene.h"
#include "shell/RootLayers.h"
#include "shell/AdHooks.h"

namespace tnd {

class Bitmap;
class Clock;
class Stage;

// A programming error of the scene controller (an unregistered class, a third
// standby scene). Its message begins "★ERROR:".
class SceneControllerError : public std::runtime_error {
public:
    explicit SceneControllerError(const std::string& message) : std::runtime_error(message) {}
};

// What the controller works with; the root fills it in.
struct SceneControllerContext {
    const RootLayers* layers = nullptr;      // where scenes, the cover, the bands and the monitor go
    Stage* stage = nullptr;                  // the per-tick notification
    const Clock* clock = nullptr;            // ms since start for the frame-rate window
    std::function<int32_t()> fps;            // the root's nominal tick rate
    int32_t displayHeight = 960;
    std::shared_ptr<MovieClip> loading;      // the loading cover, held for the controller's life
    std::shared_ptr<BitmapData> black;       // the 50 x 50 black picture of the bands
    AdHooks* ads = nullptr;             // null: no advertising side
    // push_display's request, made once per installation (the root records
    // pushFlg, flushes and starts the registration): true when the
    // registration subscribed now, so a permission prompt may follow.
    std::function<bool()> requestPush;
};

// Owns the registered scene classes, builds and deletes scene instances and
// performs every switch behind the loading cover. A new scene starts only once
// the ticks arrive at the required share of the nominal rate again (the
// frame-rate window) and no interstitial is due. Forwards suspend and resume
// to the current scene. Scenes, the cover, the black bands of very tall
// screens and the debug monitor each live in their own layer of the root,
// so the order between them never needs fixing at run time.
class SceneController {
public:
    explicit SceneController(SceneControllerContext context);
    ~SceneController();
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    void registScence(SceneClass sceneClass);
    // The advertising side installed on the root after the controller; null: none.
    void setAds(AdHooks* ads) { ctx.ads = ads ? ads : &noAds_; }

    // The four switch kinds.
    void toScene(const std::string& target, bool interAD_display = true);
    void addScene(const std::string& target, bool interAD_display = true);
    void toTaikiFukki(bool interAD_display = true);
    void toTaikiAndTaikiFukki(bool interAD_display = true);

    // The current class or instance once started, else empty.
    std::string getStartClass() const;
    IFScene* getStartScene() const;
    // The first standby class if any, else the outgoing class, else empty.
    std::string getBeforeClass() const;
    const std::string& getTaikiClass() const { return taikiClass; }
    IFScene* getTaikiScene() const { return taikiScene.get(); }
    const std::string& getTaikiAndTaikiClass() const { return taikiClass2; }
    IFScene* getTaikiAndTaikiScene() const { return taikiScene2.get(); }
    // The nearest ancestor of the node (or the node itself) that is a scene of
    // the current target class, else null.
    IFScene* getParentScene(const DisplayObject* node) const;

    void push_display();

    void set_fps_ok_per(double percent = 80) { def_fps_ok_per = percent / 100; }
    void set_fps_ok_sec(double seconds = 0.5) { def_fps_ok_sec = seconds; }
    void onetime_set_fps_ok_per(double percent = 80) { onetime_fps_ok_per = percent / 100; }
    void onetime_set_fps_ok_sec(double seconds = 0.5) { onetime_fps_ok_sec = seconds; }

    void _chudan();
    void _active();

    void blackObiDisplay();
    void set_debug_on(double x, double y);

    // State the root and tests read.
    int32_t pushCnt = 0;
    bool isStarted() const { return is_start; }
    bool switching() const { return testToken_.active(); }
    MovieClip& loadingCover() const { return *loading; }
    bool blackBandsShown() const { return blackMCAddFlg; }

private:
    // The two returns from standby: the current scene, if any, goes out.
    bool beginReturn(bool interAD);
    // The current scene becomes the outgoing one and gets _remove.
    void takeOutCurrent();
    // Moves a slot's class and scene (current or standby) into another slot
    // and leaves the first empty.
    static void moveSlot(std::string& fromClass, std::shared_ptr<IFScene>& fromScene, std::string& toClass,
                         std::shared_ptr<IFScene>& toScene);
    void beginSwitch();
    void countSwitch(bool always);
    void tickTest();
    void deleteOutgoing();
    void createTarget();
    void startTarget();
    DisplayObjectContainer& layer(RootLayer which) const { return (*ctx.layers)[which]; }
    void removeFromDisplay(IFScene* scene);
    // _delete, then off the display.
    void dropScene(const std::shared_ptr<IFScene>& scene);

    SceneControllerContext ctx;
    std::vector<SceneClass> sceneArr;

    std::string targetClass;
    std::shared_ptr<IFScene> targetScene;
    std::string beforeClass;
    std::shared_ptr<IFScene> beforeScene;
    std::string taikiClass;
    std::shared_ptr<IFScene> taikiScene;
    std::string taikiClass2;
    std::shared_ptr<IFScene> taikiScene2;
    // Deleted at the next swap besides the outgoing scene: the first standby a
    // toTaikiAndTaikiFukki skips, the outgoing scene of an interrupted return.
    std::vector<std::shared_ptr<IFScene>> retired;
    // Weak: a scene deleted since the suspend must not match a new one at its address.
    std::weak_ptr<IFScene> chudanScene;

    int32_t changeDiv = 0;
    bool is_start = false;
    bool interAD_display = true;
    bool swapped = false;  // the cover reached frame 10 in this switch
    int32_t fpsCnt = 0;
    double fpsCheckTime = 0;
    double def_fps_ok_per = 0.8;
    double def_fps_ok_sec = 0.5;
    double onetime_fps_ok_per = 0;
    double onetime_fps_ok_sec = 0;
    double use_fps_ok_per = 0.8;
    double use_fps_ok_sec = 0.5;

    std::shared_ptr<MovieClip> loading;
    std::shared_ptr<DisplayObject> blackTopMC;
    std::shared_ptr<DisplayObject> blackBottomMC;
    bool blackMCAddFlg = false;
    bool debug = false;
    std::shared_ptr<DisplayObject> statsmc;

    AdHooks noAds_;
    Subscription testToken_;
};

}  // namespace tnd
