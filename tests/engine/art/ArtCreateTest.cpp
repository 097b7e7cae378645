#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/art/ArtLibrary.h"
#include "engine/art/ArtParts.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

namespace tnd {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> readyOrder;

// A bound class that finds its parts when the art is ready.
class Panel : public ArtClip {
public:
    void onArtReady() override {
        readyOrder.push_back("Panel");
        label = requirePart<TextField>(*this, "label");
    }
    TextField* label = nullptr;
};

class Board : public ArtClip {
public:
    void onArtReady() override {
        readyOrder.push_back("Board");
        first = requirePart<Panel>(*this, "panel1");
        firstLabel = requirePart<TextField>(*this, "panel1.label");
        // A script of its own on the frame where the art stops a child.
        addFrameScript(3, [this] { ++frame3Scripts; });
    }
    int frame3Scripts = 0;
    Panel* first = nullptr;
    TextField* firstLabel = nullptr;
};

const char* kArt = R"(
Board:
  class: Board
  frames: 3
  actions:
    3: [{stop_child: spin}]
  layers:
    - {name: bg, picture: board_bg, raster_scale: 2, blur: 3}
    - {name: panel1, symbol: Panel, x: 10, y: 20}
    - {name: panel2, symbol: Panel, y: 140, scale: 0.5}
    - {name: spin, symbol: Spinner}
    - name: toumei
      hit_area: true
      shape: [{rect: [-10, -10, 300, 300], alpha: 0}]
Panel:
  class: Panel
  frames: 2
  layers:
    - name: label
      text:
        {text_file: text/label.txt, size: 24, color: "#4A3426", align: center, width: 200,
         outline: {color: "#2A1A10", width: 2.5}, shadow: {color: "#102030", alpha: 0.4, x: 1, y: -3}}
Spinner:
  frames: 4
  layers:
    - name: dot
      shape: [{circle: [0, 0, 5], color: "#FFFFFF"}]
      keys:
        - {frame: 1, x: 0, tween: linear}
        - {frame: 4, x: 30}
)";

