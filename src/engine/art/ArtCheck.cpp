#include "engine/art/ArtCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/art/ArtLibrary.h"
#include "engine/art/SvgPicture.h"

namespace tnd {

void checkArtData(const std::string& assetDir, Diagnostics& out) {
    namespace fs = std::filesystem;
    ArtLibrary library;
    library.loadFolder(assetDir, out);

    std::map<std::string, double> largestScale;
    for (const PictureRef& ref : library.pictureRefs())
        largestScale[ref.name] = std::max(largestScale[ref.name], ref.rasterScale);

    std::string pictureDir = assetDir + "/pictures";
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(pictureDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".svg") files.push_back(it->path());
    if (ec) {
        out.error(pictureDir, 0, "cannot read the picture folder: " + ec.message());
        return;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SvgPicture::lint(text.str(), path.string(), out);
        auto scale = largestScale.find(path.stem().string());
        std::string error;
        if (!SvgPicture::load(path.string(), scale == largestScale.end() ? 1.0 : scale->second, error))
            out.error(path.string(), 0, error);
    }
}

}  // namespace tnd
