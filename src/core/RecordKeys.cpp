/*
 * Lists the record's typed keys in one plain table that can be walked or searched by name at run
 * time.
 */
#include "core/RecordKeys.h"

namespace tnd {

namespace {

// The type comes from the key's own template argument, so the table can't disagree with the
// declaration. For timer this yields DoubleList, seeded, with 18 + 1 = 19 slots.
template <RecordType T>
RecordKeyInfo info(const RecordKey<T>& key, bool seeded, bool store = false) {
    return {key.name, T, seeded, store, key.slots};
}

}  // namespace

const std::vector<RecordKeyInfo>& recordKeys() {
    // Built on the first call and kept for the whole run, so pointers from findRecordKey stay
    // valid. A key added to rec needs a line here too, or a search for its name returns null.
    static const std::vector<RecordKeyInfo> table = {
        info(rec::ini, true),
        info(rec::review_flg, true),
        info(rec::tutorial_flg, true),
        info(rec::backTime, true),
        info(rec::shoji_point, true),
        info(rec::gold_time, true),
        info(rec::auto_time, true),
        info(rec::timer, true),
        info(rec::lv, true),
        info(rec::baburu, true),
        info(rec::kaihouFlg, true),
        info(rec::getBonus, true),
        info(rec::baburu_status, true),
        info(rec::wakusei_kaihou, true),
        info(rec::install, false),
        info(rec::lastAppData, false),
        info(rec::musicNo, false),
        info(rec::soundNg, false),
        info(rec::pushFlg, false),
        info(rec::douga_backTime, false),
        info(rec::savelastIterator, false, true),
        info(rec::used_mfo_version_no_logx, false, true),
        info(rec::oldSharedObjectDataConvertedFlg, false, true),
        info(rec::mfo_checksum, false, true),
    };
    return table;
}

const RecordKeyInfo* findRecordKey(std::string_view name) {
    for (const RecordKeyInfo& key : recordKeys())
        if (key.name == name) return &key;
    return nullptr;
}

}  // namespace tnd
