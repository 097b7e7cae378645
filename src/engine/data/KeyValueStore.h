#pragma once

#include <cstdint>
#include <string>

#include "engine/data/DataStatus.h"
#include "engine/data/Value.h"

namespace tnd {

enum class FlushResult {
    Written,  // the data is in storage
    Pending,  // storage is busy; nothing was written, a later flush retries
    Error,    // storage failed; lastError() says why
};

// One named key-value store: its data dictionary lives in memory, a flush
// writes all of it (entries removed from data() are removed from storage).
// Nothing throws; failures show in flush() and lastError().
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual const std::string& name() const = 0;
    // The data dictionary; always a Dict.
    virtual Value& data() = 0;
    virtual FlushResult flush() = 0;
    // Bytes the store holds in storage (keys and encoded values) after the
    // last successful flush or open; 0 when empty.
    virtual uint64_t size() const = 0;
    // Empties the data and the storage.
    virtual DataStatus clear() = 0;
    virtual const DataStatus& lastError() const = 0;
};

}  // namespace tnd
