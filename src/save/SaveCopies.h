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
// marker, the reserve files and the earlier plain store N. Every copy it
// writes carries its checksum (see SaveChecksum) and every copy it reads
// must fit it; it turns the storage services' outcomes into the store's
// error types and reasons for the log, and sets damaged items aside
// (renamed, never deleted). A read-only set never writes, deletes or
// creates anything.
class SaveCopies {
public:
    struct Load {
        std::optional<Value> value;
        int32_t errorType = ERROR_TYPE_NONE;  // set only when the copy failed to load
        std::string reason;                   // why it failed, for the log
        bool damaged = false;  // it exists but cannot be used: set it aside before writing it again
        bool checksummed = false;  // it carried a fitting checksum
    };

    // A store that writes checksums gives every copy it writes one, and the
    // copy it wrote last is the newest. So once one copy carries a fitting
    // checksum, a copy without one is not used: when it is not older, it has
    // lost its checksum key to damage (it is set aside before being written
    // again); when older, it is from before checksums, or damage lowered its
    // counter too, and it is only written again. A store whose copies both
    // lack checksums (an earlier version's) is read as before.
    void distrustUnchecked(Load& prim, Load& seco) const;

    SaveCopies(std::string name, AppStorage& storage, KeyValueStores& stores, bool readOnly);

    const std::string& name() const { return name_; }
    std::string item(const char* suffix) const { return name_ + suffix; }
    bool readOnly() const { return readOnly_; }
    AppStorage& storage() { return storage_; }

    // A file holding one value (the primary or a reserve copy).
    Load loadFile(const std::string& file);
    Load loadPrimary() { return loadFile(item("_prim")); }
    Load loadSecondary();
    bool secondaryExists() { return stores_.exists(item("_seco")); }
    // The earlier plain store N, read only; no value when it is missing or fails.
    std::optional<Value> loadEarlierStore();
    // For a store without its marker: of the loaded primary and secondary,
    // the one of an earlier store version (no save counter); of two, the
    // later written (the secondary on equal times).
    std::optional<Value> earlierCopy(const Load& prim, const Load& seco);
    // The reserve files of an earlier version, each deleted once read; of
    // two readable ones the later written (the first on equal times).
    std::optional<Value> loadReserve();

    // Writes a whole value atomically with its checksum. A folder or the
    // like in the file's place is set aside first.
    DataStatus writeFile(const std::string& file, const Value& value);
    DataStatus writeFlag(const std::string& file);  // one 32-bit integer 1
    // Copies every key of the record into the secondary (its other entries
    // stay), stamps the checksum and flushes it; ok only when the key-value
    // store answers that the data is written. A database that cannot be
    // opened or written (damaged, read-only, a folder) is set aside and
    // rebuilt from the record, once per call.
    DataStatus writeSecondary(const Value& record);
    // The same, but the secondary holds exactly the record afterwards.
    DataStatus replaceSecondary(const Value& record);
    // Empties the secondary and gives it savelastIterator 1.
    DataStatus resetSecondary();
    void secondaryDelete();
    void remove(const std::string& file);
    // Renames a damaged item out of the way; the name it is kept under.
    NameResult setAsideFile(const std::string& file);
    NameResult setAsideSecondary();

    std::optional<uint64_t> freeSpace() { return storage_.freeSpace(); }

    static int32_t writeErrorType(const DataStatus& written) {
        return written.ok() ? ERROR_TYPE_NONE : ERROR_TYPE_WRITE_Error;
    }

private:
    // The open secondary, or null (openFailure_ says why).
    KeyValueStore* secondary();
    DataStatus writeSecondaryOnce(const Value& record, bool exactly);
    DataStatus writeSecondaryRebuilding(const Value& record, bool exactly);

    std::string name_;
    AppStorage& storage_;
    KeyValueStores& stores_;
    bool readOnly_;
    std::unique_ptr<KeyValueStore> secondary_;
    DataStatus openFailure_;
};

}  // namespace tnd
