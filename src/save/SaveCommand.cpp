#include "save/SaveCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/Record.h"
#include "engine/data/DataFolder.h"
#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStores.h"
#include "save/MyFileObject.h"
#include "save/SaveCode.h"
#include "save/SaveCopies.h"
#include "save/SaveLock.h"

namespace tnd {

namespace {

constexpr const char* kStoreName = "tnd";
constexpr const char* kUsage =
    "usage: tindralis save dump [--data-dir DIR]\n"
    "       tindralis save export FILE [--data-dir DIR]\n"
    "       tindralis save import FILE [--data-dir DIR]\n";

// The data folder's storage services for one command.
struct Folder {
    explicit Folder(const std::string& path)
        : path(path), storage(path, PosixFileSystem::instance()), stores(path) {}
    std::string path;
    FolderStorage storage;
    SqliteKeyValueStores stores;
};

std::shared_ptr<MyFileObject> openAsTheGame(Folder& folder) {
    return MyFileObject::openReadOnly(kStoreName, folder.storage, folder.stores);
}

bool lockFolder(SaveLock& lock, std::ostream& err) {
    if (lock.acquire()) return true;
    if (lock.holder() != 0)
        err << "the game (process " << lock.holder() << ") is using this data folder; close it first\n";
    else
        err << "cannot lock the data folder: " << lock.error() << "\n";
    return false;
}

int dump(Folder& folder, std::ostream& out) {
    out << openAsTheGame(folder)->data.toJsonText(2) << "\n";
    return 0;
}

int exportCode(Folder& folder, const std::string& file, std::ostream& out, std::ostream& err) {
    SaveLock lock(folder.path);
    if (!lockFolder(lock, err)) return 1;
    std::shared_ptr<MyFileObject> store = openAsTheGame(folder);
    // Both copies unreadable: the record is only the store's stand-in, and a
    // code of it would back up nothing.
    if (store->FILE_STATUS() == MyFileObject::READ_FAILURE) {
        err << "neither copy of the save record can be read; nothing was exported\n";
        return 1;
    }
    std::string code = SaveCode::encode(store->data) + "\n";
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << code;
    stream.close();
    if (!stream) {
        err << file << ": cannot write the save code\n";
        return 1;
    }
    out << "exported the save record to " << file << "\n";
    return 0;
}

int importCode(Folder& folder, const std::string& file, std::ostream& out, std::ostream& err) {
    SaveLock lock(folder.path);
    if (!lockFolder(lock, err)) return 1;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        err << file << ": cannot read the file\n";
        return 1;
    }
    std::stringstream text;
    text << stream.rdbuf();
    ValueResult decoded = SaveCode::decode(text.str());
    if (!decoded.ok()) {
        err << file << ": " << decoded.status.message << "; nothing was changed\n";
        return 1;
    }

    std::shared_ptr<MyFileObject> current = openAsTheGame(folder);
    bool lowStorage = false;
    SaveCopies copies(kStoreName, folder.storage, folder.stores, lowStorage, false);
    if (copies.writeFile(copies.item("_import_backup"), current->data) != ERROR_TYPE_NONE) {
        err << "cannot keep the current record as a backup; nothing was changed\n";
        return 1;
    }
    // Newer than either copy, so that the next open takes it; at the top of
    // the range the counter stops, as the store's own flush does.
    Value record = std::move(decoded.value);
    Record imported(record);
    imported.set(rec::savelastIterator, std::min(current->loaded_iterator(), INT32_MAX - 1) + 1);
    imported.set(rec::used_mfo_version_no_logx, MyFileObject::version);
    // Earlier data that the next open would merge in is already part of the
    // replaced record (the backup), so it must not land on the imported one.
    std::optional<Value> earlier = copies.loadEarlierStore();
    if (earlier && RecordView(*earlier).get(rec::install) == 1) imported.set(rec::oldSharedObjectDataConvertedFlg, 1);
    bool written = copies.writeFile(copies.item("_prim"), record) == ERROR_TYPE_NONE;
    copies.secondaryDelete();
    written = copies.writeSecondary(record) && written;
    if (!folder.storage.exists(copies.item("_master")))
        written = copies.writeFlag(copies.item("_master")) == ERROR_TYPE_NONE && written;
    if (!written) {
        err << "the record was not written to every copy; the replaced record is in "
            << copies.item("_import_backup") << "\n";
        return 1;
    }
    copies.remove(copies.item("_errorlog"));
    copies.remove(copies.item("_reserve1"));
    copies.remove(copies.item("_reserve2"));
    out << "imported " << file << "; the replaced record is kept in " << folder.path
        << copies.item("_import_backup") << "\n";
    return 0;
}

}  // namespace

int runSaveCommand(const std::vector<std::string>& args, const std::string& dataDirOverride, std::ostream& out,
                   std::ostream& err) {
    std::vector<std::string> words;
    std::string dataDir = dataDirOverride;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--data-dir") {
            words.push_back(args[i]);
            continue;
        }
        if (i + 1 == args.size()) {
            err << kUsage;
            return 2;
        }
        dataDir = args[++i];
    }
    bool withFile = !words.empty() && (words[0] == "export" || words[0] == "import");
    bool valid = !words.empty() && (words[0] == "dump" ? words.size() == 1 : withFile && words.size() == 2);
    if (!valid) {
        err << kUsage;
        return 2;
    }
    std::error_code lookup;
    if (!dataDir.empty() && words[0] != "import" && !std::filesystem::is_directory(dataDir, lookup)) {
        err << dataDir << ": " << (lookup ? lookup.message() : "no such data folder") << "\n";
        return 1;
    }
    DataFolderResult folderPath = dataFolder(dataDir);
    if (!folderPath.ok()) {
        err << folderPath.status.message << "\n";
        return 1;
    }
    Folder folder(folderPath.path);
    if (words[0] == "dump") return dump(folder, out);
    if (words[0] == "export") return exportCode(folder, words[1], out, err);
    return importCode(folder, words[1], out, err);
}

int runSaveCommand(const std::vector<std::string>& args, const std::string& dataDirOverride) {
    return runSaveCommand(args, dataDirOverride, std::cout, std::cerr);
}

}  // namespace tnd
