#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/data/FakeKeyValueStores.h"
#include "engine/data/FaultyFileSystem.h"
#include "engine/data/FolderStorage.h"
#include "engine/data/Log.h"
#include "engine/data/TempFolder.h"
#include "save/MyFileObject.h"
#include "save/SaveChecksum.h"

namespace tnd {
// Values print as one line of JSON in failure messages.
inline void PrintTo(const Value& value, std::ostream* out) { *out << value.toJsonText(-1); }
}  // namespace tnd

namespace tnd::test {

// A store name in a temporary folder over a fault-injecting file system, with
// in-memory key-value stores; every test starts a new run of the process.
class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() : storage(folder.path(), fs) {
        MyFileObject::resetProcess();
        MyFileObject::useStorage(&storage, &kv);
        MyFileObject::setRootHost(nullptr);
        Log::setSink([this](const std::string& line) { logged.push_back(line); });
    }
    ~SaveFixture() override {
        MyFileObject::resetProcess();
        MyFileObject::setRootHost(nullptr);
        MyFileObject::useStorage(nullptr, nullptr);
        Log::setSink({});
    }

    // A new run of the game: every store closed, process-wide flags cleared.
    void restart() { MyFileObject::resetProcess(); }
    MyFileObject* open() { return MyFileObject::getLocal("tnd"); }

    static Value recordWith(int32_t counter, const std::string& from) {
        Value record = Value::emptyDict();
        record["savelastIterator"] = Value(counter);
        record["from"] = Value(from);
        return record;
    }
    // An initialised store whose copies hold the given counters.
    void writeCopies(int32_t prim, int32_t seco) {
        ASSERT_TRUE(storage.writeInt32BE("tnd_master", 1).ok());
        ASSERT_TRUE(storage.writeValue("tnd_prim", recordWith(prim, "prim")).ok());
        kv.stored["tnd_seco"].data = recordWith(seco, "seco").dict();
    }
    // What a copy holds, its checksum (which must fit) left out.
    static Value content(Value copy) {
        EXPECT_NE(SaveChecksum::checkAndStrip(copy), SaveChecksum::Check::Mismatch);
        return copy;
    }
    Value primary() { return content(storage.readValue("tnd_prim").value); }
    Value secondary() { return content(Value(kv.stored["tnd_seco"].data)); }
    // The names in the folder, or of the key-value stores, that begin so.
    std::vector<std::string> filesStarting(const std::string& prefix) {
        std::vector<std::string> names;
        for (const std::string& name : folder.entries())
            if (name.starts_with(prefix)) names.push_back(name);
        return names;
    }
    std::vector<std::string> storesStarting(const std::string& prefix) {
        std::vector<std::string> names;
        for (const auto& [name, stored] : kv.stored)
            if (name.starts_with(prefix)) names.push_back(name);
        return names;
    }
    size_t loggedWith(const std::string& part) {
        return static_cast<size_t>(std::count_if(logged.begin(), logged.end(),
                                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

    TempFolder folder;
    FaultyFileSystem fs;
    FolderStorage storage;
    FakeKeyValueStores kv;
    std::vector<std::string> logged;
};

}  // namespace tnd::test
