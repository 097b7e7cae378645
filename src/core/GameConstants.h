#pragma once

#include <cstddef>
#include <cstdint>

// The game's shared numbers, in one place for every module and tool. The
// application root exposes the design's own constants under the same names
// (Main::maxHouseki ...); slot counts follow the rule that numbered lists are
// used from slot 1 and keep slot 0.
namespace tnd::game {

// The logical stage and its tick rate.
inline constexpr int32_t stageWidth = 640;
inline constexpr int32_t stageHeight = 960;
inline constexpr int32_t fps = 24;
// Tall screens show at most this much height; beyond it black bands cover the screen.
inline constexpr int32_t maxDisplayHeight = 1160;
// Where overlays and popups wait while hidden: far left of any screen.
inline constexpr double parkedX = -3000;

// Jewels, items, planets, bubbles.
inline constexpr int32_t maxHouseki = 18;
inline constexpr int32_t maxItem = 5;
inline constexpr int32_t wakusei_kazu = 40;
inline constexpr int32_t max_baburu = 6;
inline constexpr int32_t max_lv = 1000;
inline constexpr int32_t rank_up = 20;  // levels per rank

// Times.
inline constexpr double max_houchi_time = 10800000;  // ms counted for idle earnings (3 hours)
inline constexpr int32_t douga_minutes = 1200000;    // ms between reward videos (20 minutes)
inline constexpr int32_t houchi_minutes = 60000;     // ms away before the idle popup shows
inline constexpr int32_t baburu_cnt_max = 30;        // s between bubbles at speed 1
inline constexpr int32_t longAbsenceSec = 900;       // s away after which a resume restarts at the title

// Slot counts of the numbered lists (slot 0 unused).
inline constexpr size_t jewelSlots = maxHouseki + 1;
inline constexpr size_t itemSlots = maxItem + 1;
inline constexpr size_t planetSlots = wakusei_kazu + 1;
inline constexpr size_t bubbleSlots = max_baburu + 1;

// Ranges of saved states.
inline constexpr int32_t kaihouFlgMax = maxItem + 1;  // 0 undiscovered, 1..5 next item, 6 all bought
inline constexpr int32_t wakuseiBought = 2;           // 0 locked, 1 open for purchase, 2 bought
inline constexpr int32_t baburuKinds = 3;             // bubble kinds 1..3
inline constexpr size_t baburuBagSize = 30;           // the bubble bag holds at most this many
inline constexpr int32_t goldTimeMax = 720;           // ticks of gold production (30 s)

// The largest number of points a player can hold.
inline constexpr double maxPoints = 9.99999e77;

}  // namespace tnd::game
