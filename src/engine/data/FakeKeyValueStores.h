#pragma once

#include <map>

#include "engine/data/KeyValueStores.h"

namespace tnd {

// In-memory key-value stores for tests. "Storage" is the map stored, kept
// here so that a store opened again sees what was flushed. Tests inject
// outcomes: failOpen makes open() fail, nextFlush decides what flushes
// answer (Pending and Error leave storage untouched), failClear makes
// clear() fail.
class FakeKeyValueStores : public KeyValueStores {
public:
    struct Stored {
        Value::Dict data;
        double modified = 0;
    };

    KeyValueStoreOpen open(const std::string& name) override;
    bool exists(const std::string& name) override;
    std::optional<double> modificationTime(const std::string& name) override;

    std::map<std::string, Stored> stored;
    bool failOpen = false;
    FlushResult nextFlush = FlushResult::Written;
    bool failClear = false;
    double clockMillis = 0;  // the modification time that flushes record
    int flushes = 0;
};

}  // namespace tnd
