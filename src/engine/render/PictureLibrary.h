#pragma once

#include "engine/data/Diagnostics.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PictureForm.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tnd {

class BitmapData;

// The game's pictures by art name, from assets/pictures/<name>.svg, as
// shared BitmapData that every Bitmap showing one shares. A picture that
// code shows enlarged is asked for at that scale (its pixels grow, its size
// in units stays); a blurred form is a separate entry, made from the sharp
// one by a few box-blur passes.
//
// Each form is made once, on its first request: read from the picture atlas
// that the build rasterised (tools/atlas) when the atlas holds it and was
// drawn from the SVG as it is now; otherwise drawn at run time by the same
// librsvg renderer and blur, so it looks the same, only slower (logged with
// --verbose). An atlas form is answered at once with its size, and its file is
// decoded on a worker (PictureDecoder): the pixels are waited for only when
// first used (drawn, hit-tested), so hidden pictures never hold a scene up. Problems (unknown name, unreadable or empty SVG) go to the
// Diagnostics with file and line; a picture that cannot be made is null, and
// asking again does not report it again.
class PictureLibrary {
public:
    // Without an atlas folder every form is drawn at run time.
    PictureLibrary(std::string pictureDir, Diagnostics& diagnostics, std::string atlasDir = {});

    // scale: pixels per unit (above 0, at most 8; else 1). blurRadius in
    // units, 0: sharp, at most 64.
    std::shared_ptr<BitmapData> get(const std::string& name, double scale = 1, double blurRadius = 0);
    bool exists(const std::string& name) const;
    // Names are letters, digits, '_' and '-' only (no paths).
    static bool validName(const std::string& name) { return PictureForm::validName(name); }

    // Every form the game needs made ahead: each picture of the folder at
    // scale 1 and the art's own forms, normalised, sorted, without repeats.
    std::vector<PictureForm> formsToMake(const std::vector<PictureForm>& artForms) const;

    // The data check: every SVG of the folder is read and parsed (errors
    // with file and line), each of `artForms` fits in a picture, and, with an
    // atlas folder, the atlas holds every form of formsToMake() drawn from
    // the SVG as it is now (warnings: the game still works, drawing them at
    // run time). Returns the number of pictures checked.
    int checkAll(const std::vector<PictureForm>& artForms = {});

    const std::string& pictureDir() const { return pictureDir_; }

private:
    std::shared_ptr<BitmapData> make(const PictureForm& form);
    std::shared_ptr<BitmapData> fromAtlas(const PictureAtlas::Entry& entry, const std::string& svg);
    // The form's pixels drawn from the SVG text (empty when it cannot be drawn, logged).
    static std::vector<uint8_t> draw(const PictureForm& form, const std::string& svg);
    std::shared_ptr<BitmapData> rasterise(const PictureForm& form, const std::string& svg);
    // The SVG's text; false after reporting a bad name or a missing or unreadable file.
    bool readSource(const std::string& name, std::string& svg);
    // The folder's picture names, sorted; bad file names go to `report` if given.
    std::vector<std::string> pictureNames(Diagnostics* report) const;
    void checkAtlas(const std::vector<PictureForm>& forms);
    std::string pathOf(const std::string& name) const;

    std::string pictureDir_;
    Diagnostics& diagnostics_;
    std::string atlasDir_;
    std::string atlasError_;
    PictureAtlas atlas_;
    std::map<PictureForm, std::shared_ptr<BitmapData>> cache_;
    PictureDecoder decoder_;  // last: its jobs read atlas_
};

}  // namespace tnd
