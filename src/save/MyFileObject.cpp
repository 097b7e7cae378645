#include "save/MyFileObject.h"

#include <cassert>
#include <map>
#include <vector>

#include "core/Record.h"
#include "engine/data/Log.h"
#include "save/SaveRootHost.h"
#include "save/StorageAlert.h"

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
    std::map<std::string, std::shared_ptr<MyFileObject>> open;
    std::vector<std::shared_ptr<MyFileObject>> closed;  // kept so old pointers only warn
    bool lessMemory = false;
    bool error = false;
    bool alert = false;
    int32_t resetDialog = 0;
    std::optional<uint64_t> space;
};

Process& process() {
    static Process state;
    return state;
}

}  // namespace

void MyFileObject::useStorage(AppStorage* storage, KeyValueStores* stores) {
    process().storage = storage;
    process().stores = stores;
}

void MyFileObject::setRootHost(SaveRootHost* host) { process().host = host; }

MyFileObject* MyFileObject::getLocal(const std::string& name) {
    Process& p = process();
    auto it = p.open.find(name);
    if (it != p.open.end()) return it->second.get();
    assert(p.storage && p.stores && "MyFileObject::getLocal before useStorage");
    std::shared_ptr<MyFileObject> store(new MyFileObject(name, *p.storage, *p.stores, false));
    p.open[name] = store;
    store->open();
    return store.get();
}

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

void MyFileObject::resetProcess() {
    Process& p = process();
    for (auto& [name, store] : p.open) store->markClosed();
    p.open.clear();
    p.closed.clear();
    p.lessMemory = p.error = p.alert = false;
    p.resetDialog = 0;
    p.space.reset();
}

MyFileObject::MyFileObject(const std::string& name, AppStorage& storage, KeyValueStores& stores, bool readOnly)
    : copies_(name, storage, stores, process().lessMemory, readOnly) {
    setName("MyFileObject_" + name);
}

MyFileObject::~MyFileObject() { markClosed(); }

Value MyFileObject::counterOnly() {
    Value record = Value::emptyDict();
    record[kCounter] = Value(1);
    return record;
}

void MyFileObject::open() {
    Process& p = process();
    if (p.lessMemory) {
        data = Value::emptyDict();
        return;
    }
    if (copies_.storage().exists(copies_.item("_master")))
        openInitialised();
    else
        openNew();
    if (!DENY_FLG_ && !p.lessMemory) importEarlierData();
    if (copies_.readOnly()) return;
    if (p.host) followLifecycle(*p.host);
    if (p.error || p.lessMemory) viewAlertMessage();
}

void MyFileObject::openInitialised() {
    SaveCopies::Load prim = copies_.loadPrimary();
    SaveCopies::Load seco = copies_.loadSecondary();
    primErrorFlg_ = prim.errorType;
    secoErrorFlg_ = seco.errorType;

    if (prim.value && seco.value) {
        int32_t primCounter = prim.value->get(kCounter).asInt();
        int32_t secoCounter = seco.value->get(kCounter).asInt();
        // On equal counters the primary wins: only flushes write it after
        // open, so it is never older than a secondary with the same counter.
        // The distance in 64 bits: stored counters can be any 32-bit values.
        int64_t primAhead = int64_t{primCounter} - secoCounter;
        if (primAhead >= 0) {
            data = std::move(*prim.value);
            loaded_iterator_ = primCounter;
            if (primAhead > 5) writeSecondary();
        } else {
            data = std::move(*seco.value);
            loaded_iterator_ = secoCounter;
            if (-primAhead > 5) writePrimary();
        }
        FILE_STATUS_ = READ_SUCCESS;
    } else if (prim.value) {
        FILE_STATUS_ = READ_PRIM_ONLY;
        data = std::move(*prim.value);
        loaded_iterator_ = data.get(kCounter).asInt();
        writeSecondary();
    } else if (seco.value) {
        FILE_STATUS_ = READ_SECO_ONLY;
        data = std::move(*seco.value);
        loaded_iterator_ = data.get(kCounter).asInt();
        writePrimary();
    } else {
        FILE_STATUS_ = READ_FAILURE;
        if (prim.errorType != ERROR_TYPE_NONE && seco.errorType != ERROR_TYPE_NONE) {
            mastErrorFlg_ = copies_.writeFlag(copies_.item("_errorlog"));
            DENY_FLG_ = true;
            process().error = true;
        }
        data = counterOnly();
        return;
    }
    copies_.remove(copies_.item("_errorlog"));
}

