#include "support/screen/ScreenFixture.h"

#include "engine/art/ArtParts.h"
#include "shell/SceneController.h"
#include "shell/TitleScene.h"

namespace tnd::test {
namespace {

using TitleSceneTest = ScreenFixture;

// The title built alone on a bare root: its animation runs 121 ticks, then it
// asks for the game scene; no press reaches it meanwhile.
TEST_F(TitleSceneTest, RunsItsAnimationThenAsksForTheGameScene) {
    std::shared_ptr<TitleScene> title = create<TitleScene>("TitleScene");
    title->_start();
    auto* anim = requirePart<MovieClip>(*title, "_anim");
    EXPECT_EQ(anim->currentFrame(), 2);
    EXPECT_FALSE(tap(*title));
    ticks(120);
    EXPECT_EQ(anim->currentFrame(), 122);
    EXPECT_FALSE(main().sceneController->switching());
    ticks(2);
    EXPECT_EQ(anim->currentFrame(), TitleScene::kLastFrame);
    EXPECT_TRUE(main().sceneController->switching());
    title->_remove();
}

}  // namespace
}  // namespace tnd::test
