#include "engine/data/FakeKeyValueStores.h"

#include "engine/data/Amf3.h"

namespace tnd {

namespace {

// A store of FakeKeyValueStores; its storage is the owner's map entry.
class FakeKeyValueStore : public KeyValueStore {
public:
    FakeKeyValueStore(FakeKeyValueStores& owner, std::string name)
        : owner(owner), storeName(std::move(name)), record(owner.stored[storeName].data) {}

    const std::string& name() const override { return storeName; }

    Value& data() override {
        record.dict();
        return record;
    }

    FlushResult flush() override {
        ++owner.flushes;
        if (owner.nextFlush == FlushResult::Error) {
            error = DataStatus::failure(DataError::Io, storeName + ": injected flush error");
            return FlushResult::Error;
        }
        if (owner.nextFlush == FlushResult::Pending) {
            error = DataStatus::failure(DataError::Busy, storeName + ": injected busy storage");
            return FlushResult::Pending;
        }
        FakeKeyValueStores::Stored& stored = owner.stored[storeName];
        stored.data.clear();
        for (const auto& [key, value] : data().dict())
            if (!value.isAbsent()) stored.data.emplace(key, value);
        stored.modified = owner.clockMillis;
        error = DataStatus::success();
        return FlushResult::Written;
    }

    uint64_t size() const override {
        auto it = owner.stored.find(storeName);
        if (it == owner.stored.end()) return 0;
        uint64_t total = 0;
        for (const auto& [key, value] : it->second.data) total += key.size() + Amf3::encode(value).size();
        return total;
    }

    DataStatus clear() override {
        if (owner.failClear) {
            error = DataStatus::failure(DataError::Io, storeName + ": injected clear error");
            return error;
        }
        record = Value::emptyDict();
        owner.stored[storeName].data.clear();
        error = DataStatus::success();
        return error;
    }

    const DataStatus& lastError() const override { return error; }

private:
    FakeKeyValueStores& owner;
    std::string storeName;
    Value record;
    DataStatus error;
};

}  // namespace

KeyValueStoreOpen FakeKeyValueStores::open(const std::string& name) {
    if (failOpen) return {nullptr, DataStatus::failure(DataError::Io, name + ": injected open error")};
    if (damaged.count(name)) return {nullptr, DataStatus::failure(DataError::BadData, name + ": injected damage")};
    if (!stored.count(name)) stored[name].modified = clockMillis;
    return {std::make_unique<FakeKeyValueStore>(*this, name), DataStatus::success()};
}

bool FakeKeyValueStores::exists(const std::string& name) { return stored.count(name) > 0; }

std::optional<double> FakeKeyValueStores::modificationTime(const std::string& name) {
    auto it = stored.find(name);
    if (it == stored.end()) return std::nullopt;
    return it->second.modified;
}

NameResult FakeKeyValueStores::setAside(const std::string& name) {
    if (failSetAside) return {"", DataStatus::failure(DataError::Io, name + ": injected error moving aside")};
    std::string kept = name + ".damaged-" + std::to_string(stored.size());
    auto it = stored.find(name);
    if (it != stored.end()) {
        stored[kept] = std::move(it->second);
        stored.erase(name);
    }
    damaged.erase(name);
    return {kept, DataStatus::success()};
}

}  // namespace tnd
