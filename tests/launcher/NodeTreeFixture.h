#pragma once

#include <memory>
#include <string>

#include "engine/display/MovieClip.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

namespace tnd::test {

// A small game-like tree on a 640 x 960 stage:
//   Main/Hidden/bar1/lvup        hidden copy, earlier in drawing order
//   Main/GameScene               a clip of one frame
//   Main/GameScene/bg            a picture-like shape over the whole stage
//   Main/GameScene/bar1/lvup     a sprite with a 40 x 40 shape "pic" at (100, 200)
//   Main/GameScene/[2]           an unnamed shape
//   Main/GameScene/cover         a shape over the left 25 units of lvup
//   Main/Title/logo              a shape in a container that takes no touches
class NodeTreeFixture {
public:
    NodeTreeFixture() {
        main = add(stage, std::make_shared<Sprite>(), "Main");
        hidden = add(*main, std::make_shared<Sprite>(), "Hidden");
        hidden->setVisible(false);
        add(*add(*hidden, std::make_shared<Sprite>(), "bar1"), std::make_shared<Sprite>(), "lvup");
        scene = add(*main, std::make_shared<MovieClip>(), "GameScene");
        add(*scene, rect(0, 0, 640, 960), "bg");
        DisplayObjectContainer* bar1 = add(*scene, std::make_shared<Sprite>(), "bar1");
        bar1->setX(100);
        bar1->setY(200);
        lvup = add(*bar1, std::make_shared<Sprite>(), "lvup");
        add(*lvup, rect(0, 0, 40, 40), "pic");
        add(*scene, rect(600, 0, 10, 10), "");
        cover = add(*scene, rect(100, 200, 25, 40), "cover");
        DisplayObjectContainer* title = add(*main, std::make_shared<Sprite>(), "Title");
        title->setMouseEnabled(false);
        title->setMouseChildren(false);
        logo = add(*title, rect(300, 600, 50, 50), "logo");
    }

    Stage stage;
    DisplayObjectContainer* main = nullptr;
    DisplayObjectContainer* hidden = nullptr;
    DisplayObjectContainer* scene = nullptr;
    DisplayObjectContainer* lvup = nullptr;
    DisplayObject* cover = nullptr;
    DisplayObject* logo = nullptr;

private:
    template <typename Node>
    static Node* add(DisplayObjectContainer& parent, std::shared_ptr<Node> node, const std::string& name) {
        node->setName(name);
        parent.addChild(node);
        return node.get();
    }
    static std::shared_ptr<Shape> rect(double x, double y, double w, double h) {
        auto shape = std::make_shared<Shape>();
        shape->fillRect(0, 0, w, h, 0x336699);
        shape->setX(x);
        shape->setY(y);
        return shape;
    }
};

}  // namespace tnd::test
