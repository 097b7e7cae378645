// Feeds arbitrary text to the JSON reader of `save import` (the record as
// `save dump` prints it, edited by hand). Whatever is accepted must be a
// record; brought into shape as the import does (types restored, then
// sanitised), it must print as JSON that reads back to the same record, so
// that a dump of an imported record imports unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "save/SaveRecord.h"
#include "save/SaveRecordJson.h"

namespace {

// The import's own steps after the read.
tnd::Value imported(tnd::Value record) {
    tnd::SaveRecord::restoreTypes(record);
    tnd::SaveRecord::sanitise(record);
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tnd::ValueResult first = tnd::SaveRecordJson::read(text);
    if (!first.ok()) {
        if (first.status.message.empty()) std::abort();
        return 0;
    }
    if (first.value.kind() != tnd::Value::Kind::Dict) std::abort();
    const tnd::Value record = imported(first.value);
    if (record.kind() != tnd::Value::Kind::Dict) std::abort();

    tnd::ValueResult again = tnd::SaveRecordJson::read(record.toJsonText(-1));
    if (!again.ok()) std::abort();
    if (!(imported(again.value) == record)) std::abort();
    return 0;
}
