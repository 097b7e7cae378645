/*
 * Loads, writes and repairs the copies of one save store, which are spread over plain files and a
 * key-value store. The primary, reserve and secondary loads end in checked, which verifies and
 * strips the checksum or returns the reason for a refusal. When a write fails because the item
 * itself is at fault, the item is renamed and the write is tried once more. The secondary is
 * opened on first use and kept in secondary_, so it must be closed before it is moved. In a
 * read-only set writes report success without doing anything, while moves fail.
 */
#include "save/SaveCopies.h"

#include "core/RecordKeys.h"
#include "engine/data/Log.h"
#include "save/SaveChecksum.h"
#include "save/SaveRecord.h"

namespace tnd {

namespace {

int32_t readErrorType(DataError error) {
    switch (error) {
    case DataError::EndOfData: return ERROR_TYPE_READ_EOF;
    case DataError::Io:
    case DataError::NoSpace:
    case DataError::Busy:
    case DataError::CloseFailed: return ERROR_TYPE_READ_IO;
    case DataError::NotFound: return ERROR_TYPE_NOTFOUND;
    default: return ERROR_TYPE_READ_DEF;
    }
}

// Whether a failure means the item itself is bad (damaged, in the way, not
// writable), so that it is set aside and made again; a missing item, a
// busy database or a full disk are not the item's fault.
bool isDamage(DataError error) {
    // Whatever is not excluded here counts as damage, plain Io errors included.
    return error != DataError::NotFound && error != DataError::Busy && error != DataError::NoSpace;
}

SaveCopies::Load unreadable(DataError error, std::string reason) {
    return {std::nullopt, readErrorType(error), std::move(reason), isDamage(error)};
}

// Whether a copy holds data of an earlier store version (no save counter).
bool earlierData(const std::optional<Value>& copy) {
    return copy && copy->get(rec::savelastIterator.name).asInt() == 0;
}

// The checked content of a copy: its checksum fits, and it leaves the record.
SaveCopies::Load checked(Value copy, const std::string& item) {
    SaveChecksum::Check check = SaveChecksum::checkAndStrip(copy);
    // A copy without the key passes with checksummed false; only distrustUnchecked, which sees
    // both copies, can judge it.
    if (check == SaveChecksum::Check::Mismatch)
        return unreadable(DataError::BadData, item + ": its checksum does not fit its content (damaged)");
    SaveRecord::restoreTypes(copy);
    return {std::move(copy), ERROR_TYPE_NONE, "", false, check == SaveChecksum::Check::Matches};
}

// The copy's save counter, wider than the stored 32 bits so that none is left out.
int64_t counterOf(const SaveCopies::Load& load) { return load.value->get(rec::savelastIterator.name).asInt(); }

// Makes unchecked unreadable when checked carries a checksum (see distrustUnchecked).
void distrust(SaveCopies::Load& unchecked, const SaveCopies::Load& checked, const std::string& item) {
    // Goes on only when both copies loaded and just the other one carried a checksum.
    if (!unchecked.value || unchecked.checksummed || !checked.value || !checked.checksummed) return;
    // Counter 7 without a checksum against 9 with one is dropped but not marked damaged, so it is
    // simply overwritten later. With 9 against 9, or 9 against 7, it is marked damaged and will be
    // set aside.
    if (counterOf(unchecked) < counterOf(checked)) {
        unchecked = {std::nullopt, ERROR_TYPE_READ_DEF,
                     item + ": it has no checksum, unlike the newer other copy (written before checksums, or damaged)",
                     false};
        return;
    }
    unchecked = unreadable(DataError::BadData, item + ": it has lost its checksum, while the other copy has one (damaged)");
}

}  // namespace

void SaveCopies::distrustUnchecked(Load& prim, Load& seco) const {
    distrust(prim, seco, item("_prim"));
    // At most one copy is dropped: if the first call emptied prim, this one finds no value to
    // compare with and returns.
    distrust(seco, prim, item("_seco"));
}

SaveCopies::SaveCopies(std::string name, AppStorage& storage, KeyValueStores& stores, bool readOnly)
    : name_(std::move(name)), storage_(storage), stores_(stores), readOnly_(readOnly) {}

SaveCopies::Load SaveCopies::loadFile(const std::string& file) {
    // damaged keeps its default of false, since a missing file leaves nothing to set aside.
    if (!storage_.exists(file)) return {std::nullopt, ERROR_TYPE_NOTFOUND, file + ": it is missing"};
    ValueResult read = storage_.readValue(file);
    // A whole value whose file only failed to close is still the copy.
    if (!read.ok() && read.status.error != DataError::CloseFailed)
        return unreadable(read.status.error, read.status.message);
    if (read.value.kind() != Value::Kind::Dict)
        return unreadable(DataError::BadData, file + ": the value read is not a save record");
    return checked(std::move(read.value), file);
}

KeyValueStore* SaveCopies::secondary() {
    if (secondary_) return secondary_.get();
    // A failed open is not final: the next call tries again, and openFailure_ holds the latest
    // reason until an open succeeds.
    KeyValueStoreOpen opened = stores_.open(item("_seco"));
    if (!opened.ok()) {
        openFailure_ = opened.status;
        return nullptr;
    }
    secondary_ = std::move(opened.store);
    openFailure_ = DataStatus::success();
    return secondary_.get();
}

SaveCopies::Load SaveCopies::loadSecondary() {
    // Opening a missing store would create it.
    if (!secondaryExists()) return {std::nullopt, ERROR_TYPE_NOTFOUND, item("_seco") + ": it is missing"};
    KeyValueStore* store = secondary();
    if (!store) return unreadable(openFailure_.error, openFailure_.message);
    // An empty store counts as missing and not as damaged, so it can be filled where it is.
    if (store->size() < 1) return {std::nullopt, ERROR_TYPE_NOTFOUND, item("_seco") + ": it is empty"};
    // checked takes its argument by value, so stripping the key leaves the open store's data
    // alone.
    return checked(store->data(), item("_seco"));
}

std::optional<Value> SaveCopies::loadEarlierStore() {
    if (!stores_.exists(name_)) return std::nullopt;
    KeyValueStoreOpen opened = stores_.open(name_);
    if (!opened.ok()) {
        logLine(opened.status.message);
        return std::nullopt;
    }
    Value copy = opened.store->data();
    SaveRecord::restoreTypes(copy);
    return copy;
}

std::optional<Value> SaveCopies::earlierCopy(const Load& prim, const Load& seco) {
    bool primEarlier = earlierData(prim.value);
    bool secoEarlier = earlierData(seco.value);
    std::optional<double> primTime = storage_.modificationTime(item("_prim"));
    std::optional<double> secoTime = stores_.modificationTime(item("_seco"));
    // If either time is unknown the two cannot be compared, and the next line prefers the primary.
    if (primEarlier && secoEarlier && primTime && secoTime) return *primTime > *secoTime ? prim.value : seco.value;
    if (primEarlier) return prim.value;
    if (secoEarlier) return seco.value;
    return std::nullopt;
}

std::optional<Value> SaveCopies::loadReserve() {
    std::optional<Value> reserve;
    std::optional<double> reserveTime;
    for (const char* suffix : {"_reserve1", "_reserve2"}) {
        std::string file = item(suffix);
        if (!storage_.exists(file)) continue;
        Load read = loadFile(file);
        // The time has to be asked for before the file is removed.
        std::optional<double> time = storage_.modificationTime(file);
        remove(file);
        if (!read.value) {
            logLine(read.reason);
            continue;
        }
        // The first readable file is taken. The second replaces it when strictly newer, or when
        // only the second has a time: 100 and 100 keep _reserve1, while unknown and 100 choose
        // _reserve2.
        if (!reserve || (time && reserveTime && *time > *reserveTime) || (time && !reserveTime)) {
            reserve = std::move(read.value);
            reserveTime = time;
        }
    }
    return reserve;
}

DataStatus SaveCopies::writeFile(const std::string& file, const Value& value) {
    if (readOnly_) return DataStatus::success();
    // Stamping a copy keeps the checksum key out of the caller's record.
    Value copy = value;
    SaveChecksum::stamp(copy);
    DataStatus written = storage_.writeValue(file, copy);
    // Success leaves here too, as does any failure that moving the item would not cure.
    if (written.error != DataError::NotAFile) return written;
    NameResult kept = setAsideFile(file);
    // If the move fails, the caller gets the write's own failure and not that of the move.
    if (!kept.ok()) return written;
    logLine(written.message + "; it is kept as " + kept.name + " and the file is written again");
    return storage_.writeValue(file, copy);
}

DataStatus SaveCopies::writeFlag(const std::string& file) {
    if (readOnly_) return DataStatus::success();
    return storage_.writeInt32BE(file, 1);
}

DataStatus SaveCopies::writeSecondaryOnce(const Value& record, bool exactly) {
    KeyValueStore* store = secondary();
    if (!store) return openFailure_;
    Value& data = store->data();
    if (exactly) data = Value::emptyDict();
    for (const auto& [key, value] : record.dict()) data[key] = value;
    // The checksum covers the merged content, including entries that were there before, so it can
    // only be stamped after the loop.
    SaveChecksum::stamp(data);
    if (store->flush() == FlushResult::Written) return DataStatus::success();
    DataStatus failure = store->lastError();
    // A flush can end unwritten with no error recorded; an Io failure is put in so that the caller
    // is not told of success.
    if (failure.ok()) failure = DataStatus::failure(DataError::Io, item("_seco") + ": not written");
    return failure;
}

DataStatus SaveCopies::writeSecondaryRebuilding(const Value& record, bool exactly) {
    if (readOnly_) return DataStatus::success();
    DataStatus written = writeSecondaryOnce(record, exactly);
    // A busy or full disk is returned as it is, because a new database would not help and the old
    // one may be good.
    if (written.ok() || !isDamage(written.error) || !secondaryExists()) return written;
    // Damaged, read-only or in the way: kept aside, and a new database
    // gets the record.
    NameResult kept = setAsideSecondary();
    if (!kept.ok()) {
        logLine(written.message + "; " + kept.status.message);
        return written;
    }
    logLine(written.message + "; the database is kept as " + kept.name + " and made again");
    // The new database has no entries to keep, so it gets exactly the record. A second failure
    // goes to the caller without another rebuild.
    return writeSecondaryOnce(record, true);
}

DataStatus SaveCopies::writeSecondary(const Value& record) { return writeSecondaryRebuilding(record, false); }

DataStatus SaveCopies::replaceSecondary(const Value& record) { return writeSecondaryRebuilding(record, true); }

DataStatus SaveCopies::resetSecondary() {
    Value counterOnly = Value::emptyDict();
    // The value is 1 because earlierData takes a counter of 0 for an earlier version's store.
    counterOnly[rec::savelastIterator.name] = Value(1);
    return replaceSecondary(counterOnly);
}

void SaveCopies::secondaryDelete() {
    if (readOnly_) return;
    KeyValueStore* store = secondary();
    if (store && !store->clear().ok()) logLine(store->lastError().message);
}

void SaveCopies::remove(const std::string& file) {
    if (readOnly_) return;
    DataStatus removed = storage_.remove(file);
    // Failures are only logged, so callers carry on as if the file were gone.
    if (!removed.ok()) logLine(removed.message);
}

NameResult SaveCopies::setAsideFile(const std::string& file) {
    // Unlike a skipped write, this must fail, because callers use the returned name.
    if (readOnly_) return {"", DataStatus::failure(DataError::Io, file + ": read-only, not moved")};
    return storage_.setAside(file);
}

NameResult SaveCopies::setAsideSecondary() {
    if (readOnly_) return {"", DataStatus::failure(DataError::Io, item("_seco") + ": read-only, not moved")};
    // The open database must let go of the file first.
    secondary_.reset();
    // With secondary_ empty, the next call of secondary() opens the name afresh, which is how a
    // rebuild gets its new database.
    return stores_.setAside(item("_seco"));
}

}  // namespace tnd
