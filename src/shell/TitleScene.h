#pragma once

#include "engine/display/EventDispatcher.h"
#include "shell/IFScene.h"

namespace tnd {

// The title screen: the title animation `_anim` runs 121 ticks, stepped by
// the scene itself, then the scene asks for the game scene. No tap is
// needed; the animation waits while a full-screen advertisement shows.
class TitleScene : public IFScene {
public:
    static constexpr int kLastFrame = 123;

    TitleScene();
    ~TitleScene() override;

    void onArtReady() override;
    void _start() override;
    void _remove() override;

    void play_loop();

private:
    void detach();

    MovieClip* _anim = nullptr;
    Subscription loopToken_;
};

}  // namespace tnd
