#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/EventDispatcher.h"
#include "engine/display/Sprite.h"

namespace tnd {
namespace {

TEST(EventDispatcherTest, ListenersRunInOrderForTheirTypeOnly) {
    EventDispatcher d;
    std::string log;
    Subscription one = d.addEventListener("a", [&](Event&) { log += "1"; });
    Subscription other = d.addEventListener("b", [&](Event&) { log += "x"; });
    Subscription two = d.addEventListener("a", [&](Event& e) {
        log += "2";
        EXPECT_EQ(e.target(), &d);
        EXPECT_EQ(e.currentTarget(), &d);
    });
    Event e("a");
    d.dispatchEvent(e);
    EXPECT_EQ(log, "12");
    EXPECT_TRUE(d.hasEventListener("b"));
    EXPECT_FALSE(d.hasEventListener("c"));
}

TEST(EventDispatcherTest, EndingASubscriptionRemovesItsListenerAtOnceEvenDuringDispatch) {
    EventDispatcher d;
    std::string log;
    Subscription self, later;
    self = d.addEventListener("a", [&](Event&) {
        log += "s";
        self.reset();   // itself, while running
        later.reset();  // one not yet called
    });
    Subscription middle = d.addEventListener("a", [&](Event&) { log += "m"; });
    later = d.addEventListener("a", [&](Event&) { log += "l"; });
    Event e("a");
    d.dispatchEvent(e);
    d.dispatchEvent(e);
    EXPECT_EQ(log, "smm");
    self.reset();  // again: harmless
    {
        Subscription moved = std::move(middle);  // the listener follows the move
        d.dispatchEvent(e);
    }
    d.dispatchEvent(e);
    EXPECT_EQ(log, "smmm");
    EXPECT_FALSE(d.hasEventListener("a"));
}

TEST(EventDispatcherTest, ASubscriptionThatOutlivesItsDispatcherEndsQuietly) {
    Subscription kept;
    {
        auto d = std::make_unique<EventDispatcher>();
        kept = d->addEventListener("a", [](Event&) {});
        EXPECT_TRUE(kept.active());
    }
    EXPECT_FALSE(kept.active());
    kept.reset();
}

TEST(EventDispatcherTest, ListenersAddedDuringDispatchStartWithTheNextOne) {
    EventDispatcher d;
    std::string log;
    Subscription added;
    Subscription adder = d.addEventListener("a", [&](Event&) {
        log += "a";
        if (!added.active()) added = d.addEventListener("a", [&](Event&) { log += "n"; });
    });
    Event e("a");
    d.dispatchEvent(e);
    EXPECT_EQ(log, "a");
    d.dispatchEvent(e);
    EXPECT_EQ(log, "aan");
    // A listener added and removed within one dispatch never runs.
    Subscription brief = d.addEventListener("b", [&](Event&) {
        Subscription t = d.addEventListener("b", [&](Event&) { log += "!"; });
    });
    Event b("b");
    d.dispatchEvent(b);
    d.dispatchEvent(b);
    EXPECT_EQ(log, "aan");
}

TEST(EventDispatcherTest, RemovingAllDuringNestedDispatchIsSafe) {
    EventDispatcher d;
    int calls = 0;
    Subscription first = d.addEventListener("a", [&](Event&) {
        ++calls;
        if (calls == 1) {
            Event inner("a");
            d.dispatchEvent(inner);  // nested: runs this listener once more
        }
        d.removeAllEventListeners();
    });
    Subscription second = d.addEventListener("a", [&](Event&) { calls += 100; });
    Event e("a");
    d.dispatchEvent(e);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(d.hasEventListener("a"));
}

TEST(EventDispatcherTest, AThrowingListenerLeavesTheDispatcherWorking) {
    EventDispatcher d;
    std::vector<std::string> calls;
    Subscription thrower = d.addEventListener("a", [&](Event&) { throw std::runtime_error("listener failed"); });
    Event first("a");
    EXPECT_THROW(d.dispatchEvent(first), std::runtime_error);
    thrower.reset();
    Subscription later = d.addEventListener("a", [&](Event&) { calls.push_back("later"); });
    Event second("a");
    d.dispatchEvent(second);
    EXPECT_EQ(calls, (std::vector<std::string>{"later"}));
}

// root > mid > leaf
class BubbleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_shared<Sprite>();
        mid = std::make_shared<Sprite>();
        leaf = std::make_shared<Sprite>();
        root->addChild(mid);
        mid->addChild(leaf);
        for (auto [node, name] : {std::pair{root.get(), "root"}, {mid.get(), "mid"}, {leaf.get(), "leaf"}}) {
            keep.push_back(node->addEventListener("poke", [this, node, name](Event& e) {
                log.push_back(std::string(name) + (e.target() == leaf.get() ? "<leaf" : "<?"));
                EXPECT_EQ(e.currentTarget(), node);
            }));
        }
    }

    std::shared_ptr<Sprite> root, mid, leaf;
    std::vector<std::string> log;
    std::vector<Subscription> keep;
};

TEST_F(BubbleFixture, BubblingEventsClimbFromTargetToRoot) {
    Event e("poke", true);
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf", "mid<leaf", "root<leaf"}));
    log.clear();
    Event flat("poke", false);
    leaf->dispatchEvent(flat);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf"}));
}

TEST_F(BubbleFixture, StopPropagationEndsAfterTheCurrentNode) {
    keep.push_back(mid->addEventListener("poke", [](Event& e) { e.stopPropagation(); }));
    Event e("poke", true);
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf", "mid<leaf"}));
    log.clear();
    keep.push_back(leaf->addEventListener("poke", [](Event& e) { e.stopImmediatePropagation(); }));
    keep.push_back(leaf->addEventListener("poke", [this](Event&) { log.push_back("never"); }));
    Event again("poke", true);
    leaf->dispatchEvent(again);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf"}));
}

TEST_F(BubbleFixture, PathIsFixedAndKeptAliveWhenAListenerTearsTheTreeDown) {
    std::weak_ptr<Sprite> watchMid = mid;
    keep.push_back(leaf->addEventListener("poke", [this](Event&) {
        root->removeChildren();  // mid loses its last owner but the dispatch holds it
        mid.reset();
        leaf.reset();
    }));
    Event e("poke", true);
    DisplayObject* target = leaf.get();
    target->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf<leaf", "mid<?", "root<?"}));
    EXPECT_TRUE(watchMid.expired());
}

}  // namespace
}  // namespace tnd
