#pragma once

#include <string>

#include "engine/data/DataStatus.h"

namespace tnd {

// A save record read back from the JSON that `save dump` prints, so that a
// player or tester can dump, edit and import it. JSON has no kinds of its
// own, so every key of the record's table takes its kind from the table (an
// int list stays an int list, times and points are doubles, getBonus a list
// of int lists); null is an absent value (the dump prints NaN so). Other keys
// take the kind their JSON suggests: whole numbers Int, others Double, lists
// of whole numbers IntList, of numbers DoubleList; true and false are the
// numbers 1 and 0, alone and in lists, so that a dump reads back the same. What cannot be read is
// refused with one message that names the place: text that is not JSON,
// JSON that is not an object, a table key whose value cannot be of its kind
// (a text where a level list belongs, a whole number beyond 32 bits).
// Ranges are not checked here: the record is sanitised afterwards.
class SaveRecordJson {
public:
    static ValueResult read(const std::string& text);
};

}  // namespace tnd
