#include "engine/render/PictureAtlas.h"

#include "engine/data/RegularFile.h"
#include "engine/display/BitmapData.h"
#include "engine/render/PngPicture.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace tnd {

namespace {

constexpr const char* kHeader = "tindralis picture atlas 1";

std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

template <class T>
bool readNumber(const std::string& word, T& value, int base = 10) {
    const char* end = word.data() + word.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(word.data(), end, value);
    else
        result = std::from_chars(word.data(), end, value, base);
    return !word.empty() && result.ec == std::errc() && result.ptr == end;
}

// One form line: name scale blur width height source.
bool parseEntry(const std::string& line, PictureAtlas::Entry& entry) {
    std::istringstream words(line);
    std::string name, scale, blur, width, height, source, extra;
    if (!(words >> name >> scale >> blur >> width >> height >> source) || (words >> extra)) return false;
    double s = 0, b = 0;
    if (!PictureForm::validName(name) || !readNumber(scale, s) || !readNumber(blur, b)) return false;
    entry.form = PictureForm::normalised(name, s, b);
    if (entry.form.scale != s || entry.form.blur != b) return false;
    if (!readNumber(width, entry.width) || !readNumber(height, entry.height) || source.size() != 16 ||
        !readNumber(source, entry.sourceHash, 16))
        return false;
    return entry.width > 0 && entry.height > 0 && int64_t(entry.width) * entry.height <= BitmapData::maxPixels;
}

}  // namespace

bool PictureAtlas::open(const std::string& dir, std::string& error) {
    open_ = false;
    dir_ = dir;
    entries_.clear();
    const std::string path = dir + "/" + kIndexFile;
    TextResult index = readRegularFile(path);
    if (!index.ok()) {
        error = index.status.message;
        return false;
    }
    if (!parseIndex(index.text, renderer_, entries_, error)) {
        error = path + ": " + error;
        entries_.clear();
        return false;
    }
    open_ = true;
    return true;
}

const PictureAtlas::Entry* PictureAtlas::find(const PictureForm& form) const {
    auto it = entries_.find(form);
    return it == entries_.end() ? nullptr : &it->second;
}

bool PictureAtlas::loadPixels(const Entry& entry, std::vector<uint8_t>& rgba, std::string& error) const {
    int width = 0, height = 0;
    if (!PngPicture::readPixels(pathOf(entry.form), rgba, width, height, error)) return false;
    if (width == entry.width && height == entry.height) return true;
    error = pathOf(entry.form) + ": " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels where the index says " + std::to_string(entry.width) + "x" + std::to_string(entry.height);
    return false;
}

std::string PictureAtlas::formatIndex(uint64_t renderer, const std::map<PictureForm, Entry>& entries) {
    std::string text = std::string(kHeader) + "\nrenderer " + hex(renderer) + "\n";
    for (const auto& [form, entry] : entries) {
        text += form.name + " " + exactNumber(form.scale) + " " + exactNumber(form.blur) + " " +
                std::to_string(entry.width) + " " + std::to_string(entry.height) + " " + hex(entry.sourceHash) +
                "\n";
    }
    return text;
}

bool PictureAtlas::parseIndex(const std::string& text, uint64_t& renderer, std::map<PictureForm, Entry>& entries,
                              std::string& error) {
    entries.clear();
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) {
        error = "line 1: not a picture atlas index of this version";
        return false;
    }
    if (!std::getline(lines, line) || line.rfind("renderer ", 0) != 0 || !readNumber(line.substr(9), renderer, 16)) {
        error = "line 2: the renderer line is missing or bad";
        return false;
    }
    for (int number = 3; std::getline(lines, line); ++number) {
        Entry entry;
        if (!parseEntry(line, entry)) {
            error = "line " + std::to_string(number) + ": not a form (name scale blur width height source)";
            return false;
        }
        if (!entries.emplace(entry.form, entry).second) {
            error = "line " + std::to_string(number) + ": " + entry.form.describe() + " is listed twice";
            return false;
        }
    }
    return true;
}

uint64_t PictureAtlas::hashOf(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace tnd