class ArtCreateTest : public ::testing::Test {
protected:
    void SetUp() override {
        readyOrder.clear();
        dir_ = fs::temp_directory_path() / ("tnd_art_create_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "text");
        std::ofstream(dir_ / "text" / "label.txt") << "one\r\ntwo\n";
        library_.setPictureLoader([this](const std::string& name, double scale,
                                         double blur) -> std::shared_ptr<BitmapData> {
            loaded_.push_back(name + "@" + std::to_string(scale) + " blur " + std::to_string(blur));
            if (name == "missing") return nullptr;
            return std::make_shared<BitmapData>(int(10 * scale), int(10 * scale), 0xFF000000u, scale);
        });
        library_.bind<Board>("Board");
        library_.bind<Panel>("Panel");
        library_.addFile("t.yaml", kArt, dir_.string(), out_);
        library_.checkReferences("", out_);
        ASSERT_TRUE(out_.empty()) << out_.format();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    Diagnostics out_;
    ArtLibrary library_;
    std::vector<std::string> loaded_;
};

TEST_F(ArtCreateTest, BuildsTheWholeSubtreeWithBoundClasses) {
    std::shared_ptr<Board> board = library_.createAs<Board>("Board");
    EXPECT_EQ(board->name(), "Board");
    EXPECT_EQ(board->totalFrames(), 3);
    EXPECT_EQ(board->numChildren(), 5);
    // Children are ready before their parent, and the parent found them.
    EXPECT_EQ(readyOrder, (std::vector<std::string>{"Panel", "Panel", "Board"}));
    ASSERT_NE(board->first, nullptr);
    EXPECT_EQ(board->first->label, board->firstLabel);
    EXPECT_EQ(board->firstLabel->text(), "one\rtwo");
    EXPECT_EQ(board->firstLabel->format().size, 24);
    EXPECT_EQ(board->firstLabel->format().color, 0x4A3426u);
    EXPECT_EQ(board->firstLabel->boxWidth(), 200);
    const TextFormat& format = board->firstLabel->format();
    EXPECT_EQ(format.outlineColor, 0x2A1A10u);
    EXPECT_EQ(format.outlineWidth, 2.5);
    EXPECT_EQ(format.shadowColor, 0x102030u);
    EXPECT_EQ(format.shadowAlpha, 0.4);
    EXPECT_EQ(format.shadowX, 1);
    EXPECT_EQ(format.shadowY, -3);

    auto* panel2 = requirePart<Panel>(*board, "panel2");
    EXPECT_EQ(panel2->y(), 140);
    EXPECT_EQ(panel2->scaleX(), 0.5);
    EXPECT_EQ(panel2->scaleY(), 0.5);
    EXPECT_EQ(board->first->x(), 10);
    EXPECT_EQ(panel2->totalFrames(), 2);
    // Every clip of a symbol shares its one timeline.
    EXPECT_EQ(panel2->timeline(), board->first->timeline());

    auto* bg = requirePart<Bitmap>(*board, "bg");
    ASSERT_NE(bg->bitmapData(), nullptr);
    EXPECT_EQ(bg->bitmapData()->scale(), 2);
    EXPECT_EQ(loaded_, (std::vector<std::string>{"board_bg@" + std::to_string(2.0) + " blur " + std::to_string(3.0)}));

    auto* toumei = requirePart<Shape>(*board, "toumei");
    EXPECT_EQ(board->hitArea(), toumei);
    EXPECT_FALSE(toumei->visible());
    ASSERT_EQ(toumei->commands().size(), 1u);
    EXPECT_EQ(toumei->commands()[0].width, 300);
}

TEST_F(ArtCreateTest, StopChildStopsTheNamedChildOnItsFrame) {
    auto stage = std::make_shared<Stage>();
    std::shared_ptr<Board> board = library_.createAs<Board>("Board");
    stage->addChild(board);
    auto* spin = requirePart<MovieClip>(*board, "spin");
    auto* dot = requirePart<Shape>(*spin, "dot");
    stage->tick();  // first tick runs the frame-1 entries
    stage->tick();
    EXPECT_EQ(board->currentFrame(), 2);
    EXPECT_EQ(spin->currentFrame(), 2);
    EXPECT_EQ(dot->x(), 10);
    stage->tick();
    EXPECT_EQ(board->currentFrame(), 3);
    EXPECT_FALSE(spin->isPlaying());
    EXPECT_EQ(board->frame3Scripts, 1);  // both the art's stop and the class's script ran
    int stoppedAt = spin->currentFrame();
    stage->tick();
    stage->tick();
    EXPECT_EQ(spin->currentFrame(), stoppedAt);
    EXPECT_TRUE(board->isPlaying());
}

// A class keeps plain pointers to its parts; frame actions that take parts
// off the display must not free them (under AddressSanitizer a freed part is
// a use-after-free here).
class Holder : public ArtClip {
public:
    void onArtReady() override {
        gone = requirePart<DisplayObject>(*this, "gone");
        leaver = requirePart<MovieClip>(*this, "leaver");
    }
    DisplayObject* gone = nullptr;
    MovieClip* leaver = nullptr;
};

TEST_F(ArtCreateTest, PartsTakenOffTheDisplayByFrameActionsStayAliveForTheirClip) {
    library_.bind<Holder>("Holder");
    library_.addFile("h.yaml", R"(
Holder:
  class: Holder
  frames: 3
  actions:
    2: [{remove: gone}]
  layers:
    - {name: gone, shape: [{rect: [0, 0, 10, 10]}]}
    - {name: leaver, symbol: Leaver}
Leaver:
  frames: 2
  actions:
    2: [remove_self]
)", dir_.string(), out_);
    library_.checkReferences("", out_);
    ASSERT_TRUE(out_.empty()) << out_.format();
    auto stage = std::make_shared<Stage>();
    std::shared_ptr<Holder> holder = library_.createAs<Holder>("Holder");
    stage->addChild(holder);
    for (int i = 0; i < 3; ++i) stage->tick();
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_EQ(holder->gone->parent(), nullptr);
    holder->gone->setX(5);  // still a live node that code may use and put back
    EXPECT_EQ(holder->leaver->currentFrame(), 2);
    holder->addChild(holder->leaver->shared_from_this());
    EXPECT_EQ(holder->numChildren(), 1);
}

TEST_F(ArtCreateTest, MissingThingsRaiseErrorsThatNameThem) {
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const ArtError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message([&] { library_.create("Bord"); }).find("'Bord'"), std::string::npos);
    std::shared_ptr<MovieClip> board = library_.create("Board");
    EXPECT_NE(message([&] { requirePart<MovieClip>(*board, "panel3"); }).find("no part 'panel3'"), std::string::npos);
    EXPECT_NE(message([&] { requirePart<MovieClip>(*board, "panel1.nope"); }).find("'panel1.nope'"),
              std::string::npos);
    EXPECT_NE(message([&] { requirePart<Bitmap>(*board, "panel1"); }).find("'panel1' of 'Board'"),
              std::string::npos);
    EXPECT_NE(message([&] { library_.createAs<Board>("Panel"); }).find("'Panel'"), std::string::npos);

    Diagnostics out;
    ArtLibrary unbound;
    unbound.addFile("u.yaml", "Scene:\n  class: GameScene\n  frames: 1\n", "", out);
    EXPECT_NE(message([&] { unbound.create("Scene"); }).find("class 'GameScene'"), std::string::npos);

    // Ten of ten of ten ... multiplies out of hand: refused, not built.
    std::string wide = "L0:\n  frames: 1\n";
    for (int level = 1; level <= 8; ++level) {
        wide += "L" + std::to_string(level) + ":\n  frames: 1\n  layers:\n";
        for (int i = 0; i < 10; ++i)
            wide += "    - {name: c" + std::to_string(i) + ", symbol: L" + std::to_string(level - 1) + "}\n";
    }
    unbound.addFile("w.yaml", wide, "", out);
    EXPECT_NE(message([&] { unbound.create("L8"); }).find("more than 100000 nodes"), std::string::npos);

    library_.addFile("m.yaml", "Broken:\n  frames: 1\n  layers:\n    - {name: p, picture: missing}\n", "", out);
    EXPECT_NE(message([&] { library_.create("Broken"); }).find("picture 'missing' of symbol 'Broken' (m.yaml:4)"),
              std::string::npos);
}

TEST_F(ArtCreateTest, FrameActionsOfTheArtRun) {
    Diagnostics out;
    library_.addFile("a.yaml",
                     "Anim:\n  frames: 5\n  labels: {rest: 4}\n  actions:\n    1: [{goto_and_stop: rest}]\n"
                     "    4: [{hide: dot}]\n  layers:\n    - {name: dot, shape: [{rect: [0, 0, 1, 1]}]}\n",
                     "", out);
    ASSERT_TRUE(out.empty()) << out.format();
    auto stage = std::make_shared<Stage>();
    std::shared_ptr<MovieClip> anim = library_.create("Anim");
    stage->addChild(anim);
    stage->tick();
    EXPECT_EQ(anim->currentFrame(), 4);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(requirePart<Shape>(*anim, "dot")->visible());
}

// The actions the game's clips are written with: several on a frame, a goto
// among them, all run in the order written.
TEST_F(ArtCreateTest, ActionsOfAFrameRunInOrderAroundAGotoAndShowWhatWasHidden) {
    Diagnostics out;
    library_.addFile("f.yaml",
                     "Flash:\n  frames: 16\n  actions:\n    1: [hide_self, {goto_and_stop: 2}]\n    2: [stop]\n"
                     "    3: [show_self]\n    16: [hide_self]\n  layers:\n"
                     "    - {name: glow, shape: [{rect: [0, 0, 1, 1]}]}\n"
                     "Spin:\n  frames: 8\n  layers:\n    - {name: dot, shape: [{rect: [0, 0, 1, 1]}]}\n"
                     "Found:\n  frames: 20\n  actions:\n    1: [{goto_and_stop: 2}, {stop_child: start}]\n"
                     "    2: [stop]\n    5: [{hide: glow}]\n    9: [{show: glow}, {goto_and_play: 12}, {hide: glow}]\n"
                     "  layers:\n    - {name: start, symbol: Spin}\n    - {name: glow, shape: [{rect: [0, 0, 1, 1]}]}\n",
                     "", out);
    ASSERT_TRUE(out.empty()) << out.format();
    auto stage = std::make_shared<Stage>();

    // Hide self, go to 2: it rests hidden on frame 2, shows on 3, hides on 16.
    std::shared_ptr<MovieClip> flash = library_.create("Flash");
    stage->addChild(flash);
    stage->tick();
    EXPECT_EQ(flash->currentFrame(), 2);
    EXPECT_FALSE(flash->isPlaying());
    EXPECT_FALSE(flash->visible());
    struct Step {
        int frame;
        bool visible;
    };
    for (Step s : {Step{3, true}, Step{15, true}, Step{16, false}}) {
        while (flash->currentFrame() < s.frame) flash->nextFrame();
        EXPECT_EQ(flash->visible(), s.visible) << "frame " << s.frame;
    }
    flash->gotoAndStop(2);  // the panel's rest: still hidden
    EXPECT_FALSE(flash->visible());

    // Go to 2, then stop the child: the child stops although the goto came first.
    std::shared_ptr<MovieClip> found = library_.create("Found");
    stage->addChild(found);
    MovieClip* start = requirePart<MovieClip>(*found, "start");
    stage->tick();
    EXPECT_EQ(found->currentFrame(), 2);
    EXPECT_FALSE(found->isPlaying());
    EXPECT_FALSE(start->isPlaying());
    found->gotoAndStop(5);
    DisplayObject* glow = &findPart(*found, "glow");
    EXPECT_FALSE(glow->visible());
    // Show, go and play from 12, hide: the last word is the hide.
    found->gotoAndStop(9);
    EXPECT_EQ(found->currentFrame(), 12);
    EXPECT_TRUE(found->isPlaying());
    EXPECT_FALSE(glow->visible());
}

}  // namespace
}  // namespace tnd
