#pragma once

#include <map>
#include <set>

#include "engine/data/KeyValueStores.h"

namespace tnd {

// In-memory key-value stores for tests. "Storage" is the map stored, kept
// here so that a store opened again sees what was flushed. Tests inject
// outcomes: failOpen makes open() fail (Io), a name in damaged makes its
// open fail as a damaged database (BadData) until it is set aside,
// nextFlush decides what flushes answer (Pending and Error leave storage
// untouched), failClear makes clear() fail, failSetAside setAside().
class FakeKeyValueStores : public KeyValueStores {
public:
    struct Stored {
        Value::Dict data;
        double modified = 0;
    };

    KeyValueStoreOpen open(const std::string& name) override;
    bool exists(const std::string& name) override;
    std::optional<double> modificationTime(const std::string& name) override;
    NameResult setAside(const std::string& name) override;

    std::map<std::string, Stored> stored;
    std::set<std::string> damaged;
    bool failOpen = false;
    bool failSetAside = false;
    FlushResult nextFlush = FlushResult::Written;
    bool failClear = false;
    double clockMillis = 0;  // the modification time that flushes record
    int flushes = 0;
};

}  // namespace tnd
