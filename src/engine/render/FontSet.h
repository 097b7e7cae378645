#pragma once

#include <map>
#include <tuple>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace tnd {

// The game's one typeface (NanumGothic: Hangul, the ideographs 万 億 兆 and
// kana), opened with SDL_ttf at every pixel size that texts ask for. The
// files are found through fontconfig ("sans-serif:lang=ko", bold as
// weight=bold) unless paths are given. Without a bold file the regular one
// is emboldened. An outlined font is a font object of its own, as the
// outline is part of SDL_ttf's font state. All use stays on the main thread.
class FontSet {
public:
    static constexpr int kMaxOutline = 100;  // pixels

    // Empty paths: ask fontconfig.
    explicit FontSet(std::string regularPath = {}, std::string boldPath = {});
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Null when the font cannot be opened (reported once in the log).
    // outline: pixels of outline SDL_ttf draws around each glyph, 0 for none.
    TTF_Font* font(bool bold, int pixelSize, int outline = 0);

    const std::string& regularPath() const { return regularPath_; }
    const std::string& boldPath() const { return boldPath_; }

    // The file fontconfig picks for the pattern, empty when none.
    static std::string findFont(const std::string& pattern);

private:
    std::string regularPath_;
    std::string boldPath_;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
    bool reported_ = false;
};

}  // namespace tnd