void MyFileObject::openNew() {
    std::optional<Value> earlier = copies_.loadEarlierCopy();
    bool initialised = initialise();
    FILE_STATUS_ = READ_INITIALIZE;
    if (earlier && !process().lessMemory) {
        for (const auto& [key, value] : earlier->dict()) data[key] = value;
        writePrimary();
        writeSecondary();
        FILE_STATUS_ = READ_OLD_RESERVE;
        return;
    }
    if (!initialised) {
        data = counterOnly();
        DENY_FLG_ = true;
        process().error = true;
    }
}

// Runs on every open of a usable store, so that imported data reaches
// storage and the reserve copies of an earlier version are used.
void MyFileObject::importEarlierData() {
    importEarlierStore();
    importReserves();
}

void MyFileObject::importEarlierStore() {
    if (data.get(kConvertedKey).asInt() != 0) return;
    std::optional<Value> earlier = copies_.loadEarlierStore();
    if (!earlier || RecordView(*earlier).get(rec::install) != 1) return;
    for (const auto& [key, value] : earlier->dict()) data[key] = value;
    data[kConvertedKey] = Value(1);
    flush();
    FILE_STATUS_ = READ_OLD_RESERVE;
}

void MyFileObject::importReserves() {
    std::optional<Value> reserve = copies_.loadReserve();
    if (!reserve) return;
    for (const auto& [key, value] : reserve->dict()) data[key] = value;
    flush();
    FILE_STATUS_ = READ_OLD_RESERVE;
}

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

bool MyFileObject::initialise() {
    Process& p = process();
    if (p.lessMemory) return false;
    data = counterOnly();
    primErrorFlg_ = copies_.writeFile(copies_.item("_prim"), data);
    size_ = copies_.storage().fileSize(copies_.item("_prim")).value_or(0);
    if (p.lessMemory) return false;
    copies_.resetSecondary();
    mastErrorFlg_ = copies_.writeFlag(copies_.item("_master"));
    p.space = copies_.freeSpace();
    if (p.lessMemory) return false;
    if (primErrorFlg_ != ERROR_TYPE_NONE || mastErrorFlg_ != ERROR_TYPE_NONE) return false;
    copies_.remove(copies_.item("_errorlog"));
    return true;
}

bool MyFileObject::writePrimary() {
    Process& p = process();
    p.space = copies_.freeSpace();
    data[kVersionKey] = Value(version);
    primErrorFlg_ = copies_.writeFile(copies_.item("_prim"), data);
    p.space = copies_.freeSpace();
    return primErrorFlg_ == ERROR_TYPE_NONE && !p.lessMemory;
}

bool MyFileObject::writeSecondary() {
    bool written = copies_.writeSecondary(data);
    secoErrorFlg_ = written ? ERROR_TYPE_NONE : ERROR_TYPE_WRITE_Error;
    return written;
}

bool MyFileObject::flush() {
    if (closedWarning()) return false;
    Process& p = process();
    if (p.alert || p.lessMemory || DENY_FLG_) return false;
    // The counter stops at the top: wrapping round would make the newest
    // copy look like the oldest at the next open.
    if (loaded_iterator_ < INT32_MAX) ++loaded_iterator_;
    data[kCounter] = Value(loaded_iterator_);

    int32_t target = IGNORE_FLG_;
    if (target == 0) {
        if (activationFlg_ == 0)
            target = 1;
        else if (activationFlg_ == 1 || exitFlg_ == 1)
            target = 2;
        if (target != 0) LAST_WRITE_NO_ = target;
    }
    bool written = false;
    if (target == 1) written = writePrimary();
    if (target == 2) written = writeSecondary();
    if (!written && IGNORE_FLG_ == 0) IGNORE_FLG_ = LAST_WRITE_NO_;
    return written;
}

void MyFileObject::clear() {
    if (closedWarning()) return;
    copies_.remove(copies_.item("_master"));
    copies_.remove(copies_.item("_prim"));
    copies_.remove(copies_.item("_errorlog"));
    initialise();
}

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

bool MyFileObject::isExist() {
    if (closedWarning()) return false;
    return FILE_STATUS_ != READ_INITIALIZE && FILE_STATUS_ != READ_FAILURE;
}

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

void MyFileObject::initialiseAllOpenStores() {
    for (auto& [name, store] : process().open) store->initialise();
}

bool MyFileObject::closedWarning() {
    if (!CLOSED_FLG_) return false;
    logLine("★警告対象★：" + storeName() +
            "：クローズ宣言をしたものへアクセスしています\u3000再度getLocalをするまで処理は全て無効化されます");
    return true;
}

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
