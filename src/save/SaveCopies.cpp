#include "save/SaveCopies.h"

#include "core/RecordKeys.h"
#include "engine/data/Log.h"
#include "save/SaveRecord.h"

namespace tnd {

namespace {

int32_t readErrorType(DataError error) {
    switch (error) {
    case DataError::EndOfData: return ERROR_TYPE_READ_EOF;
    case DataError::Io: return ERROR_TYPE_READ_IO;
    case DataError::NotFound: return ERROR_TYPE_NOTFOUND;
    default: return ERROR_TYPE_READ_DEF;
    }
}

// Whether a copy holds data of an earlier store version (no save counter).
bool earlierData(const std::optional<Value>& copy) {
    return copy && copy->get(rec::savelastIterator.name).asInt() == 0;
}

}  // namespace

SaveCopies::SaveCopies(std::string name, AppStorage& storage, KeyValueStores& stores, bool& lowStorage,
                       bool readOnly)
    : name_(std::move(name)), storage_(storage), stores_(stores), lowStorage_(lowStorage), readOnly_(readOnly) {}

SaveCopies::Load SaveCopies::loadFile(const std::string& file) {
    if (!storage_.exists(file)) return {std::nullopt, ERROR_TYPE_NOTFOUND};
    ValueResult read = storage_.readValue(file);
    if (read.status.error == DataError::CloseFailed) {
        // The value was read whole; only the file could not be closed.
        logLine(read.status.message);
        lowStorage_ = true;
    } else if (!read.ok()) {
        logLine(read.status.message);
        return {std::nullopt, readErrorType(read.status.error)};
    }
    // A whole value that is not a dictionary is damage, not a record.
    if (read.value.kind() != Value::Kind::Dict) {
        logLine(file + ": the value read is not a save record");
        return {std::nullopt, ERROR_TYPE_READ_DEF};
    }
    SaveRecord::restoreTypes(read.value);
    return {std::move(read.value), ERROR_TYPE_NONE};
}

KeyValueStore* SaveCopies::secondary() {
    if (secondary_ || secondaryFailed_) return secondary_.get();
    KeyValueStoreOpen opened = stores_.open(item("_seco"));
    if (opened.ok()) {
        secondary_ = std::move(opened.store);
        return secondary_.get();
    }
    logLine(opened.status.message);
    secondaryFailed_ = true;
    // A damaged database is one unreadable copy; any other failure of the
    // key-value store means the storage itself is failing.
    if (opened.status.error != DataError::BadData) lowStorage_ = true;
    return nullptr;
}

SaveCopies::Load SaveCopies::loadSecondary() {
    // A read-only set must not create the store by opening it.
    if (readOnly_ && !secondary_ && !secondaryExists()) return {std::nullopt, ERROR_TYPE_NOTFOUND};
    KeyValueStore* store = secondary();
    if (!store) {
        if (secondaryFailed_ && !lowStorage_) return {std::nullopt, ERROR_TYPE_READ_DEF};
        return {};
    }
    if (store->size() < 1) return {std::nullopt, ERROR_TYPE_NOTFOUND};
    Value copy = store->data();
    SaveRecord::restoreTypes(copy);
    return {std::move(copy), ERROR_TYPE_NONE};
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

std::optional<Value> SaveCopies::loadEarlierCopy() {
    std::optional<Value> prim;
    std::optional<double> primTime;
    if (storage_.exists(item("_prim"))) {
        prim = loadPrimary().value;
        primTime = storage_.modificationTime(item("_prim"));
    }
    std::optional<Value> seco;
    std::optional<double> secoTime;
    if (secondaryExists()) {
        seco = loadSecondary().value;
        secoTime = secondaryTime();
    }
    if (earlierData(prim) && earlierData(seco) && primTime && secoTime) return *primTime > *secoTime ? prim : seco;
    if (earlierData(prim)) return prim;
    if (earlierData(seco)) return seco;
    return std::nullopt;
}

std::optional<Value> SaveCopies::loadReserve() {
    std::optional<Value> reserve;
    std::optional<double> reserveTime;
    for (const char* suffix : {"_reserve1", "_reserve2"}) {
        std::string file = item(suffix);
        if (!storage_.exists(file)) continue;
        Load read = loadFile(file);
        std::optional<double> time = storage_.modificationTime(file);
        if (!lowStorage_) remove(file);
        if (!read.value) continue;
        if (!reserve || (time && reserveTime && *time > *reserveTime) || (time && !reserveTime)) {
            reserve = std::move(read.value);
            reserveTime = time;
        }
    }
    if (lowStorage_) return std::nullopt;
    return reserve;
}

int32_t SaveCopies::writeOutcome(const DataStatus& written) {
    if (written.ok()) return ERROR_TYPE_NONE;
    logLine(written.message);
    if (written.error == DataError::CloseFailed) lowStorage_ = true;
    return ERROR_TYPE_WRITE_Error;
}

int32_t SaveCopies::writeFile(const std::string& file, const Value& value) {
    if (readOnly_) return ERROR_TYPE_NONE;
    return writeOutcome(storage_.writeValue(file, value));
}

int32_t SaveCopies::writeFlag(const std::string& file) {
    if (readOnly_) return ERROR_TYPE_NONE;
    return writeOutcome(storage_.writeInt32BE(file, 1));
}

bool SaveCopies::flushSecondary(KeyValueStore& store) {
    FlushResult result = store.flush();
    if (result == FlushResult::Written) return true;
    logLine(store.lastError().message);
    if (result == FlushResult::Error) lowStorage_ = true;
    return false;
}

bool SaveCopies::writeSecondary(const Value& record) {
    if (readOnly_) return true;
    KeyValueStore* store = secondary();
    if (!store) return false;
    Value& data = store->data();
    for (const auto& [key, value] : record.dict()) data[key] = value;
    return flushSecondary(*store);
}

void SaveCopies::resetSecondary() {
    if (readOnly_) return;
    KeyValueStore* store = secondary();
    if (!store) return;
    if (!store->clear().ok()) {
        logLine(store->lastError().message);
        lowStorage_ = true;
        return;
    }
    store->data()[rec::savelastIterator.name] = Value(1);
    flushSecondary(*store);
}

void SaveCopies::secondaryDelete() {
    if (readOnly_) return;
    KeyValueStore* store = secondary();
    if (store && !store->clear().ok()) logLine(store->lastError().message);
}

void SaveCopies::remove(const std::string& file) {
    if (readOnly_) return;
    DataStatus removed = storage_.remove(file);
    if (!removed.ok()) logLine(removed.message);
}

}  // namespace tnd
