#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/data/DataStatus.h"
#include "engine/data/Value.h"

namespace tnd {

// The AMF3 codec for saved values. Encoding writes Int in the 29-bit range
// as an AMF3 integer and outside it as a double, Dict as an anonymous
// dynamic object (traits sent once, then referenced), List as a dense
// array, typed lists as Vector.<int> and Vector.<Number>; repeated texts and
// keys go through the string reference table. Absent entries of a Dict are
// left out; Absent elsewhere is written as undefined.
//
// Decoding reads one value that fills the bytes exactly (bytes after it are
// an error, BadData) and accepts: undefined, null, booleans, integers, doubles,
// strings, dense and associative arrays, anonymous objects (sealed and
// dynamic members), Vector.<int>, Vector.<uint>, Vector.<Number> and
// Vector.<Object> with an empty or "*" type name, with string, object and
// traits references. An array with named entries becomes a Dict (its dense
// entries under the keys "0", "1", ...); Vector.<uint> becomes an IntList, or
// a DoubleList when a value does not fit in 32 signed bits. Anything else
// (typed or externalizable objects, dates, XML, byte arrays, dictionaries,
// cyclic references, nesting deeper than 200, more than a million decoded
// values) is an error: EndOfData when the bytes end early, BadData otherwise.
class Amf3 {
public:
    static std::vector<uint8_t> encode(const Value& value);
    static ValueResult decode(std::span<const uint8_t> bytes);
};

}  // namespace tnd
