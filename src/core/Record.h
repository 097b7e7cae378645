#pragma once

#include <cstddef>
#include <string>

#include "core/RecordKeys.h"
#include "engine/data/Value.h"

namespace tnd {

// Typed reads of the save record (the save store's `data`). A cheap view
// that holds the dictionary by reference. Reads follow the record's rules:
// an absent or mistyped flag reads 0, an absent amount 0, an absent time NaN,
// a list slot out of range the fallback.
class RecordView {
public:
    explicit RecordView(const Value& data) : view_(&data) {}

    int32_t get(IntKey key) const { return view_->get(key.name).asInt(0); }
    double get(NumberKey key) const { return view_->get(key.name).asDouble(0.0); }
    double get(TimeKey key) const;
    const std::string& get(TextKey key) const { return view_->get(key.name).text(); }
    bool has(std::string_view name) const { return view_->has(name); }

    // One slot of a list.
    int32_t at(IntListKey key, size_t slot, int32_t fallback = 0) const {
        return view_->get(key.name).intAt(slot, fallback);
    }
    double at(DoubleListKey key, size_t slot, double fallback = 0.0) const {
        return view_->get(key.name).doubleAt(slot, fallback);
    }
    // Item `item` of jewel `slot` in a list of lists (getBonus).
    int32_t at(IntListsKey key, size_t slot, size_t item) const { return view_->get(key.name).at(slot).intAt(item); }

    const Value::IntList& list(IntListKey key) const { return view_->get(key.name).intList(); }
    const Value::DoubleList& list(DoubleListKey key) const { return view_->get(key.name).doubleList(); }
    const Value::List& list(IntListsKey key) const { return view_->get(key.name).list(); }

private:
    const Value* view_;
};

// Typed reads and writes of the save record. Lists handed out are the
// record's own, so changes to them reach storage with the next flush; the
// mutable list accessors make a missing or mistyped list an empty one of the
// right kind (see Value).
class Record : public RecordView {
public:
    explicit Record(Value& data) : RecordView(data), data_(&data) {}

    using RecordView::list;

    void set(IntKey key, int32_t v) { (*data_)[key.name] = Value(v); }
    void set(NumberKey key, double v) { (*data_)[key.name] = Value(v); }
    void set(TimeKey key, double v) { (*data_)[key.name] = Value(v); }
    void set(TextKey key, std::string v) { (*data_)[key.name] = Value(std::move(v)); }

    Value::IntList& list(IntListKey key) { return (*data_)[key.name].intList(); }
    Value::DoubleList& list(DoubleListKey key) { return (*data_)[key.name].doubleList(); }
    Value::List& list(IntListsKey key) { return (*data_)[key.name].list(); }

    Value& data() { return *data_; }

private:
    Value* data_;
};

}  // namespace tnd
