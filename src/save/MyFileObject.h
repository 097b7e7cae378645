#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/data/Value.h"
#include "engine/display/Sprite.h"
#include "engine/system/Lifecycle.h"
#include "save/SaveCopies.h"

namespace tnd {

class AppStorage;
class KeyValueStores;
class SaveRootHost;
class StorageAlert;
class StorageNotice;

// The redundant save store: the save record kept in two copies, a primary
// file N_prim (AMF3, replaced atomically) and a secondary key-value store
// N_seco, each with a checksum, and a marker N_master that says the store
// is initialised (copies with a save counter above 0 say so too, should the
// marker be lost). At open the copy with the higher save counter wins, the
// record is brought into shape (SaveRecord::sanitise), and a copy that is
// unreadable or far behind is rewritten from it (a damaged database is set
// aside and made again); when neither copy can be read both are set aside,
// never deleted, and a new record starts. A flush writes one copy, chosen
// by the lifecycle state, and pins every later flush of the run to a copy
// whose write failed. Storage faults never escape and never stop saving for
// good: a refused flush is retried at the next one, and the player is told
// by the storage notice. The store is a display node so that it can carry
// its storage alert.
class MyFileObject : public Sprite {
public:
    enum Status : int32_t {
        READ_SUCCESS = 0,
        READ_FAILURE = 1,
        READ_PRIM_ONLY = 2,
        READ_SECO_ONLY = 3,
        READ_INITIALIZE = 4,
        READ_OLD_RESERVE = 5,
    };

    static constexpr const char* version = "1.0.5";
    static constexpr const char* description = "クローズコマンドを追記しました";

    // The storage every store of the process uses; set once before the first
    // getLocal (the launcher: the data folder; tests: a temporary folder).
    static void useStorage(AppStorage* storage, KeyValueStores* stores);
    // The registered application root, or null; see SaveRootHost. Notices
    // raised before a root is known show when it is set.
    static void setRootHost(SaveRootHost* host);

    // The open store of that name, opened on first use; owned by the table
    // of open stores. The pointer stays valid (a closed store only warns)
    // until resetProcess.
    static MyFileObject* getLocal(const std::string& name);
    static void close(const std::string& name);
    // The store as getLocal would open it, writing and deleting nothing: no
    // rewrite of copies, no marker, no import into storage. Not in the table.
    static std::shared_ptr<MyFileObject> openReadOnly(const std::string& name, AppStorage& storage,
                                                      KeyValueStores& stores);

    // Process-wide state. LESS_MEMORY_FLG: the last write of a copy failed
    // (full disk, read-only or failing storage); the next flush tries again
    // and a successful write clears it.
    static bool LESS_MEMORY_FLG();
    static bool ERROR_FLG();
    static bool ALERT_FLG();
    static int32_t RESET_DIALOG_FLG();
    static std::optional<uint64_t> spaceAvailable();
    // The storage notice's kind on screen, 0 for none.
    static int32_t noticeShowing();
    // Closes every store and clears the process-wide state: a new run.
    static void resetProcess();

    ~MyFileObject() override;

    Value data;

    bool flush();
    void clear();
    void masterDelete();
    void primaryDelete();
    void secondaryDelete();
    uint64_t size();
    bool isExist();
    void viewAlertMessage();

    const std::string& storeName() const { return copies_.name(); }
    int32_t loaded_iterator() const { return loaded_iterator_; }
    int32_t FILE_STATUS() const { return FILE_STATUS_; }
    int32_t primErrorFlg() const { return primErrorFlg_; }
    int32_t secoErrorFlg() const { return secoErrorFlg_; }
    int32_t mastErrorFlg() const { return mastErrorFlg_; }
    bool DENY_FLG() const { return DENY_FLG_; }
    int32_t IGNORE_FLG() const { return IGNORE_FLG_; }
    int32_t LAST_WRITE_NO() const { return LAST_WRITE_NO_; }
    int32_t activationFlg() const { return activationFlg_; }
    int32_t exitFlg() const { return exitFlg_; }
    bool CLOSED_FLG() const { return CLOSED_FLG_; }

    // Called by the alert when the player confirms the reset.
    static void initialiseAllOpenStores();

private:
    MyFileObject(const std::string& name, AppStorage& storage, KeyValueStores& stores, bool readOnly);
    void open();
    void openInitialised(SaveCopies::Load& prim, SaveCopies::Load& seco);
    void openNew(SaveCopies::Load& prim, SaveCopies::Load& seco);
    void openUnreadable(const SaveCopies::Load& prim, const SaveCopies::Load& seco);
    // Moves the unreadable copies out of the way; false (and why) when one cannot be.
    bool setAsideUnreadable(std::string& kept);
    void rebuildSecondary(const SaveCopies::Load& seco, std::string& report);
    void importEarlierData();
    void importEarlierStore();
    void importReserves();
    void followLifecycle(SaveRootHost& host);
    bool initialise();
    DataStatus writePrimary();
    DataStatus writeSecondary();
    // After a write of a copy: the process-wide failing state, the log and the notice.
    void savingOutcome(const DataStatus& written);
    // After a successful flush: what an earlier failure left undone.
    void completeStorage();
    // A denied flush: the unreadable copies are set aside now if they can be.
    bool retrySetAside();
    static void requestNotice(int32_t kind);
    bool closedWarning();
    void markClosed();
    static Value counterOnly();

    SaveCopies copies_;
    int32_t loaded_iterator_ = 0;
    int32_t FILE_STATUS_ = READ_FAILURE;
    int32_t primErrorFlg_ = ERROR_TYPE_NONE;
    int32_t secoErrorFlg_ = ERROR_TYPE_NONE;
    int32_t mastErrorFlg_ = ERROR_TYPE_NONE;
    bool DENY_FLG_ = false;
    int32_t IGNORE_FLG_ = 0;
    int32_t LAST_WRITE_NO_ = 0;
    int32_t activationFlg_ = 0;
    int32_t exitFlg_ = 0;
    bool CLOSED_FLG_ = false;
    uint64_t size_ = 0;
    bool unreadableKept_ = false;  // DENY_FLG_: unreadable copies wait to be set aside
    bool markerMissing_ = false;   // the marker could not be written
    bool secondaryStale_ = false;  // the secondary could not be written at open

    SaveRootHost* host_ = nullptr;  // the root known at open, if any
    Lifecycle* lifecycle_ = nullptr;
    Subscription lifecycleTokens_[4];
    std::unique_ptr<StorageAlert> alert_;
};

}  // namespace tnd
