#include "economy/TextMastaCarrier.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"

namespace tnd {

TextMastaBlocks TextMastaCarrier::take(DisplayObjectContainer& carrier) {
    TextMastaBlocks blocks;
    for (const std::string& field : TextMastaBlocks::fieldNames()) {
        DisplayObject* child = carrier.getChildByName(field);
        if (!child) continue;
        if (auto* textField = dynamic_cast<TextField*>(child))
            blocks.set(field, TextMastaBlocks::normaliseLineBreaks(textField->text()));
        carrier.removeChild(child);
    }
    return blocks;
}

}  // namespace tnd
