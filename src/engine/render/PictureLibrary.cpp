#include "engine/render/PictureLibrary.h"

#include "engine/data/Log.h"
#include "engine/data/RegularFile.h"
#include "engine/display/BitmapData.h"
#include "engine/render/BoxBlur.h"
#include "engine/render/PngPicture.h"
#include "engine/render/SvgDocument.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace tnd {

PictureLibrary::PictureLibrary(std::string pictureDir, Diagnostics& diagnostics, std::string atlasDir)
    : pictureDir_(std::move(pictureDir)), diagnostics_(diagnostics), atlasDir_(std::move(atlasDir)) {
    if (atlasDir_.empty()) return;
    if (!atlas_.open(atlasDir_, atlasError_))
        logVerbose("no picture atlas (" + atlasError_ + "): every picture is drawn at run time");
}

std::string PictureLibrary::pathOf(const std::string& name) const {
    return pictureDir_ + "/" + name + ".svg";
}

bool PictureLibrary::exists(const std::string& name) const {
    std::error_code ec;
    return validName(name) && std::filesystem::is_regular_file(pathOf(name), ec);
}

std::shared_ptr<BitmapData> PictureLibrary::get(const std::string& name, double scale, double blurRadius) {
    const PictureForm form = PictureForm::normalised(name, scale, blurRadius);
    auto found = cache_.find(form);
    if (found != cache_.end()) return found->second;
    std::shared_ptr<BitmapData> picture = make(form);
    cache_[form] = picture;
    return picture;
}

std::shared_ptr<BitmapData> PictureLibrary::make(const PictureForm& form) {
    std::string svg;
    if (!readSource(form.name, svg)) return nullptr;
    std::string why = "not in the picture atlas";
    if (const PictureAtlas::Entry* entry = atlas_.find(form)) {
        if (entry->sourceHash == PictureAtlas::hashOf(svg)) return fromAtlas(*entry, svg);
        why = "its SVG changed after the picture atlas was made";
    }
    if (form.blur > 0) {
        std::shared_ptr<BitmapData> sharp = get(form.name, form.scale);
        if (!sharp) return nullptr;
        logVerbose("picture " + form.describe() + ": " + why + "; blurred at run time");
        auto picture = std::make_shared<BitmapData>(sharp->width(), sharp->height(), sharp->pixels(), form.scale);
        BoxBlur::apply(*picture, int(std::lround(form.blur * form.scale)));
        return picture;
    }
    logVerbose("picture " + form.describe() + ": " + why + "; rasterised at run time");
    return rasterise(form, svg);
}

std::shared_ptr<BitmapData> PictureLibrary::fromAtlas(const PictureAtlas::Entry& entry, const std::string& svg) {
    // The decoder goes before the atlas (it is the last member), so a job never outlives it.
    const PictureAtlas* atlas = &atlas_;
    PictureDecoder::Read read = [atlas, entry](std::vector<uint8_t>& rgba, std::string& error) {
        return atlas->loadPixels(entry, rgba, error);
    };
    // The file proved unreadable: the same pixels, drawn now.
    PictureDecoder::Fallback fallback = [form = entry.form, svg](const std::string& why) {
        logVerbose("picture " + form.describe() + ": " + why + "; drawn at run time");
        return draw(form, svg);
    };
    return std::make_shared<BitmapData>(entry.width, entry.height, decoder_.decode(read, fallback),
                                        entry.form.scale);
}

std::vector<uint8_t> PictureLibrary::draw(const PictureForm& form, const std::string& svg) {
    SvgDocument document(svg);
    std::shared_ptr<BitmapData> picture = document.ok() ? document.rasterise(form.scale) : nullptr;
    if (!picture) {
        logLine("cannot draw picture " + form.describe() + ": " + document.error());
        return {};
    }
    if (form.blur > 0) BoxBlur::apply(*picture, int(std::lround(form.blur * form.scale)));
    return picture->pixels();
}

std::shared_ptr<BitmapData> PictureLibrary::rasterise(const PictureForm& form, const std::string& svg) {
    SvgDocument document(svg);
    if (!document.ok()) {
        diagnostics_.error(pathOf(form.name), document.errorLine(), "cannot read the SVG: " + document.error());
        return nullptr;
    }
    std::shared_ptr<BitmapData> picture = document.rasterise(form.scale);
    if (!picture)
        diagnostics_.error(pathOf(form.name), document.errorLine(),
                           "cannot draw picture " + form.describe() + ": " + document.error());
    return picture;
}

