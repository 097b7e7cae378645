#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/data/KeyValueStore.h"

namespace tnd {

struct KeyValueStoreOpen {
    std::unique_ptr<KeyValueStore> store;  // null on error
    DataStatus status;
    bool ok() const { return store != nullptr; }
};

// Opens named key-value stores. A name is a plain file name (see AppStorage).
class KeyValueStores {
public:
    virtual ~KeyValueStores() = default;

    // Opens (creating if needed) the store and loads its data.
    virtual KeyValueStoreOpen open(const std::string& name) = 0;
    // Whether the store has ever been created, and when it was last written
    // (milliseconds since 1970), without creating it.
    virtual bool exists(const std::string& name) = 0;
    virtual std::optional<double> modificationTime(const std::string& name) = 0;
    // Moves the store's storage out of the way under an unused name (with
    // ".damaged-<seconds since 1970>"), keeping it; gives that name. A store
    // open on it must be released first. The next open starts an empty store.
    virtual NameResult setAside(const std::string& name) = 0;
};

}  // namespace tnd
