#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/GameConstants.h"

namespace tnd {

// How a key of the save record is stored. Time is a 64-bit float of
// milliseconds since 1970 that reads as NaN when absent; Int reads as 0.
enum class RecordType { Int, Double, Time, Text, IntList, DoubleList, ListOfIntLists };

// A key of the save record, typed, so that game code reads and writes it
// through Record without a string literal or a kind mistake.
template <RecordType T>
struct RecordKey {
    std::string_view name;
    size_t slots = 0;  // lists of fixed length: their slot count; else 0
};

using IntKey = RecordKey<RecordType::Int>;
using NumberKey = RecordKey<RecordType::Double>;
using TimeKey = RecordKey<RecordType::Time>;
using TextKey = RecordKey<RecordType::Text>;
using IntListKey = RecordKey<RecordType::IntList>;
using DoubleListKey = RecordKey<RecordType::DoubleList>;
using IntListsKey = RecordKey<RecordType::ListOfIntLists>;

// One line of the key table: what the save store, the seeding, the
// sanitising and the save commands need to know of a key.
struct RecordKeyInfo {
    std::string_view name;
    RecordType type;
    bool seeded;   // written by the first-start seeding
    bool store;    // kept by the save store itself, never read by the game
    size_t slots;  // fixed list length (0: a scalar, or a list of any length)
};

// The record's keys. Lists of jewels, planets and bubble slots are used
// from slot 1; slot 0 stays 0 (an empty list for getBonus).
namespace rec {
inline constexpr IntKey ini{"ini"};
inline constexpr IntKey review_flg{"review_flg"};
inline constexpr IntKey tutorial_flg{"tutorial_flg"};
inline constexpr TimeKey backTime{"backTime"};
inline constexpr NumberKey shoji_point{"shoji_point"};
inline constexpr IntKey gold_time{"gold_time"};
inline constexpr NumberKey auto_time{"auto_time"};
inline constexpr DoubleListKey timer{"timer", game::jewelSlots};
inline constexpr IntListKey lv{"lv", game::jewelSlots};
inline constexpr IntListKey baburu{"baburu"};
inline constexpr IntListKey kaihouFlg{"kaihouFlg", game::jewelSlots};
inline constexpr IntListsKey getBonus{"getBonus", game::jewelSlots};
inline constexpr IntListKey baburu_status{"baburu_status", game::bubbleSlots};
inline constexpr IntListKey wakusei_kaihou{"wakusei_kaihou", game::planetSlots};
inline constexpr IntKey install{"install"};
inline constexpr IntKey lastAppData{"lastAppData"};
inline constexpr IntKey musicNo{"musicNo"};
inline constexpr IntKey soundNg{"soundNg"};
inline constexpr IntKey pushFlg{"pushFlg"};
inline constexpr TimeKey douga_backTime{"douga_backTime"};
// Kept by the save store.
inline constexpr IntKey savelastIterator{"savelastIterator"};
inline constexpr TextKey used_mfo_version_no_logx{"used_mfo_version_no_logx"};
inline constexpr IntKey oldSharedObjectDataConvertedFlg{"oldSharedObjectDataConvertedFlg"};
// The CRC-32 of the rest of a stored copy; only in storage, never in the record.
inline constexpr TextKey mfo_checksum{"mfo_checksum"};
}  // namespace rec

// Every key, in the order of the seeding, then the store's own.
const std::vector<RecordKeyInfo>& recordKeys();
// Null for a name that is not a key of the record.
const RecordKeyInfo* findRecordKey(std::string_view name);

}  // namespace tnd
