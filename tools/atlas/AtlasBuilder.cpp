#include "AtlasBuilder.h"

#include "engine/data/RegularFile.h"
#include "engine/display/BitmapData.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/PngPicture.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

namespace tnd {

namespace {

namespace fs = std::filesystem;

// The forms of one picture that must be drawn, and what drawing them gave.
struct Job {
    std::string name;
    uint64_t sourceHash = 0;
    std::vector<PictureForm> forms;
    std::vector<PictureAtlas::Entry> made;
    Diagnostics problems;
};

void draw(Job& job, const std::string& pictureDir, const std::string& atlasDir) {
    PictureLibrary pictures(pictureDir, job.problems);
    for (const PictureForm& form : job.forms) {
        std::shared_ptr<BitmapData> picture = pictures.get(form.name, form.scale, form.blur);
        if (!picture) continue;
        std::string error;
        if (!PngPicture::write(atlasDir + "/" + form.fileName(), *picture, error)) {
            job.problems.error(atlasDir, 0, "cannot write " + error);
            continue;
        }
        job.made.push_back({form, picture->width(), picture->height(), job.sourceHash});
    }
}

// Draws the jobs on up to one thread per core, each taking the next job.
void drawAll(std::vector<Job>& jobs, const std::string& pictureDir, const std::string& atlasDir) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) draw(jobs[i], pictureDir, atlasDir);
    };
    const size_t count = std::min<size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
}

// Whether the old atlas's file for the entry is there and of its size.
bool fileMatches(const PictureAtlas& atlas, const PictureAtlas::Entry& entry) {
    int width = 0, height = 0;
    return PngPicture::readSize(atlas.pathOf(entry.form), width, height) && width == entry.width &&
           height == entry.height;
}

// Deletes the folder's PNG files (and left-over partial files) that the index does not list.
int removeOthers(const std::string& atlasDir, const std::map<PictureForm, PictureAtlas::Entry>& entries) {
    std::set<std::string> listed;
    for (const auto& [form, entry] : entries) listed.insert(form.fileName());
    int removed = 0;
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(atlasDir, ec)) {
        const std::string name = file.path().filename().string();
        const bool ours = file.path().extension() == ".png" || file.path().extension() == ".part";
        if (!ours || listed.count(name)) continue;
        if (fs::remove(file.path(), ec)) ++removed;
    }
    return removed;
}

}  // namespace

AtlasBuilder::AtlasBuilder(std::string pictureDir, std::string atlasDir, uint64_t renderer)
    : pictureDir_(std::move(pictureDir)), atlasDir_(std::move(atlasDir)), renderer_(renderer) {}

AtlasBuilder::Result AtlasBuilder::build(const std::vector<PictureForm>& forms, Diagnostics& out) {
    Result result;
    std::error_code ec;
    fs::create_directories(atlasDir_, ec);
    if (ec) {
        out.error(atlasDir_, 0, "cannot make the atlas folder: " + ec.message());
        return result;
    }
    PictureAtlas old;
    std::string ignored;
    const bool reuse = old.open(atlasDir_, ignored) && old.renderer() == renderer_;

    std::map<PictureForm, PictureAtlas::Entry> entries;
    std::map<std::string, Job> byName;
    for (const PictureForm& form : forms) {
        auto [it, added] = byName.try_emplace(form.name);
        Job& job = it->second;
        if (added) {
            job.name = form.name;
            TextResult svg = readRegularFile(pictureDir_ + "/" + form.name + ".svg");
            job.sourceHash = PictureAtlas::hashOf(svg.text);  // an unreadable one is reported when drawn
        }
        const PictureAtlas::Entry* kept = reuse ? old.find(form) : nullptr;
        if (kept && kept->sourceHash == job.sourceHash && fileMatches(old, *kept)) {
            entries[form] = *kept;
            ++result.kept;
        } else {
            job.forms.push_back(form);
        }
    }
    std::vector<Job> jobs;
    for (auto& [name, job] : byName)
        if (!job.forms.empty()) jobs.push_back(std::move(job));
    drawAll(jobs, pictureDir_, atlasDir_);
    for (Job& job : jobs) {
        for (const PictureAtlas::Entry& entry : job.made) entries[entry.form] = entry;
        result.drawn += int(job.made.size());
        out.items.insert(out.items.end(), job.problems.items.begin(), job.problems.items.end());
    }
    result.removed = removeOthers(atlasDir_, entries);

    const std::string index = atlasDir_ + "/" + PictureAtlas::kIndexFile;
    {
        std::ofstream file(index + ".part", std::ios::binary | std::ios::trunc);
        file << PictureAtlas::formatIndex(renderer_, entries);
        if (!file.flush()) out.error(index, 0, "cannot write the atlas index");
    }
    fs::rename(index + ".part", index, ec);
    if (ec) out.error(index, 0, "cannot write the atlas index: " + ec.message());
    return result;
}

}  // namespace tnd
