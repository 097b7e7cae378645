#include "engine/system/Lifecycle.h"
#include "engine/system/LifecycleSdlBridge.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tnd {
namespace {

TEST(Lifecycle, OrderFirstNormalLastThenOrderOfAdding) {
    Lifecycle lifecycle;
    std::vector<std::string> calls;
    auto log = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    std::vector<Subscription> kept;
    kept.push_back(lifecycle.add(LifecycleEvent::Deactivate, log("normal1")));
    kept.push_back(lifecycle.add(LifecycleEvent::Deactivate, log("last1"), ListenerOrder::Last));
    kept.push_back(lifecycle.add(LifecycleEvent::Deactivate, log("first1"), ListenerOrder::First));
    kept.push_back(lifecycle.add(LifecycleEvent::Deactivate, log("normal2")));
    kept.push_back(lifecycle.add(LifecycleEvent::Deactivate, log("first2"), ListenerOrder::First));
    kept.push_back(lifecycle.add(LifecycleEvent::Activate, log("activate")));
    lifecycle.raise(LifecycleEvent::Deactivate);
    std::vector<std::string> expected = {"first1", "first2", "normal1", "normal2", "last1"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    lifecycle.raise(LifecycleEvent::Exiting);
    EXPECT_TRUE(calls.empty());
}

TEST(Lifecycle, ListenersRemovedOrAddedDuringAnEvent) {
    Lifecycle lifecycle;
    std::vector<std::string> calls;
    Subscription self, later, added;
    self = lifecycle.add(LifecycleEvent::Activate, [&] {
        calls.push_back("self");
        self.reset();   // the running listener removes itself
        later.reset();  // and one not yet called
        added = lifecycle.add(LifecycleEvent::Activate, [&] { calls.push_back("added"); });
    });
    later = lifecycle.add(LifecycleEvent::Activate, [&] { calls.push_back("later"); });
    lifecycle.raise(LifecycleEvent::Activate);
    EXPECT_EQ(calls, std::vector<std::string>{"self"});
    calls.clear();
    lifecycle.raise(LifecycleEvent::Activate);
    EXPECT_EQ(calls, std::vector<std::string>{"added"});
    EXPECT_EQ(lifecycle.listenerCount(LifecycleEvent::Activate), 1u);
    added.reset();
    EXPECT_EQ(lifecycle.listenerCount(LifecycleEvent::Activate), 0u);
}

SDL_Event windowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

SDL_Event plainEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(LifecycleSdlBridge, OneNotificationPerChangeAndQuitOnce) {
    Lifecycle lifecycle;
    std::vector<std::string> calls;
    Subscription kept[] = {
        lifecycle.add(LifecycleEvent::Activate, [&] { calls.push_back("activate"); }),
        lifecycle.add(LifecycleEvent::Deactivate, [&] { calls.push_back("deactivate"); }),
        lifecycle.add(LifecycleEvent::Exiting, [&] { calls.push_back("exiting"); }),
    };
    LifecycleSdlBridge bridge(lifecycle);

    const SDL_Event events[] = {
        windowEvent(SDL_WINDOWEVENT_SHOWN),      // already active: nothing
        windowEvent(SDL_WINDOWEVENT_HIDDEN),     // deactivate
        windowEvent(SDL_WINDOWEVENT_MINIMIZED),  // same change: nothing
        windowEvent(SDL_WINDOWEVENT_RESTORED),   // activate
        plainEvent(SDL_APP_WILLENTERBACKGROUND), // deactivate
        plainEvent(SDL_APP_DIDENTERBACKGROUND),
        plainEvent(SDL_APP_DIDENTERFOREGROUND),  // activate
        plainEvent(SDL_QUIT),                    // exiting
        plainEvent(SDL_QUIT),
        windowEvent(SDL_WINDOWEVENT_HIDDEN),     // after the end: nothing
    };
    for (const SDL_Event& e : events) EXPECT_TRUE(bridge.handle(e));
    std::vector<std::string> expected = {"deactivate", "activate", "deactivate", "activate",
                                         "exiting"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(bridge.handle(windowEvent(SDL_WINDOWEVENT_MOVED)));
    EXPECT_FALSE(bridge.handle(plainEvent(SDL_MOUSEMOTION)));
}

}  // namespace
}  // namespace tnd
