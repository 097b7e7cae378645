/*
 * Loads, repairs and saves named records, each held in memory as `data` and on storage in two
 * copies. getLocal() enters a store in the process-wide table and runs open(), which reads both
 * copies, picks or creates a record, imports earlier data and then follows the root's lifecycle.
 * flush() raises the save counter, chooses one copy and writes it; most write results go through
 * savingOutcome(), which keeps the shared failure flag and raises the notice. useStorage() must
 * come before the first getLocal(), and a root host must be set before a store opens for that
 * store to follow the lifecycle.
 */
#include "save/MyFileObject.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <vector>

#include "core/Record.h"
#include "engine/data/Log.h"
#include "save/SaveRecord.h"
#include "save/SaveRootHost.h"
#include "save/StorageAlert.h"
#include "save/StorageNotice.h"

namespace tnd {

namespace {

constexpr std::string_view kCounter = rec::savelastIterator.name;
constexpr std::string_view kVersionKey = rec::used_mfo_version_no_logx.name;
constexpr std::string_view kConvertedKey = rec::oldSharedObjectDataConvertedFlg.name;

// State shared by every store of the process.
struct Process {
    AppStorage* storage = nullptr;
    KeyValueStores* stores = nullptr;
    SaveRootHost* host = nullptr;
    // Owns the open stores; the raw pointers from getLocal() depend on this table and on `closed`.
    std::map<std::string, std::shared_ptr<MyFileObject>> open;
    std::vector<std::shared_ptr<MyFileObject>> closed;  // kept so old pointers only warn
    bool lessMemory = false;
    bool error = false;
    bool alert = false;
    int32_t resetDialog = 0;
    // Empty until initialise() or writePrimary() has measured it.
    std::optional<uint64_t> space;
    std::unique_ptr<StorageNotice> notice;  // on the root's display
    std::vector<int32_t> noticesWaiting;    // raised before a root was known
    bool damagedTold = false;               // once per run
    bool cannotSaveTold = false;            // once until saving works again
};

Process& process() {
    static Process state;
    return state;
}

// A copy without a readable value counts as 0, so it can never raise the maximum taken in open().
int32_t counterOf(const SaveCopies::Load& load) { return load.value ? load.value->get(kCounter).asInt() : 0; }

}  // namespace

// Stores that are already open keep the storage they were built with; only later getLocal() calls
// see the new one.
void MyFileObject::useStorage(AppStorage* storage, KeyValueStores* stores) {
    process().storage = storage;
    process().stores = stores;
}

// The old notice was built on the old host, so it goes before the host is replaced. Waiting kinds
// are passed straight to tell(), because requestNotice() has already marked them as told and would
// drop them.
void MyFileObject::setRootHost(SaveRootHost* host) {
    Process& p = process();
    if (host == p.host) return;
    p.notice.reset();
    p.host = host;
    if (!host) return;
    std::vector<int32_t> waiting = std::move(p.noticesWaiting);
    p.noticesWaiting.clear();
    for (int32_t kind : waiting) {
        if (!p.notice) p.notice = std::make_unique<StorageNotice>(*host);
        p.notice->tell(static_cast<StorageNotice::Kind>(kind));
    }
}

// The kind is marked as told even when it only waits for a root, so repeated failures do not pile
// up in the queue. A successful save clears the mark for CannotSave, not for Damaged.
void MyFileObject::requestNotice(int32_t kind) {
    Process& p = process();
    bool& told = kind == StorageNotice::Damaged ? p.damagedTold : p.cannotSaveTold;
    if (told) return;
    told = true;
    if (!p.host) {
        p.noticesWaiting.push_back(kind);
        return;
    }
    if (!p.notice) p.notice = std::make_unique<StorageNotice>(*p.host);
    p.notice->tell(static_cast<StorageNotice::Kind>(kind));
}

MyFileObject* MyFileObject::getLocal(const std::string& name) {
    Process& p = process();
    auto it = p.open.find(name);
    if (it != p.open.end()) return it->second.get();
    assert(p.storage && p.stores && "MyFileObject::getLocal before useStorage");
    std::shared_ptr<MyFileObject> store(new MyFileObject(name, *p.storage, *p.stores, false));
    // Entered before open() runs, so a getLocal() of the same name during opening would find this
    // store instead of making a second one.
    p.open[name] = store;
    store->open();
    return store.get();
}

// Nothing is flushed here: markClosed() empties `data`, so changes since the last successful flush
// are gone. The object itself moves to `closed`, which keeps old pointers valid.
void MyFileObject::close(const std::string& name) {
    Process& p = process();
    auto it = p.open.find(name);
    if (it == p.open.end()) return;
    it->second->markClosed();
    p.closed.push_back(it->second);
    p.open.erase(it);
}

std::shared_ptr<MyFileObject> MyFileObject::openReadOnly(const std::string& name, AppStorage& storage,
                                                         KeyValueStores& stores) {
    std::shared_ptr<MyFileObject> store(new MyFileObject(name, storage, stores, true));
    store->open();
    return store;
}

bool MyFileObject::LESS_MEMORY_FLG() { return process().lessMemory; }
bool MyFileObject::ERROR_FLG() { return process().error; }
bool MyFileObject::ALERT_FLG() { return process().alert; }
int32_t MyFileObject::RESET_DIALOG_FLG() { return process().resetDialog; }
std::optional<uint64_t> MyFileObject::spaceAvailable() { return process().space; }

int32_t MyFileObject::noticeShowing() {
    const Process& p = process();
    return p.notice ? p.notice->showing() : 0;
}

// The storage pointers and the root host are kept, so getLocal() works again without another
// useStorage().
void MyFileObject::resetProcess() {
    Process& p = process();
    for (auto& [name, store] : p.open) store->markClosed();
    p.open.clear();
    p.closed.clear();
    p.lessMemory = p.error = p.alert = false;
    p.resetDialog = 0;
    p.space.reset();
    p.notice.reset();
    p.noticesWaiting.clear();
    p.damagedTold = p.cannotSaveTold = false;
}

MyFileObject::MyFileObject(const std::string& name, AppStorage& storage, KeyValueStores& stores, bool readOnly)
    : copies_(name, storage, stores, readOnly) {
    setName("MyFileObject_" + name);
}

MyFileObject::~MyFileObject() { markClosed(); }

// Starts at 1, not 0: a counter above 0 is what lets open() recognise the record as saved data if
// the marker is lost.
Value MyFileObject::counterOnly() {
    Value record = Value::emptyDict();
    record[kCounter] = Value(1);
    return record;
}

// Both copies are read before anything is written, since the choice between them needs both
// counters. Example: with no marker, a primary at counter 12 and an unreadable secondary, the
// maximum is 12, so the marker is written again and the store opens as initialised.
void MyFileObject::open() {
    SaveCopies::Load prim = copies_.loadPrimary();
    SaveCopies::Load seco = copies_.loadSecondary();
    copies_.distrustUnchecked(prim, seco);
    bool marker = copies_.storage().exists(copies_.item("_master"));
    int32_t counter = std::max(counterOf(prim), counterOf(seco));
    if (!marker && counter > 0) {
        // A copy that counts its saves is current data: the marker was
        // lost, not the progress.
        logLine(copies_.item("_master") + " was missing, but the copies hold saved data (counter " +
                std::to_string(counter) + "); it is written again");
        DataStatus written = copies_.writeFlag(copies_.item("_master"));
        mastErrorFlg_ = SaveCopies::writeErrorType(written);
        markerMissing_ = !written.ok();
        // Holds even if the write failed: the data is still used, and markerMissing_ makes
        // completeStorage() try the marker again.
        marker = true;
    }
    if (marker)
        openInitialised(prim, seco);
    else
        openNew(prim, seco);
    SaveRecord::sanitise(data);
    // The imports end in a flush, so they are left out while saving is denied.
    if (!DENY_FLG_) importEarlierData();
    if (copies_.readOnly()) return;
    if (process().host) followLifecycle(*process().host);
}

void MyFileObject::openInitialised(SaveCopies::Load& prim, SaveCopies::Load& seco) {
    primErrorFlg_ = prim.errorType;
    secoErrorFlg_ = seco.errorType;
    std::string report;
    if (prim.value && seco.value) {
        // Read before either value is moved into `data`.
        int32_t primCounter = counterOf(prim);
        int32_t secoCounter = counterOf(seco);
        // On equal counters the primary wins: only flushes write it after
        // open, so it is never older than a secondary with the same counter.
        // The distance in 64 bits: stored counters can be any 32-bit values.
        int64_t primAhead = int64_t{primCounter} - secoCounter;
        if (primAhead >= 0) {
            data = std::move(*prim.value);
            loaded_iterator_ = primCounter;
            // A small lag is normal, as a flush writes one copy. With the primary at 12, a
            // secondary at 7 is left alone (distance 5), while one at 6 is rewritten (distance 6).
            // The same limit holds the other way round.
            if (primAhead > 5) writeSecondary();
        } else {
            data = std::move(*seco.value);
            loaded_iterator_ = secoCounter;
            if (-primAhead > 5) savingOutcome(writePrimary());
        }
        FILE_STATUS_ = READ_SUCCESS;
    } else if (prim.value) {
        FILE_STATUS_ = READ_PRIM_ONLY;
        data = std::move(*prim.value);
        loaded_iterator_ = data.get(kCounter).asInt();
        report = "the secondary could not be read (" + seco.reason + "); using the primary, counter " +
                 std::to_string(loaded_iterator_);
        rebuildSecondary(seco, report);
    } else if (seco.value) {
        FILE_STATUS_ = READ_SECO_ONLY;
        data = std::move(*seco.value);
        loaded_iterator_ = data.get(kCounter).asInt();
        report = "the primary could not be read (" + prim.reason + "); using the secondary, counter " +
                 std::to_string(loaded_iterator_);
        DataStatus written = writePrimary();
        savingOutcome(written);
        if (!written.ok()) report += "; it could not be written again";
    } else {
        openUnreadable(prim, seco);
        return;
    }
    // Reached only when at least one copy was readable; after openUnreadable() the error log
    // stays.
    copies_.remove(copies_.item("_errorlog"));
    if (!report.empty()) logLine(report);
}

// Only a damaged database is moved away first; one unreadable for another reason is written in
// place. Each outcome is added to the report that openInitialised() logs.
void MyFileObject::rebuildSecondary(const SaveCopies::Load& seco, std::string& report) {
    if (copies_.readOnly()) return;
    if (seco.damaged) {
        NameResult kept = copies_.setAsideSecondary();
        report += kept.ok() ? "; the damaged database is kept as " + kept.name : "; " + kept.status.message;
    }
    if (!writeSecondary().ok()) report += "; it could not be made again";
}

void MyFileObject::openUnreadable(const SaveCopies::Load& prim, const SaveCopies::Load& seco) {
    Process& p = process();
    FILE_STATUS_ = READ_FAILURE;
    // The caller gets a usable record even if nothing can be moved or written. A read-only store
    // stops after the log line, but it raises the process-wide error flag too.
    data = counterOnly();
    p.error = true;
    std::string report = "neither copy could be read (primary: " + prim.reason + "; secondary: " + seco.reason + ")";
    if (copies_.readOnly()) {
        logLine(report);
        return;
    }
    std::string kept;
    if (!setAsideUnreadable(kept)) {
        // They are never overwritten: saving waits until they are out of the way.
        DENY_FLG_ = true;
        unreadableKept_ = true;
        mastErrorFlg_ = SaveCopies::writeErrorType(copies_.writeFlag(copies_.item("_errorlog")));
        logLine(report + "; they cannot be moved aside (" + kept + "), so nothing is saved until they can");
        // No write was tried, so a failure is passed in by hand: it raises the failing state and
        // the CannotSave notice.
        savingOutcome(DataStatus::failure(DataError::Io, kept));
        return;
    }
    logLine(report + (kept.empty() ? "" : "; " + kept) + "; a new record starts");
    requestNotice(StorageNotice::Damaged);
    initialise();
    // Written after the initialisation, which deletes it; the next good open does.
    copies_.writeFlag(copies_.item("_errorlog"));
}

// On success `kept` holds the text for the log, empty if neither copy existed; on failure it holds
// the reason. If the primary moves and the secondary does not, the next attempt no longer finds
// the primary and goes on with the secondary.
bool MyFileObject::setAsideUnreadable(std::string& kept) {
    std::vector<std::string> names;
    if (copies_.storage().exists(copies_.item("_prim"))) {
        NameResult moved = copies_.setAsideFile(copies_.item("_prim"));
        if (!moved.ok()) {
            kept = moved.status.message;
            return false;
        }
        names.push_back(moved.name);
    }
    if (copies_.secondaryExists()) {
        NameResult moved = copies_.setAsideSecondary();
        if (!moved.ok()) {
            kept = moved.status.message;
            return false;
        }
        names.push_back(moved.name);
    }
    kept.clear();
    for (const std::string& name : names) kept += (kept.empty() ? "they are kept as " : " and ") + name;
    return true;
}

void MyFileObject::openNew(SaveCopies::Load& prim, SaveCopies::Load& seco) {
    // Fetched before initialise(), which overwrites the primary and resets the secondary.
    std::optional<Value> earlier = copies_.earlierCopy(prim, seco);
    bool initialised = initialise();
    FILE_STATUS_ = READ_INITIALIZE;
    if (earlier) {
        // Merged key by key over the fresh record: earlier values win, and keys they lack stay.
        for (const auto& [key, value] : earlier->dict()) data[key] = value;
        SaveRecord::sanitise(data);
        savingOutcome(writePrimary());
        writeSecondary();
        FILE_STATUS_ = READ_OLD_RESERVE;
        return;
    }
    if (!initialised) {
        data = counterOnly();
        process().error = true;
    }
}

// Runs on every open of a usable store, so that imported data reaches
// storage and the reserve copies of an earlier version are used.
void MyFileObject::importEarlierData() {
    // The reserves come second, so their values win where both sources have the same key.
    importEarlierStore();
    importReserves();
}

// Needs an unset converted flag and an earlier record whose install value is 1. The flag is set
// after the merge, so a value from the earlier record cannot undo it, and it is stored by the same
// flush.
void MyFileObject::importEarlierStore() {
    if (data.get(kConvertedKey).asInt() != 0) return;
    std::optional<Value> earlier = copies_.loadEarlierStore();
    if (!earlier || RecordView(*earlier).get(rec::install) != 1) return;
    for (const auto& [key, value] : earlier->dict()) data[key] = value;
    data[kConvertedKey] = Value(1);
    SaveRecord::sanitise(data);
    flush();
    FILE_STATUS_ = READ_OLD_RESERVE;
}

void MyFileObject::importReserves() {
    std::optional<Value> reserve = copies_.loadReserve();
    if (!reserve) return;
    for (const auto& [key, value] : reserve->dict()) data[key] = value;
    SaveRecord::sanitise(data);
    // The lifecycle is not followed yet during open(), so this flush aims at the primary.
    flush();
    FILE_STATUS_ = READ_OLD_RESERVE;
}

// The two Deactivate listeners bracket the others: a flush made by a listener between them sees 1
// and goes to the secondary, one made after the last sees 2 and writes only if the application is
// exiting. Activate sets 0, which means the primary.
void MyFileObject::followLifecycle(SaveRootHost& host) {
    host_ = &host;
    lifecycle_ = &host.lifecycle();
    lifecycleTokens_[0] = lifecycle_->add(LifecycleEvent::Deactivate, [this] { activationFlg_ = 1; },
                                          ListenerOrder::First);
    lifecycleTokens_[1] = lifecycle_->add(LifecycleEvent::Deactivate, [this] { activationFlg_ = 2; },
                                          ListenerOrder::Last);
    lifecycleTokens_[2] = lifecycle_->add(LifecycleEvent::Activate, [this] { activationFlg_ = 0; },
                                          ListenerOrder::First);
    lifecycleTokens_[3] = lifecycle_->add(LifecycleEvent::Exiting, [this] { exitFlg_ = 1; }, ListenerOrder::First);
}

// True only if both the primary and the marker were written. A failed secondary is just logged and
// marked stale, for completeStorage() to make later. If primary and marker both fail, the
// primary's failure is the one reported.
bool MyFileObject::initialise() {
    Process& p = process();
    data = counterOnly();
    DataStatus prim = copies_.writeFile(copies_.item("_prim"), data);
    primErrorFlg_ = SaveCopies::writeErrorType(prim);
    size_ = copies_.storage().fileSize(copies_.item("_prim")).value_or(0);
    DataStatus seco = copies_.resetSecondary();
    secondaryStale_ = !seco.ok();
    if (!seco.ok()) logLine("the secondary could not be made: " + seco.message);
    DataStatus master = copies_.writeFlag(copies_.item("_master"));
    mastErrorFlg_ = SaveCopies::writeErrorType(master);
    markerMissing_ = !master.ok();
    p.space = copies_.freeSpace();
    savingOutcome(prim.ok() ? master : prim);
    if (!prim.ok() || !master.ok()) return false;
    copies_.remove(copies_.item("_errorlog"));
    return true;
}

// Leaves the result to the caller, who passes it to savingOutcome(). The version is stamped into
// `data` itself, so secondaries written later carry it too.
DataStatus MyFileObject::writePrimary() {
    Process& p = process();
    p.space = copies_.freeSpace();
    data[kVersionKey] = Value(version);
    DataStatus written = copies_.writeFile(copies_.item("_prim"), data);
    primErrorFlg_ = SaveCopies::writeErrorType(written);
    p.space = copies_.freeSpace();
    return written;
}

DataStatus MyFileObject::writeSecondary() {
    DataStatus written = copies_.writeSecondary(data);
    secoErrorFlg_ = SaveCopies::writeErrorType(written);
    secondaryStale_ = !written.ok();
    return written;
}

// Logs only when the state changes, not at every failed save. A busy database leaves the failing
// state as it was.
void MyFileObject::savingOutcome(const DataStatus& written) {
    if (copies_.readOnly()) return;
    Process& p = process();
    if (written.ok()) {
        if (p.lessMemory) logLine("saving works again");
        p.lessMemory = false;
        p.cannotSaveTold = false;  // a later failure is told again
        return;
    }
    // A busy database is no fault of the storage; the next flush retries.
    if (written.error == DataError::Busy) return;
    if (!p.lessMemory) logLine("cannot save (" + written.message + "); the game goes on and tries again at the next save");
    p.lessMemory = true;
    requestNotice(StorageNotice::CannotSave);
}

// Failures here are not reported to savingOutcome(); the flags stay set and the next successful
// flush tries again. A secondary made here carries the primary's counter, a tie that the primary
// wins at open.
void MyFileObject::completeStorage() {
    if (markerMissing_) {
        DataStatus written = copies_.writeFlag(copies_.item("_master"));
        mastErrorFlg_ = SaveCopies::writeErrorType(written);
        markerMissing_ = !written.ok();
    }
    // A pin keeps the other copy untouched (see flush).
    if (secondaryStale_ && IGNORE_FLG_ == 0 && LAST_WRITE_NO_ == 1) writeSecondary();
}

// Marking the secondary stale makes completeStorage() create it once the primary has been written.
bool MyFileObject::retrySetAside() {
    if (!unreadableKept_) return false;
    std::string kept;
    if (!setAsideUnreadable(kept)) return false;
    logLine("the unreadable copies are out of the way now (" + kept + "); saving goes on");
    DENY_FLG_ = false;
    unreadableKept_ = false;
    secondaryStale_ = true;
    return true;
}

// A refused flush returns before the counter moves, but a failed write has already used its
// number: from 7, a failure at 8 is followed by a save at 9. Gaps do no harm, as open() only
// compares the counters.
bool MyFileObject::flush() {
    if (closedWarning()) return false;
    Process& p = process();
    if (p.alert) return false;
    if (DENY_FLG_ && !retrySetAside()) return false;
    // The counter stops at the top: wrapping round would make the newest
    // copy look like the oldest at the next open.
    if (loaded_iterator_ < INT32_MAX) ++loaded_iterator_;
    data[kCounter] = Value(loaded_iterator_);

    // A pin overrides the lifecycle. Without one, activation 0 gives the primary, 1 the secondary,
    // and 2 the secondary when exiting, otherwise no copy at all.
    int32_t target = IGNORE_FLG_;
    if (target == 0) {
        if (activationFlg_ == 0)
            target = 1;
        else if (activationFlg_ == 1 || exitFlg_ == 1)
            target = 2;
        if (target != 0) LAST_WRITE_NO_ = target;
    }
    bool written = false;
    if (target != 0) {
        DataStatus outcome = target == 1 ? writePrimary() : writeSecondary();
        savingOutcome(outcome);
        written = outcome.ok();
    }
    // Pins the copy last aimed at, so the other one keeps its last good record. If the primary
    // fails at counter 8 while the secondary holds 6, later flushes retry the primary and 6 stays
    // readable. A flush with no target pins too, unless no copy was ever chosen.
    if (!written && IGNORE_FLG_ == 0) IGNORE_FLG_ = LAST_WRITE_NO_;
    if (!written) return false;
    completeStorage();
    // Printed only once the copy is on storage: what a flush acknowledges.
    if (Log::verbose())
        logVerbose(storeName() + ": saved, counter " + std::to_string(loaded_iterator_) + " in the " +
                   (target == 1 ? "primary" : "secondary"));
    return true;
}

// loaded_iterator_ is not reset: cleared at 40, the store writes a record with counter 1, and the
// next flush saves 41.
void MyFileObject::clear() {
    if (closedWarning()) return;
    copies_.remove(copies_.item("_master"));
    copies_.remove(copies_.item("_prim"));
    copies_.remove(copies_.item("_errorlog"));
    initialise();
}

// This alone does not reset the store: open() writes the marker again if a copy has a counter
// above 0.
void MyFileObject::masterDelete() {
    if (!closedWarning()) copies_.remove(copies_.item("_master"));
}

void MyFileObject::primaryDelete() {
    if (!closedWarning()) copies_.remove(copies_.item("_prim"));
}

void MyFileObject::secondaryDelete() {
    if (!closedWarning()) copies_.secondaryDelete();
}

uint64_t MyFileObject::size() {
    if (closedWarning()) return 0;
    return size_;
}

// Tells what open() found, not what was saved since: a store created in this run stays false after
// its flushes.
bool MyFileObject::isExist() {
    if (closedWarning()) return false;
    return FILE_STATUS_ != READ_INITIALIZE && FILE_STATUS_ != READ_FAILURE;
}

// Needs the root known at open, so read-only stores return here. One alert at a time serves the
// whole process, and while it is up no store can flush.
void MyFileObject::viewAlertMessage() {
    if (closedWarning()) return;
    Process& p = process();
    if (p.alert || !host_) return;
    auto self = p.open.find(storeName());
    assert(self != p.open.end() && self->second.get() == this && "viewAlertMessage on a store outside the table");
    // The flag refuses every flush, so it is raised only when the alert is
    // up and offers its reset.
    alert_ = std::make_unique<StorageAlert>(*host_, *this, p.resetDialog);
    p.alert = alert_->show(self->second);
    if (!p.alert) alert_.reset();
}

// Resets all stores in the table, not just the one with the alert. initialise() writes directly,
// so the alert flag that blocks flush() does not stop it.
void MyFileObject::initialiseAllOpenStores() {
    for (auto& [name, store] : process().open) store->initialise();
}

// True means the caller must stop and return its neutral value.
bool MyFileObject::closedWarning() {
    if (!CLOSED_FLG_) return false;
    logLine("★警告対象★：" + storeName() +
            "：クローズ宣言をしたものへアクセスしています\u3000再度getLocalをするまで処理は全て無効化されます");
    return true;
}

// May run more than once, from close(), resetProcess() and the destructor; only the first call
// acts. The lifecycle listeners capture `this`, so they are released before the store can go.
void MyFileObject::markClosed() {
    if (CLOSED_FLG_) return;
    CLOSED_FLG_ = true;
    if (lifecycle_)
        for (Subscription& token : lifecycleTokens_) token.reset();
    lifecycle_ = nullptr;
    alert_.reset();
    data = Value::emptyDict();
}

}  // namespace tnd