bool PictureLibrary::readSource(const std::string& name, std::string& svg) {
    if (!validName(name)) {
        diagnostics_.error(pictureDir_, 0, "'" + name + "' is not a picture name (letters, digits, _ and - only)");
        return false;
    }
    TextResult file = readRegularFile(pathOf(name));
    if (!file.ok()) {
        const bool missing = file.status.error == DataError::NotFound;
        diagnostics_.error(pathOf(name), 0, missing ? "picture '" + name + "' does not exist" : file.status.message);
        return false;
    }
    svg = std::move(file.text);
    return true;
}

std::vector<std::string> PictureLibrary::pictureNames(Diagnostics* report) const {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pictureDir_, ec)) {
        if (entry.path().extension() != ".svg") continue;
        const std::string name = entry.path().stem().string();
        if (validName(name)) {
            names.push_back(name);
        } else if (report) {
            report->error(entry.path().string(), 0, "picture file name must be letters, digits, _ and - only");
        }
    }
    if (ec && report) report->error(pictureDir_, 0, "cannot list the pictures: " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<PictureForm> PictureLibrary::formsToMake(const std::vector<PictureForm>& artForms) const {
    std::set<PictureForm> forms;
    for (const std::string& name : pictureNames(nullptr))
        forms.insert(PictureForm::normalised(name));
    for (const PictureForm& form : artForms)
        if (exists(form.name)) forms.insert(PictureForm::normalised(form.name, form.scale, form.blur));
    return {forms.begin(), forms.end()};
}

int PictureLibrary::checkAll(const std::vector<PictureForm>& artForms) {
    const std::vector<std::string> names = pictureNames(&diagnostics_);
    std::map<std::string, std::pair<double, double>> sizes;
    for (const std::string& name : names) {
        std::string svg;
        if (!readSource(name, svg)) continue;
        SvgDocument document(svg);
        if (!document.ok()) {
            diagnostics_.error(pathOf(name), document.errorLine(), "cannot read the SVG: " + document.error());
            continue;
        }
        sizes[name] = {document.width(), document.height()};
    }
    for (const PictureForm& asked : artForms) {
        const PictureForm form = PictureForm::normalised(asked.name, asked.scale, asked.blur);
        auto size = sizes.find(form.name);
        if (size == sizes.end()) continue;  // missing or unreadable: reported already
        const int width = SvgDocument::pixels(size->second.first, form.scale);
        const int height = SvgDocument::pixels(size->second.second, form.scale);
        if (int64_t(width) * height > BitmapData::maxPixels)
            diagnostics_.error(pathOf(form.name), 0, "picture " + form.describe() + " is too large: " +
                                                         std::to_string(width) + "x" + std::to_string(height) +
                                                         " pixels (at most " + std::to_string(BitmapData::maxPixels) +
                                                         ")");
    }
    if (!atlasDir_.empty()) checkAtlas(formsToMake(artForms));
    return int(names.size());
}

void PictureLibrary::checkAtlas(const std::vector<PictureForm>& forms) {
    if (!atlas_.isOpen()) {
        diagnostics_.warning(atlasDir_, 0,
                             "no picture atlas here (" + atlasError_ +
                                 "): the build makes it (cmake --build on the build folder); without it the game "
                                 "rasterises every picture at run time, slowly");
        return;
    }
    std::map<std::string, uint64_t> hashes;
    for (const PictureForm& form : forms) {
        auto hash = hashes.find(form.name);
        if (hash == hashes.end()) {
            TextResult file = readRegularFile(pathOf(form.name));
            if (!file.ok()) continue;  // reported by the source check
            hash = hashes.emplace(form.name, PictureAtlas::hashOf(file.text)).first;
        }
        const PictureAtlas::Entry* entry = atlas_.find(form);
        int width = 0, height = 0;
        std::string problem;
        if (!entry)
            problem = "is not in the picture atlas";
        else if (entry->sourceHash != hash->second)
            problem = "is out of date in the picture atlas (made from an older version of this file)";
        else if (!PngPicture::readSize(atlas_.pathOf(form), width, height))
            problem = "has no readable file in the picture atlas (" + atlas_.pathOf(form) + ")";
        else if (width != entry->width || height != entry->height)
            problem = "has a file of the wrong size in the picture atlas (" + atlas_.pathOf(form) + ")";
        if (!problem.empty())
            diagnostics_.warning(pathOf(form.name), 0,
                                 "picture " + form.describe() + " " + problem +
                                     ": build the game to update the atlas (until then it is rasterised at run time)");
    }
}

}  // namespace tnd
