#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "input/MyClick.h"

namespace tnd {

class DisplayObject;
class Event;
class Stage;

// The one pointer input manager of the game: every button and touchable
// object is registered here with its callbacks. It keeps one MyClick entry
// per node, in registration order, created on the first registering or
// key-setting call. The three press modes (click, down, down-up) exclude each
// other: the last of them decides which of "MY_DOWN" and "MY_CLICK" a node
// sends, and resets its press brightness to the common value. Move, out and
// over callbacks add to the mode.
//
// Every operation on a node without an entry (or on null) does nothing;
// keys of such a node read as 0. Mouse and touch both arrive through the
// stage, one pointer per touch point.
class MyClickManager {
public:
    using Callback = MyClick::Callback;

    // downMeido: the common press brightness (the game uses -0.3).
    MyClickManager(Stage& stage, double downMeido);
    ~MyClickManager();
    MyClickManager(const MyClickManager&) = delete;
    MyClickManager& operator=(const MyClickManager&) = delete;

    void addEventListener(DisplayObject* node, Callback click);
    void addEventListenerDown(DisplayObject* node, Callback down);
    void addEventListenerDownUp(DisplayObject* node, Callback down, Callback click);
    void addEventListenerMove(DisplayObject* node, Callback move);
    void addEventListenerOut(DisplayObject* node, Callback out);
    void addEventListenerOver(DisplayObject* node, Callback over);

    // Detaches every callback of the node and forgets its entry and keys.
    void removeEventListener(DisplayObject* node);
    // Forgets every entry whose node lies in the scene's subtree (the scene
    // included); nodes elsewhere, or off the display, keep working.
    void removeEventListenerAll(DisplayObject* scene);

    void setKey(DisplayObject* node, std::int32_t key);
    void setKeySUB(DisplayObject* node, std::int32_t key);
    // Keys of the entry of the event's target; 0 when it has none.
    std::int32_t getKey(const Event& event);
    std::int32_t getKeySUB(const Event& event);

    // Sets the resting brightness and shows it at once.
    void setDefaultMeido(DisplayObject* node, double b);
    // Sets the press brightness; call it after the registering call.
    void setDownMeido(DisplayObject* node, double b);
    void setClickFlg(DisplayObject* node, bool enabled);
    // Nothing when the node has no entry.
    std::optional<bool> getClickFlg(DisplayObject* node);
    bool is_down(DisplayObject* node);
    // Whether the node has an entry (no geometric test).
    bool hitCheck(DisplayObject* node);

    int entryCount() const { return int(entries_.size()); }

private:
    // The node's entry, null when it has none. Entries of nodes that no
    // longer exist are dropped on the way.
    MyClick* find(DisplayObject* node);
    MyClick* entryFor(DisplayObject* node);
    // Sets the down and click callbacks of a press mode.
    void setMode(DisplayObject* node, int downEventFlg, Callback down, Callback click);
    MyClick* targetEntry(const Event& event);

    Stage& stage_;
    double downMeido_;
    std::vector<std::unique_ptr<MyClick>> entries_;
};

}  // namespace tnd
