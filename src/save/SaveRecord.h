#pragma once

#include "engine/data/Value.h"

namespace tnd {

// What the save store does to the record as a whole, by the key table of
// core/RecordKeys.h: the first-start seeding, giving integer keys back
// their kind after a read, and bringing a loaded record into shape. Game
// code reads and writes single keys through core/Record.h.
class SaveRecord {
public:
    // Writes the first-start values into the record (every seeded key).
    static void seed(Value& record);

    // Gives the 32-bit integer keys back their kind: AMF3 carries integers
    // beyond 29 bits (a time in seconds, for one) as doubles.
    static void restoreTypes(Value& record);

    // Brings a loaded or imported record into the shape the game relies on,
    // so that an edited or damaged record can never crash it, index out of
    // range or poison the points with NaN. Every key of the table gets its
    // kind (numbers are converted the game's way, other kinds replaced) and
    // its range (core/GameConstants.h): levels 1..max_lv, kaihouFlg 0..6,
    // wakusei_kaihou 0..2, getBonus items 0/1, gold_time 0..720, bubble kinds
    // 1..3 (others leave the bag, a bubble slot becomes empty), a bag of at
    // most 30 entries, non-negative finite points, finite times (a non-finite
    // time or amount is absent). In a seeded record (ini not 0) every seeded
    // key is there with its seeded shape: lists padded to their slot counts
    // with the seeded values, slot 0 as seeded, a missing or unusable key
    // seeded. An unseeded record keeps its seeded keys as they are (the game
    // seeds it before reading them). Keys the game never wrote stay absent;
    // keys outside the table are left alone. Twice changes nothing.
    static void sanitise(Value& record);
};

}  // namespace tnd
