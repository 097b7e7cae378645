#pragma once

#include "engine/render/PictureForm.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tnd {

class BitmapData;

// The pictures the build rasterised ahead of time (tools/atlas): one PNG file
// per form in one folder (PictureForm::fileName), listed in its index.txt:
//
//   tindralis picture atlas 1
//   renderer 5f0c3a9e12b47d60          which build of the tool drew them
//   title_bg 1 0 840 1160 9a3e...      name scale blur width height source
//
// where source is the FNV-1a hash of the SVG file the form was drawn from,
// so a form whose SVG has changed since is known to be out of date. The
// index is read whole when the atlas opens (a few kB); a form's pixels are
// read from its file only when asked for.
class PictureAtlas {
public:
    static constexpr const char* kIndexFile = "index.txt";

    struct Entry {
        PictureForm form;
        int width = 0;
        int height = 0;
        uint64_t sourceHash = 0;
    };

    // Reads dir/index.txt. False with the reason (missing, or which line is
    // bad); the atlas is then empty.
    bool open(const std::string& dir, std::string& error);
    bool isOpen() const { return open_; }
    const std::string& dir() const { return dir_; }
    uint64_t renderer() const { return renderer_; }
    const std::map<PictureForm, Entry>& entries() const { return entries_; }
    // Null when the atlas does not hold the form.
    const Entry* find(const PictureForm& form) const;
    std::string pathOf(const PictureForm& form) const { return dir_ + "/" + form.fileName(); }

    // The form's pixels from its file; false with `error` when the file is
    // missing, damaged or not of the size the index gives. Safe on any thread.
    bool loadPixels(const Entry& entry, std::vector<uint8_t>& rgba, std::string& error) const;

    // The index text, and its reading (false with the line at fault).
    static std::string formatIndex(uint64_t renderer, const std::map<PictureForm, Entry>& entries);
    static bool parseIndex(const std::string& text, uint64_t& renderer, std::map<PictureForm, Entry>& entries,
                           std::string& error);

    // 64-bit FNV-1a of the bytes: what `source` and `renderer` hold.
    static uint64_t hashOf(const std::string& bytes);

private:
    bool open_ = false;
    std::string dir_;
    uint64_t renderer_ = 0;
    std::map<PictureForm, Entry> entries_;
};

}  // namespace tnd
