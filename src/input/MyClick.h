#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/display/EventDispatcher.h"
#include "engine/display/PointerEvent.h"

namespace tnd {

class DisplayObject;
class Stage;

// The pointer state of one node registered with the MyClickManager: it turns
// the stage's raw pointer events on that node (press, release, move, leaving
// and entering the node) into the game's notifications "MY_DOWN",
// "MY_CLICK", "MY_MOVE", "MY_OUT" and "MY_OVER", sent to the node and
// bubbling up the tree. It darkens the node while pressed, can be disabled,
// and carries two keys that tell a callback what was touched.
//
// A press belongs to the pointer that made it: releases, moves and leaves of
// other fingers do not end it. The entry holds its node weakly; when the node
// is gone the entry does nothing.
class MyClick {
public:
    using Callback = std::function<void(PointerEvent&)>;
    // One callback slot per notification kind.
    enum class Kind { Down, Click, Move, Out, Over };

    static constexpr const char* MY_CLICK = "MY_CLICK";
    static constexpr const char* MY_DOWN = "MY_DOWN";
    static constexpr const char* MY_MOVE = "MY_MOVE";
    static constexpr const char* MY_OUT = "MY_OUT";
    static constexpr const char* MY_OVER = "MY_OVER";

    // The node must be owned by a std::shared_ptr (every node of the tree is).
    MyClick(DisplayObject& node, Stage& stage);
    ~MyClick();
    MyClick(const MyClick&) = delete;
    MyClick& operator=(const MyClick&) = delete;

    // The registered node while it exists, else null.
    DisplayObject* obj() const;
    // Whether this entry is for that node (a node at the same address after
    // the first one died is another node).
    bool isFor(const DisplayObject* node) const;
    bool expired() const { return obj_.expired(); }

    // Sets the callback of a kind (an empty function clears it). The
    // callback listens on the node itself, so a bubbling notification from a
    // registered child also runs it.
    void setCallback(Kind kind, Callback callback);
    bool hasCallback(Kind kind) const { return tokens_[int(kind)].active(); }

    // Pressed, and the pressing pointer lies on the node's drawn shape.
    bool is_down() const;

    // Colours the node for brightness b (-1..1): below 0 the red, green and
    // blue channels are multiplied by 1 + b; from 0 they are multiplied by
    // 1 - b and 255 * b is added (toward white). Opacity is left alone, and a
    // node at opacity 0 is not touched at all.
    static void applyMeido(DisplayObject& node, double b);

    std::int32_t key = 0;
    std::int32_t key_sub = 0;
    bool clickFlg = true;
    int down_flg = 0;
    double meido = 0;
    double defMeido = 0;
    int downEventFlg = 0;

private:
    static constexpr int kKinds = 5;
    static constexpr int kRawKinds = 5;  // press, release, leave, move, enter

    void onPress(PointerEvent& raw);
    void onRelease(PointerEvent& raw);
    void onLeave(PointerEvent& raw);
    void onMove(PointerEvent& raw);
    void onEnter(PointerEvent& raw);
    // Sends a notification to the node. Callbacks may delete this entry, so
    // callers do nothing after it.
    void send(const char* type, const PointerEvent& raw);
    bool ownsPress(const PointerEvent& raw) const { return down_flg == 1 && raw.pointerId() == pointerId_; }

    std::weak_ptr<DisplayObject> obj_;
    DisplayObject* address_;
    Stage& stage_;
    int pointerId_ = 0;
    Subscription rawTokens_[kRawKinds];
    Subscription tokens_[kKinds];
};

}  // namespace tnd
