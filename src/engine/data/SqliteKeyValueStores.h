#pragma once

#include "engine/data/KeyValueStores.h"

namespace tnd {

// Key-value stores on SQLite: one database file per store, named
// "<name>.kvs.sqlite" in the folder, one row per key with the value's AMF3
// bytes. A flush is one transaction that fails at once (Pending) when
// another connection holds the database. A file that is not a database, a
// folder or FIFO in its place, a table of another shape, an unreadable row
// or an unwritable folder gives an error, never a crash or a wait.
// Read-only stores (for reading a save on read-only media) open databases
// as immutable files, create nothing and refuse every write.
class SqliteKeyValueStores : public KeyValueStores {
public:
    explicit SqliteKeyValueStores(std::string folder, bool readOnly = false);

    KeyValueStoreOpen open(const std::string& name) override;
    bool exists(const std::string& name) override;
    std::optional<double> modificationTime(const std::string& name) override;
    NameResult setAside(const std::string& name) override;

    std::string pathOf(const std::string& name) const;

private:
    std::string folderPath;
    bool readOnly;
};

}  // namespace tnd
