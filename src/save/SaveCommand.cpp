/*
 * Runs the dump, export and import actions on one data folder. The arguments are reduced to an
 * action and at most one file, then the folder is resolved and its storage services are set up,
 * read-only unless importing. Dump and export load the record through MyFileObject and print it or
 * write it out as a save code. Import takes the folder lock, reads and cleans the new record and
 * backs up the current one before it replaces the primary file and the secondary store.
 */
#include "save/SaveCommand.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "core/Record.h"
#include "engine/data/DataFolder.h"
#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/RegularFile.h"
#include "engine/data/SqliteKeyValueStores.h"
#include "save/MyFileObject.h"
#include "save/SaveCode.h"
#include "save/SaveCopies.h"
#include "save/SaveLock.h"
#include "save/SaveRecord.h"
#include "save/SaveRecordJson.h"

namespace tnd {

namespace {

constexpr const char* kStoreName = "tnd";
constexpr const char* kUsage =
    "usage: tindralis save dump [--data-dir DIR]\n"
    "       tindralis save export FILE [--data-dir DIR]\n"
    "       tindralis save import FILE [--data-dir DIR]\n";

// The data folder's storage services for one command; read-only ones open
// the database as an immutable file and create nothing.
struct Folder {
    // SaveCopies keeps references to storage and stores, so a Folder has to outlive the objects
    // built on it.
    Folder(const std::string& path, bool readOnly)
        : path(path), storage(path, PosixFileSystem::instance()), stores(path, readOnly) {}
    std::string path;
    FolderStorage storage;
    SqliteKeyValueStores stores;
};

std::shared_ptr<MyFileObject> openAsTheGame(Folder& folder) {
    return MyFileObject::openReadOnly(kStoreName, folder.storage, folder.stores);
}

// A holder that is not positive has no process number to show. Both callers come here only with a
// nonzero holder.
void gameRunning(int holder, std::ostream& err) {
    if (holder > 0)
        err << "the game (process " << holder << ") is using this data folder; close it first\n";
    else
        err << "another process is using this data folder; close it first\n";
}

bool lockFolder(SaveLock& lock, std::ostream& err) {
    if (lock.acquire()) return true;
    // A negative holder still counts as the folder being in use; with zero, only the lock's own
    // error text can explain the failure.
    if (lock.holder() != 0)
        gameRunning(lock.holder(), err);
    else
        err << "cannot lock the data folder: " << lock.error() << "\n";
    return false;
}

// Both copies unreadable: the record is only the store's stand-in.
bool readable(const MyFileObject& store, std::ostream& err, const char* consequence) {
    if (store.FILE_STATUS() != MyFileObject::READ_FAILURE) return true;
    err << "neither copy of the save record can be read; " << consequence << "\n";
    return false;
}

int dump(Folder& folder, std::ostream& out, std::ostream& err) {
    std::shared_ptr<MyFileObject> store = openAsTheGame(folder);
    if (!readable(*store, err, "nothing to print")) return 1;
    out << store->data.toJsonText(2) << "\n";
    return 0;
}

// Why an export must not write to file, or nothing when it may.
std::string exportRefusal(const std::string& file, const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path(file);
    if (!FolderStorage::isPlainName(path.filename().string())) return file + ": is not a file name";
    // Where the code would land, a link followed.
    fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
    fs::path folder = fs::weakly_canonical(dataDir, ec);
    if (ec) return file + ": " + ec.message();
    std::string name = target.filename().string();
    // In the data folder "tnd_notes.txt" is refused and "my_tnd.txt" is not. Because target has
    // its links resolved, a link elsewhere that points to tnd_prim in this folder is refused too.
    bool gameFile = name.starts_with("tnd") || name.starts_with(".tnd");
    if (target.parent_path() == folder && gameFile) return file + ": is one of the game's own files; choose another name";
    fs::file_status status = fs::status(path, ec);
    // A file that is not there yet fails exists and may be created; a directory exists without
    // being a regular file and is refused.
    if (fs::exists(status) && !fs::is_regular_file(status)) return file + ": is not a plain file";
    return "";
}

int exportCode(Folder& folder, const std::string& file, std::ostream& out, std::ostream& err) {
    if (int holder = SaveLock::holderOf(folder.path)) {
        gameRunning(holder, err);
        return 1;
    }
    std::string refusal = exportRefusal(file, folder.path);
    if (!refusal.empty()) {
        err << refusal << "; nothing was exported\n";
        return 1;
    }
    std::shared_ptr<MyFileObject> store = openAsTheGame(folder);
    if (!readable(*store, err, "nothing was exported")) return 1;
    // The newline ends the text file properly, and SaveCode::decode trims it again.
    std::string code = SaveCode::encode(store->data) + "\n";
    // Written whole (temporary file, renamed over) or not at all.
    std::filesystem::path path(file);
    // A bare name such as "save.txt" has an empty parent path, which stands for the current
    // folder.
    std::string parent = path.parent_path().empty() ? "." : path.parent_path().string();
    FolderStorage target(parent, PosixFileSystem::instance());
    DataStatus written = target.writeBytes(path.filename().string(),
                                           std::span(reinterpret_cast<const uint8_t*>(code.data()), code.size()));
    if (!written.ok()) {
        err << written.message << "; nothing was exported\n";
        return 1;
    }
    out << "exported the save record to " << file << "\n";
    return 0;
}

// The record in a file: a save code, or the JSON that dump prints.
ValueResult readRecord(const std::string& file) {
    TextResult text = readRegularFile(file);
    if (!text.ok()) return {Value(), text.status};
    size_t first = text.text.find_first_not_of(" \t\r\n");
    // A save code starts with a letter, so a leading brace or bracket settles the format. A file
    // of blanks goes to SaveCode::decode, which refuses it for its missing prefix.
    bool json = first != std::string::npos && (text.text[first] == '{' || text.text[first] == '[');
    ValueResult read = json ? SaveRecordJson::read(text.text) : SaveCode::decode(text.text);
    if (read.ok()) return read;
    read.status.message = file + ": " + read.status.message;
    return read;
}

// Sets both copies aside when neither can be read, so that the import
// overwrites nothing; false (with the reason in err) when that fails.
bool setAsideUnreadable(SaveCopies& copies, std::ostream& out, std::ostream& err) {
    std::vector<NameResult> kept;
    if (copies.storage().exists(copies.item("_prim"))) kept.push_back(copies.setAsideFile(copies.item("_prim")));
    if (copies.secondaryExists()) kept.push_back(copies.setAsideSecondary());
    // Both moves have been tried by now, so a failed import can leave one copy under its new name;
    // nothing is renamed back.
    for (const NameResult& moved : kept) {
        if (!moved.ok()) {
            err << "the unreadable copies cannot be moved aside (" << moved.status.message << "); nothing was imported\n";
            return false;
        }
        out << "the unreadable copy is kept as " << moved.name << "\n";
    }
    return true;
}

int importRecord(Folder& folder, const std::string& file, std::ostream& out, std::ostream& err) {
    // The lock object lives until the function returns, so it spans the load of the current
    // record, the backup and the writes.
    SaveLock lock(folder.path);
    if (!lockFolder(lock, err)) return 1;
    // The file is read before anything is written, so a bad one ends the import with the stored
    // copies as they were.
    ValueResult read = readRecord(file);
    if (!read.ok()) {
        err << read.status.message << "; nothing was changed\n";
        return 1;
    }
    Value record = std::move(read.value);
    // A checksum key from the file belongs to other content; writeFile and replaceSecondary stamp
    // their own.
    record.dict().erase(std::string(rec::mfo_checksum.name));
    // Loaded copies get the same type restoration in SaveCopies; here it comes before the values
    // are sanitised.
    SaveRecord::restoreTypes(record);
    SaveRecord::sanitise(record);

    std::shared_ptr<MyFileObject> current = openAsTheGame(folder);
    SaveCopies copies(kStoreName, folder.storage, folder.stores, false);
    // The backup has to succeed before either copy is touched. After a READ_FAILURE it holds no
    // real progress, which is why the unreadable originals are then moved aside as well.
    DataStatus backup = copies.writeFile(copies.item("_import_backup"), current->data);
    if (!backup.ok()) {
        err << "cannot keep the current record as a backup (" << backup.message << "); nothing was changed\n";
        return 1;
    }
    if (current->FILE_STATUS() == MyFileObject::READ_FAILURE && !setAsideUnreadable(copies, out, err)) return 1;
    // Newer than either copy, so that the next open takes it; at the top of
    // the range the counter stops, as the store's own flush does.
    Record imported(record);
    // A loaded counter of 41 gives 42. At INT32_MAX, min gives INT32_MAX - 1 and the sum is
    // INT32_MAX again, so the addition cannot overflow.
    imported.set(rec::savelastIterator, std::min(current->loaded_iterator(), INT32_MAX - 1) + 1);
    imported.set(rec::used_mfo_version_no_logx, MyFileObject::version);
    // Earlier data that the next open would merge in is already part of the
    // replaced record (the backup), so it must not land on the imported one.
    std::optional<Value> earlier = copies.loadEarlierStore();
    // When the earlier store is missing, cannot be opened or lacks the install mark, the flag
    // stays as the imported record has it.
    if (earlier && RecordView(*earlier).get(rec::install) == 1) imported.set(rec::oldSharedObjectDataConvertedFlg, 1);
    // Each write runs only if the one before it succeeded. The marker comes last, so a folder that
    // had none gets it only once both copies are in place.
    DataStatus written = copies.writeFile(copies.item("_prim"), record);
    if (written.ok()) written = copies.replaceSecondary(record);
    if (written.ok() && !folder.storage.exists(copies.item("_master")))
        written = copies.writeFlag(copies.item("_master"));
    // The primary may already hold the new record here while the secondary does not, so the
    // message names the backup.
    if (!written.ok()) {
        err << "the record was not written to every copy (" << written.message << "); the replaced record is in "
            << copies.item("_import_backup") << "\n";
        return 1;
    }
    // These belong to the replaced record, and loadReserve would still find the reserve files.
    // They go only after the writes succeeded, and a failed removal is logged without failing the
    // import.
    copies.remove(copies.item("_errorlog"));
    copies.remove(copies.item("_reserve1"));
    copies.remove(copies.item("_reserve2"));
    out << "imported " << file << "; the replaced record is kept in " << folder.path << copies.item("_import_backup")
        << "\n";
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
        // The option may stand before or after the action; when it is repeated the last folder
        // wins, and it replaces dataDirOverride.
        dataDir = args[++i];
    }
    bool withFile = !words.empty() && (words[0] == "export" || words[0] == "import");
    // "dump x" and a lone "export" are both usage errors, as is an unknown action, for which
    // withFile is false.
    bool valid = !words.empty() && (words[0] == "dump" ? words.size() == 1 : withFile && words.size() == 2);
    if (!valid) {
        err << kUsage;
        return 2;
    }
    // This one flag decides both how the folder is resolved and how its database is opened.
    bool readOnly = words[0] != "import";
    DataFolderResult folderPath = dataFolder(dataDir, readOnly ? DataFolderUse::ReadOnly : DataFolderUse::ReadWrite);
    if (!folderPath.ok()) {
        err << folderPath.status.message << "\n";
        return 1;
    }
    Folder folder(folderPath.path, readOnly);
    if (words[0] == "dump") return dump(folder, out, err);
    if (words[0] == "export") return exportCode(folder, words[1], out, err);
    return importRecord(folder, words[1], out, err);
}

int runSaveCommand(const std::vector<std::string>& args, const std::string& dataDirOverride) {
    return runSaveCommand(args, dataDirOverride, std::cout, std::cerr);
}

}  // namespace tnd
