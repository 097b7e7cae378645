#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/data/AppStorage.h"
#include "engine/data/KeyValueStores.h"

namespace tnd {

// Error types of the save store's loads and writes.
enum SaveErrorType : int32_t {
    ERROR_TYPE_NONE = 0,
    ERROR_TYPE_READ_EOF = 1,
    ERROR_TYPE_READ_IO = 2,
    ERROR_TYPE_READ_DEF = 3,
    ERROR_TYPE_WRITE_Error = 4,
    ERROR_TYPE_NOTFOUND = 5,
};

// The storage items of one save store name N: the marker N_master, the
// primary file N_prim, the secondary key-value store N_seco, the error-log
// marker, the reserve files and the earlier plain store N. It turns the
// storage services' outcomes into the store's error types and raises the
// process-wide low-storage flag (lowStorage) where a file cannot be closed
// or the key-value store fails. A read-only set never writes or deletes.
class SaveCopies {
public:
    struct Load {
        std::optional<Value> value;
        int32_t errorType = ERROR_TYPE_NONE;  // set only when the copy failed to load
    };

    SaveCopies(std::string name, AppStorage& storage, KeyValueStores& stores, bool& lowStorage,
               bool readOnly);

    const std::string& name() const { return name_; }
    std::string item(const char* suffix) const { return name_ + suffix; }
    bool readOnly() const { return readOnly_; }
    AppStorage& storage() { return storage_; }

    // A file holding one value (the primary or a reserve copy).
    Load loadFile(const std::string& file);
    Load loadPrimary() { return loadFile(item("_prim")); }
    // The secondary; no value and no error type when the key-value store fails.
    Load loadSecondary();
    bool secondaryExists() { return stores_.exists(item("_seco")); }
    std::optional<double> secondaryTime() { return stores_.modificationTime(item("_seco")); }
    // The earlier plain store N, read only; no value when it is missing or fails.
    std::optional<Value> loadEarlierStore();
    // For a store without its marker: a primary or secondary of an earlier
    // store version (no save counter); of two, the later written (the
    // secondary on equal times).
    std::optional<Value> loadEarlierCopy();
    // The reserve files of an earlier version, each deleted once read unless
    // storage is low; of two readable ones the later written (the first on
    // equal times). No value while storage is low.
    std::optional<Value> loadReserve();

    // Writes a whole value atomically; ERROR_TYPE_NONE or ERROR_TYPE_WRITE_Error.
    int32_t writeFile(const std::string& file, const Value& value);
    int32_t writeFlag(const std::string& file);  // one 32-bit integer 1
    // Copies every key of the record into the secondary and flushes it; true
    // only when the key-value store answers that the data is written.
    bool writeSecondary(const Value& record);
    // Empties the secondary, gives it savelastIterator 1 and flushes it.
    void resetSecondary();
    void secondaryDelete();
    void remove(const std::string& file);

    std::optional<uint64_t> freeSpace() { return storage_.freeSpace(); }

private:
    KeyValueStore* secondary();
    // The error type of a file write; a failed close also means low storage.
    int32_t writeOutcome(const DataStatus& written);
    // Flushes the secondary; true only when it is written, an error also
    // means low storage.
    bool flushSecondary(KeyValueStore& store);

    std::string name_;
    AppStorage& storage_;
    KeyValueStores& stores_;
    bool& lowStorage_;
    bool readOnly_;
    std::unique_ptr<KeyValueStore> secondary_;
    bool secondaryFailed_ = false;  // the store is damaged: it is not opened again
};

}  // namespace tnd
