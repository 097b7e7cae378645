#include "sound/SoundDataCheck.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "sound/SoundRecipe.h"
#include "sound/SoundTable.h"

namespace tnd {

namespace {

constexpr double kMinMusicSeconds = 30, kMaxMusicSeconds = 60;
constexpr double kMaxEffectSeconds = 0.8;

std::string seconds(double s) {
    std::ostringstream out;
    out << s << " s";
    return out.str();
}

void checkMusic(const SoundRecipe& r, const SoundEntry& e, Diagnostics& out) {
    if (!r.loop) return out.error(r.file, 0, "music must be a loop");
    double length = r.lengthSeconds();
    if (length < kMinMusicSeconds || length > kMaxMusicSeconds)
        out.error(r.file, 0, "music loop is " + seconds(length) + " long, not 30 to 60 s");
    // Every pass starts at the offset: the lead in front of the loop must be
    // exactly that long, or each pass would jump.
    if (std::fabs(r.lead * 1000 - e.startMs) > 0.5)
        out.error(r.file, 0, "lead must be " + seconds(e.startMs / 1000) + ", the part every pass skips");
}

void checkEffect(const SoundRecipe& r, Diagnostics& out) {
    if (r.loop) out.error(r.file, 0, "an effect must not loop");
    if (r.notes.empty()) out.error(r.file, 0, "an effect needs notes");
    if (r.lengthSeconds() > kMaxEffectSeconds)
        out.warning(r.file, 0, "effect is " + seconds(r.lengthSeconds()) + " long, more than 0.8 s");
}

void checkSilentLoop(const SoundRecipe& r, Diagnostics& out) {
    if (!r.loop || !r.notes.empty()) out.error(r.file, 0, "the silent loop must be a loop without notes");
}

}  // namespace

void checkSoundData(const std::string& assetDir, Diagnostics& out) {
    const std::filesystem::path folder = std::filesystem::path(assetDir) / "sounds";
    std::set<std::string> expected{SoundTable::kSilentLoopAsset};
    for (const SoundEntry& e : SoundTable::entries()) expected.insert(e.asset);

    auto load = [&](const std::string& asset) -> std::optional<SoundRecipe> {
        std::filesystem::path path = folder / (asset + ".txt");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            out.error(path.string(), 0, "missing: the recipe of sound " + asset);
            return std::nullopt;
        }
        return SoundRecipe::load(path.string(), out);
    };
    for (const SoundEntry& e : SoundTable::entries()) {
        std::optional<SoundRecipe> r = load(e.asset);
        if (!r) continue;
        if (e.music) checkMusic(*r, e, out);
        else checkEffect(*r, out);
    }
    if (std::optional<SoundRecipe> r = load(SoundTable::kSilentLoopAsset)) checkSilentLoop(*r, out);

    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& p = item.path();
        if (p.extension() == ".txt" && !expected.count(p.stem().string()))
            out.warning(p.string(), 0, "no sound of the game uses this recipe");
    }
}

}  // namespace tnd
