#include "engine/render/FontSet.h"

#include "engine/data/Log.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace tnd {

namespace {

constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
constexpr int kMaxPixelSize = 1000;

}  // namespace

std::string FontSet::findFont(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pat, &result);
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            path = reinterpret_cast<const char*>(file);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return path;
}

FontSet::FontSet(std::string regularPath, std::string boldPath)
    : regularPath_(std::move(regularPath)), boldPath_(std::move(boldPath)) {
    if (TTF_Init() != 0) logLine(std::string("SDL_ttf: cannot start: ") + TTF_GetError());
    if (regularPath_.empty()) regularPath_ = findFont("sans-serif:lang=ko");
    if (regularPath_.empty()) regularPath_ = kFallbackRegular;
    if (boldPath_.empty()) {
        boldPath_ = findFont("sans-serif:lang=ko:weight=bold");
        // fontconfig answers with the regular file when there is no bold one.
        if (boldPath_ == regularPath_) boldPath_.clear();
    }
}

FontSet::~FontSet() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* FontSet::font(bool bold, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, kMaxOutline);
    auto key = std::make_tuple(bold, pixelSize, outline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;

    const bool ownBold = bold && !boldPath_.empty();
    TTF_Font* font = TTF_OpenFont((ownBold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (font && bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    if (!font && !reported_) {
        logLine("cannot open the font " + regularPath_ + ": " + TTF_GetError());
        reported_ = true;
    }
    fonts_[key] = font;
    return font;
}

}  // namespace tnd
