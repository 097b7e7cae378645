// Times the save store on a real data folder: a flush of a seeded record
// (the primary written as AMF3, atomically: temporary file, fsync, rename,
// folder fsync) and a whole open (both copies read and compared), beside the
// baseline of encoding the same record to AMF3 alone. Prints p50 and p99.
// Usage: bench_save [folder] [rounds]; the folder defaults to a new one under
// the system's temporary folder.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/Amf3.h"
#include "engine/data/FolderStorage.h"
#include "engine/data/PosixFileSystem.h"
#include "engine/data/SqliteKeyValueStores.h"
#include "save/MyFileObject.h"
#include "save/SaveRecord.h"

#include "common/FigureLine.h"

using namespace tnd;

namespace {

struct Percentiles {
    double p50, p99;
};

Percentiles measure(int rounds, const std::function<void(int)>& step) {
    std::vector<double> micros;
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        step(i);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[std::min(micros.size() - 1, micros.size() * 99 / 100)]};
}

void print(const char* what, Percentiles p) {
    std::printf("%-34s p50 %9.1f us   p99 %9.1f us\n", what, p.p50, p.p99);
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
        if (folder.back() != '/') folder += '/';
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "tnd-bench-save-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot create a folder under %s\n", pattern.c_str());
            return 1;
        }
        folder = pattern + "/";
    }
    int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;

    FolderStorage storage(folder, PosixFileSystem::instance());
    SqliteKeyValueStores stores(folder);
    MyFileObject::useStorage(&storage, &stores);
    MyFileObject* so = MyFileObject::getLocal("tnd");
    SaveRecord::seed(so->data);
    if (!so->flush()) {
        std::fprintf(stderr, "the store in %s refuses to flush\n", folder.c_str());
        return 1;
    }
    std::printf("save store in %s, %d rounds, record %zu bytes as AMF3\n", folder.c_str(), rounds,
                Amf3::encode(so->data).size());

    Percentiles encode = measure(rounds, [&](int) { Amf3::encode(so->data); });
    bool failed = false;
    Percentiles flush = measure(rounds, [&](int i) {
        so->data["shoji_point"] = Value(i * 10.0);
        failed |= !so->flush();
    });
    Percentiles open = measure(rounds, [&](int) {
        MyFileObject::resetProcess();
        MyFileObject::getLocal("tnd");
    });
    print("AMF3 encode of the record (base)", encode);
    print("flush (AMF3, atomic write)", flush);
    print("open (both copies)", open);
    bench::figureLine("save.flush.p50", flush.p50, "us");
    bench::figureLine("save.flush.p99", flush.p99, "us");
    bench::figureLine("save.open.p50", open.p50, "us");
    std::printf("flush p50 / encode p50: %.0fx\n", flush.p50 / std::max(encode.p50, 0.001));
    MyFileObject::resetProcess();
    if (argc <= 1) std::filesystem::remove_all(folder);
    return failed ? 1 : 0;
}
