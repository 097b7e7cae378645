#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/data/Value.h"

namespace tnd {

// The one list of the save record's keys: each key's type and the value the
// first start writes, plus typed reads that give an absent flag as 0 and an
// absent timestamp as NaN. The record itself is the store's `data`
// dictionary; this class only describes and reads it, and seeds it once.
class SaveRecord {
public:
    enum class Type { Int, Double, Time, Text, IntList, DoubleList, ListOfIntLists };

    struct Key {
        const char* name;
        Type type;
        bool seeded;  // written by the first-start seeding
    };

    // Per-jewel lists have 19 slots, per-planet lists 41, bubble slots 7.
    static constexpr size_t kJewelSlots = 19;
    static constexpr size_t kPlanetSlots = 41;
    static constexpr size_t kBubbleSlots = 7;
    static constexpr size_t kItemSlots = 6;

    static const std::vector<Key>& keys();
    // Null for a key that is not in the list.
    static const Key* find(std::string_view name);

    // Writes the first-start values into the record (every seeded key).
    static void seed(Value& record);

    // Gives the 32-bit integer keys back their kind: AMF3 carries integers
    // beyond 29 bits (a time in seconds, for one) as doubles.
    static void restoreTypes(Value& record);

    // A 32-bit flag or count: absent (or not a number) reads as 0, doubles
    // are truncated the way the game's integer conversion does.
    static int32_t flag(const Value& record, std::string_view key);
    // A 64-bit amount: absent reads as 0.
    static double number(const Value& record, std::string_view key);
    // A timestamp in ms since 1970: absent reads as NaN.
    static double time(const Value& record, std::string_view key);
};

}  // namespace tnd
