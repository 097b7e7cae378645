#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Shape.h"
#include "engine/display/TextFormat.h"
#include "engine/display/Timeline.h"

namespace tnd {

// The text field a text layer makes.
struct TextLayerDef {
    std::string text;  // line breaks already "\r"
    bool rich = false;
    TextFormat format;
    double width = 100;
    double height = 0;
    bool multiline = false;
    bool wordWrap = false;
};

// One layer of a symbol as read from its file: what child it makes, where the
// child starts, and what the checks after loading need (lines, references).
struct LayerDef {
    enum class Kind { Picture, Symbol, Text, Shape };

    std::string name;
    Kind kind = Kind::Shape;
    std::string ref;          // picture or symbol name
    double rasterScale = 1;   // pictures only
    double blurRadius = 0;    // pictures only, in units; 0: sharp
    Keyframe placement;       // applied once when built; `frame` unused
    bool hitArea = false;     // becomes the clip's hit area, hidden
    TextLayerDef text;
    std::vector<FillCommand> fills;
    int line = 0;
    int maxChildFrame = 0;    // largest child_frame its keys ask for
    int maxChildFrameLine = 0;
};

// A symbol as read from its file, with its finished timeline (shared by
// every clip built from it).
struct SymbolDef {
    std::string name;
    std::string file;
    int line = 0;
    std::string className;
    std::vector<LayerDef> layers;
    std::shared_ptr<const Timeline> timeline;
};

}  // namespace tnd
