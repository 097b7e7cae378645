#pragma once

#include "engine/data/Value.h"

namespace tnd {

// What the save store does to the record as a whole, by the key table of
// core/RecordKeys.h: the first-start seeding, and giving integer keys back
// their kind after a read. Game code reads and writes single keys through
// core/Record.h.
class SaveRecord {
public:
    // Writes the first-start values into the record (every seeded key).
    static void seed(Value& record);

    // Gives the 32-bit integer keys back their kind: AMF3 carries integers
    // beyond 29 bits (a time in seconds, for one) as doubles.
    static void restoreTypes(Value& record);
};

}  // namespace tnd
